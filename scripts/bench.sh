#!/usr/bin/env bash
# Builds and runs every benchmark under bench/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
BUILD_DIR="$build" "$root/scripts/build.sh"
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] && "$b" "$@"
done
