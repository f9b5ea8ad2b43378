#!/usr/bin/env bash
# Configures and builds the whole suite into build/ (or $BUILD_DIR).
# Extra arguments go to cmake's configure step, e.g. -DSUITE_SANITIZE=ON.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
