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
Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp > "$fdfile" 2>/dev/null &
xpid=$!
trap 'kill $xpid 2>/dev/null || true; rm -f "$fdfile"' EXIT
for _ in $(seq 1 600); do
  [ -s "$fdfile" ] && break
  kill -0 $xpid 2>/dev/null || { echo "Xvfb did not start"; exit 1; }
  sleep 0.05
done
[ -s "$fdfile" ] || { echo "Xvfb gave no display"; exit 1; }
export DISPLAY=":$(head -1 "$fdfile")"
E2E_HERE="$(cd "$(dirname "$0")" && pwd)" bash "$script" "$@"
