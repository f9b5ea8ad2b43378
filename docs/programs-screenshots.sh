#!/usr/bin/env bash
# Takes the screenshots of docs/programs.md under a virtual display:
#   docs/programs-screenshots.sh   (after scripts/build.sh; BUILD_DIR as there)
# Installs what it needs (xvfb, xdotool, imagemagick) through scripts/setup.sh.
# Each program is started, a case is typed into its eight fields, Compute is
# pressed and the windows are captured.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
if [ -z "${SHOT_INNER:-}" ]; then
  "$root/scripts/setup.sh" imagemagick
  export SHOT_INNER=1 XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
  chmod 700 "$XDG_RUNTIME_DIR"
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

# shoot <program> <field-1 x y> <Compute x y> <eight values...>
shoot() {
  local name=$1 fx=$2 fy=$3 cx=$4 cy=$5; shift 5
  local exe="$build/programs/$name/$name" work
  work=$(mktemp -d)
  cp "$exe" "$work/"   # its saved-inputs file goes beside it
  "$work/$name" & local pid=$!
  local wid
  wid=$(xdotool search --sync --onlyvisible --pid $pid | head -1)
  sleep 1; xdotool windowmove "$wid" 0 0; sleep 0.5
  xdotool mousemove --window "$wid" "$fx" "$fy" click 1; sleep 0.3
  for v in "$@"; do xdotool type --delay 30 "$v"; xdotool key Tab; sleep 0.1; done
  sleep 0.5
  import -window "$wid" "$root/docs/$name-worksheet.png"
  xdotool mousemove --window "$wid" "$cx" "$cy" click 1
  local w=""
  for _ in $(seq 1 60); do
    for c in $(xdotool search --onlyvisible --pid $pid); do
      case "$(xdotool getwindowname "$c")" in "Results viewer"*) w=$c;; esac
    done
    [ -n "$w" ] && break; sleep 0.5
  done
  xdotool windowmove "$w" 0 0; sleep 0.5
  [ "$name" = orvandel ] && import -window "$w" "$root/docs/$name-results.png"
  xdotool mousemove --window "$w" 300 200 click 1 key ctrl+End; sleep 0.5
  import -window "$w" "$root/docs/$name-results-end.png"
  kill $pid; wait $pid 2>/dev/null || true
  rm -rf "$work"
}

shoot orvandel 736 275 102 547 100 15 90 12 .6 25 60 88
shoot fennaway 736 243 110 524 50 10 40 8 .5 20 30 41
