#!/usr/bin/env bash
# Builds and runs every benchmark under bench/ (the engines on SUITE_THREADS
# threads, all hardware threads when unset). scripts/bench-peer.sh times the
# engines beside the numpy peer and prints the ratios.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
BUILD_DIR="$build" "$root/scripts/build.sh"
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] && "$b" "$@"
done
