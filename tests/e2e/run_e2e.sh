#!/usr/bin/env bash
# Runs one real-window test script on an X server of its own:
#   run_e2e.sh SCRIPT ARGS...
# Xvfb picks a free display itself (-displayfd), so tests can run in parallel.
set -euo pipefail
for tool in Xvfb xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
done
script="$1"; shift
fdfile=$(mktemp)
xpid=""
trap 'if [ -n "$xpid" ]; then kill $xpid 2>/dev/null || true; fi; rm -f "$fdfile" "$fdfile.err"' EXIT
export E2E_XLOG="$fdfile.err"
# Starts Xvfb and waits until it accepts a client; false if it did not.
start_x() {
  : > "$fdfile"
  Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp > "$fdfile" 2>>"$fdfile.err" &
  xpid=$!
  local i
  for i in $(seq 1 600); do
    [ -s "$fdfile" ] && break
    kill -0 $xpid 2>/dev/null || return 1
    sleep 0.05
  done
  [ -s "$fdfile" ] || return 1
  export DISPLAY=":$(head -1 "$fdfile")"
  for i in $(seq 1 200); do
    kill -0 $xpid 2>/dev/null || return 1
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}
for attempt in 1 2 3; do
  start_x && break
  echo "Xvfb (display ${DISPLAY:-none}) did not take a client; starting another" >&2
  kill $xpid 2>/dev/null || true; wait $xpid 2>/dev/null || true; xpid=""
  [ $attempt -lt 3 ] || { echo "Xvfb did not start"; exit 1; }
done
E2E_HERE="$(cd "$(dirname "$0")" && pwd)" bash "$script" "$@"
