#!/usr/bin/env bash
# Installs what is missing, builds everything and starts one program:
#   scripts/run.sh [orvandel|fennaway|delvaine|caltharn|brenmoor|quistrel]
# Without a display, set QT_QPA_PLATFORM=offscreen.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
programs=(orvandel fennaway delvaine caltharn brenmoor quistrel)
program="${1:-orvandel}"
known=0
for p in "${programs[@]}"; do
  [ "$p" = "$program" ] && known=1
done
if [ "$known" -eq 0 ]; then
  echo "run.sh: unknown program '$program'; the programs are: ${programs[*]}" >&2
  exit 2
fi
"$root/scripts/setup.sh"
BUILD_DIR="$build" "$root/scripts/build.sh"
exec "$build/programs/$program/$program"
