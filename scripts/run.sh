#!/usr/bin/env bash
# Installs what is missing, builds everything and starts one program:
#   scripts/run.sh [orvandel|fennaway|delvaine|caltharn|brenmoor|quistrel]
# Without a display, set QT_QPA_PLATFORM=offscreen.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
program="${1:-orvandel}"
"$root/scripts/setup.sh"
BUILD_DIR="$build" "$root/scripts/build.sh"
exe="$build/programs/$program/$program"
if [ -x "$exe" ]; then
  exec "$exe"
fi
echo "$program is not built yet; running the numerical benchmarks instead." >&2
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.05
done
