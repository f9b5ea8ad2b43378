#!/usr/bin/env bash
# Builds the suite with AddressSanitizer and UndefinedBehaviorSanitizer (a
# Debug build in build-san/, or $BUILD_DIR) and runs the random soak of one
# program's real windows under Xvfb:
#   scripts/soak.sh PROGRAM MINUTES [SEED]
# PROGRAM is orvandel, fennaway, delvaine, caltharn, brenmoor, quistrel or
# all (the six one after the other, MINUTES each). The seed is printed; a
# fault names it and the folder that keeps the program's standard error, its
# boxes and the events sent.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-san}"
[ $# -ge 2 ] || { echo "usage: scripts/soak.sh PROGRAM MINUTES [SEED]" >&2; exit 2; }
program="$1"; minutes="$2"; seed="${3:-}"
BUILD_DIR="$build" "$root/scripts/build.sh" -DSUITE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
programs=("$program")
[ "$program" = all ] && programs=(orvandel fennaway delvaine caltharn brenmoor quistrel)
export LC_ALL=C.UTF-8
for p in "${programs[@]}"; do
  exe="$build/programs/$p/$p"
  [ -x "$exe" ] || { echo "no program $p in $build/programs" >&2; exit 2; }
  "$root/tests/e2e/run_e2e.sh" "$root/tests/e2e/soak.sh" "$p" "$exe" $((minutes * 60)) ${seed:+"$seed"}
done
