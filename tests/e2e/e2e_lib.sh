# Shared steps of the real-window tests: run under xvfb-run, source this file.
# Each test starts a program copied into a folder of its own, drives it with
# X input events (xdotool), reads the boxes from the program's box log and the
# results memo through the clipboard (xclip). Every wait polls with a limit.
set -euo pipefail

E2E_TIMEOUT=${E2E_TIMEOUT:-60}   # seconds for any single wait (the machine may be busy)
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX")
E2E_PID=""
E2E_BOXES_SEEN=0
export XDG_RUNTIME_DIR="$E2E_DIR/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME || true

e2e_cleanup() {
  if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then kill "$E2E_PID" 2>/dev/null || true; fi
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${E2E_LOG:-}" ] && [ -f "$E2E_LOG" ]; then echo "--- box log:" >&2; cat "$E2E_LOG" >&2; fi
  if [ -n "${E2E_FOLDER:-}" ] && [ -s "$E2E_FOLDER/stderr.txt" ]; then
    echo "--- the program's standard error (last lines):" >&2; tail -n 40 "$E2E_FOLDER/stderr.txt" >&2
  fi
  if [ -n "${E2E_XLOG:-}" ] && [ -s "$E2E_XLOG" ]; then echo "--- Xvfb:" >&2; tail -n 20 "$E2E_XLOG" >&2; fi
  exit 1
}

# Polls the command until it succeeds, at most E2E_TIMEOUT seconds.
wait_until() {
  local what="$1"; shift
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
    sleep 0.05
  done
}

# start_program EXE [FOLDER]: copies the executable into a program folder of
# its own (FOLDER, kept across restarts; default a new one) and starts it.
start_program() {
  local exe="$1"
  E2E_FOLDER="${2:-$E2E_DIR/program}"
  E2E_PROGRAM=$(basename "$exe")
  mkdir -p "$E2E_FOLDER"
  cp -f "$exe" "$E2E_FOLDER/"
  E2E_LOG="$E2E_FOLDER/boxes.log"
  : > "$E2E_LOG"
  E2E_BOXES_SEEN=0
  # A program that could not connect to the X server at start (seen now and
  # then on a busy machine) is started again, at most twice.
  local attempt
  for attempt in 1 2 3; do
    SUITE_MESSAGE_LOG="$E2E_LOG" "$E2E_FOLDER/$(basename "$exe")" > "$E2E_FOLDER/stdout.txt" 2> "$E2E_FOLDER/stderr.txt" &
    E2E_PID=$!
    wait_until "the worksheet or the program's end" worksheet_or_end
    window_shown "^$E2E_PROGRAM" && break
    grep -q "could not connect to display" "$E2E_FOLDER/stderr.txt" && [ $attempt -lt 3 ] ||
      fail "the program ended at start (exit $(wait "$E2E_PID"; echo $?))"
    echo "the program could not connect to $DISPLAY; started again" >&2
  done
  # The worksheet's caption begins with the program's name.
  E2E_WID=$(newest_window "^$E2E_PROGRAM")
  xdotool windowfocus --sync "$E2E_WID" 2>/dev/null || true
}

# The newest visible window of the program whose name matches, printed
# (--all: xdotool's conditions are otherwise alternatives).
newest_window() {
  xdotool search --all --onlyvisible --pid "$E2E_PID" --name "$1" 2>/dev/null | tail -1
}
window_shown() { [ -n "$(newest_window "$1")" ]; }
worksheet_or_end() { window_shown "^$E2E_PROGRAM" || ! kill -0 "$E2E_PID" 2>/dev/null; }
wait_window() {
  local name="$2"
  wait_until "$1" window_shown "$name"
  newest_window "$name"
}
window_gone() { [ -z "$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name "$1" 2>/dev/null)" ]; }

program_running() { kill -0 "$E2E_PID" 2>/dev/null; }
program_ended() { ! program_running; }

# Waits for the next box; sets BOX_KIND, BOX_TEXT and BOX_BUTTONS ("OK=x,y;...").
shown_count() { grep -c '^shown' "$E2E_LOG" || true; }
closed_count() { grep -c '^closed' "$E2E_LOG" || true; }
box_appeared() { program_running || fail "the program ended (exit $(wait "$E2E_PID"; echo $?))"; [ "$(shown_count)" -gt "$E2E_BOXES_SEEN" ]; }
next_box() {
  wait_until "a box" box_appeared
  E2E_BOXES_SEEN=$((E2E_BOXES_SEEN + 1))
  local line
  line=$(grep '^shown' "$E2E_LOG" | sed -n "${E2E_BOXES_SEEN}p")
  BOX_KIND=$(printf '%s' "$line" | cut -f2)
  BOX_BUTTONS=$(printf '%s' "$line" | cut -f3)
  BOX_TEXT=$(printf '%s' "$line" | cut -f4-)
}
# expect_box KIND TEXT-PART: the next box is of that kind and holds that text.
expect_box() {
  next_box
  [ "$BOX_KIND" = "$1" ] || fail "box kind '$BOX_KIND', expected '$1' (text: $BOX_TEXT)"
  case "$BOX_TEXT" in *"$2"*) ;; *) fail "box text '$BOX_TEXT' lacks '$2'";; esac
}
box_closed() { [ "$(closed_count)" -ge "$E2E_BOXES_SEEN" ]; }
# The box just seen is on the screen and has the keyboard focus (its title
# names its kind): a key or a click sent before that goes to the worksheet
# under it, which the box blocks, and is lost.
box_title() { case "$BOX_KIND" in Confirmation) echo Confirm ;; *) echo "$BOX_KIND" ;; esac; }
box_ready() {
  local wid
  wid=$(newest_window "^$(box_title)\$")
  [ -n "$wid" ] || return 1
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ] && return 0
  xdotool windowfocus "$wid" 2>/dev/null || true  # as a user would click on it
  return 1
}
# Waits until the box closed; a dismissal the box did not take (it is still
# there with the focus after a while) is sent again: dismiss_until_closed CMD...
dismiss_until_closed() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) again=$((SECONDS + 10))
  "$@"
  until box_closed; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for the box to close"
    if [ $SECONDS -ge $again ] && ! box_closed && box_ready; then
      echo "the box did not take the dismissal; sent again" >&2
      "$@"
      again=$((SECONDS + 10))
    fi
    sleep 0.05
  done
}
# Dismisses the box just seen with a key (Return, Escape, ...), then waits until it closed.
# The key goes through the X server's test extension to the focused box, press
# and release alike (no --window: xdotool would then send the release as a
# synthetic event once the box has closed on the press, and the server would
# hold the key down, repeat it into the worksheet and drop its next press).
dismiss_by_key() {
  wait_until "the box to have the focus" box_ready
  dismiss_until_closed xdotool key --clearmodifiers "${1:-Return}"
}
# Clicks the named button (OK, Yes, No) of the box just seen.
dismiss_by_click() {
  local at
  at=$(printf '%s' "$BOX_BUTTONS" | tr ';' '\n' | grep "^$1=" | cut -d= -f2)
  [ -n "$at" ] || fail "box has no button $1 ($BOX_BUTTONS)"
  wait_until "the box to have the focus" box_ready
  dismiss_until_closed xdotool mousemove "${at%,*}" "${at#*,}" click 1
}
# No further box within a short settle time (the event queue drained).
expect_no_more_boxes() {
  sleep "${1:-1.5}"
  program_running || fail "the program ended"
  [ "$(shown_count)" -eq "$E2E_BOXES_SEEN" ] || { next_box; fail "unexpected box $BOX_KIND: $BOX_TEXT"; }
}

# type_path DID PATH types a path into the file dialog DID until its name
# field holds it (on a busy machine a key typed while the dialog's completer
# opens its list may be lost; the field's text is read back through the
# clipboard); give_path then presses Return until the dialog is gone (the
# completer may take a Return for its list).
window_visible() { xdotool search --all --onlyvisible --pid "$E2E_PID" --name . 2>/dev/null | grep -qx "$1"; }
path_typed() {
  printf '%s' "$E2E_SENTINEL" | xclip -selection clipboard
  keys ctrl+a
  type_text "$2"
  keys ctrl+a ctrl+c
  local until=$((SECONDS + 3))
  while [ "$(clipboard)" = "$E2E_SENTINEL" ] && [ $SECONDS -lt $until ]; do sleep 0.1; done
  [ "$(clipboard)" = "$2" ]
}
type_path() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  focus_window "$1"
  until path_typed "$1" "$2"; do
    [ $SECONDS -lt $deadline ] || fail "timed out typing the path into the file dialog"
    echo "the file dialog's name field holds '$(clipboard)'; typed again" >&2
    focus_window "$1"
  done
}
give_path() {
  local did="$1" deadline=$((SECONDS + E2E_TIMEOUT)) again
  type_path "$did" "$2"
  keys Return
  again=$((SECONDS + 5))
  while window_visible "$did"; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for the file dialog to take the path"
    if [ $SECONDS -ge $again ]; then
      echo "the file dialog did not take the path; Return sent again" >&2
      focus_window "$did"
      keys Return
      again=$((SECONDS + 5))
    fi
    sleep 0.05
  done
}

# Window-relative click on the window WID at X Y.
click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
keys() { xdotool key --delay 30 "$@"; }
type_text() { xdotool type --delay 40 -- "$1"; }
focus_window() { xdotool windowfocus --sync "$1" 2>/dev/null || true; }

# The text of the results memo (the window "Results viewer: ..."), through
# the clipboard: select all and copy until the clipboard holds PATTERN (the
# default: a report's " INPUTS:" line).
E2E_SENTINEL="clipboard-not-yet-written"
copy_memo() {
  local wid
  wid=$(wait_window "the results window" "Results viewer")
  focus_window "$wid"
  results_spot "$wid" memo
  click_spot "$wid"
  keys ctrl+a ctrl+c
}
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
memo_copied() { copy_memo; sleep 0.2; clipboard | grep -q -- "$1"; }
read_memo() {
  local pattern="${1:- INPUTS:}"
  printf '%s' "$E2E_SENTINEL" | xclip -selection clipboard
  wait_until "the memo's text in the clipboard" memo_copied "$pattern"
  clipboard
}
# True when the memo is empty: select all and copy leave the clipboard alone.
memo_empty() {
  printf '%s' "$E2E_SENTINEL" | xclip -selection clipboard
  copy_memo; sleep 0.5; copy_memo; sleep 0.5
  [ "$(clipboard)" = "$E2E_SENTINEL" ]
}

# compare_report INPUTS: the results memo's text is the report the program's
# own request gives for the inputs file (E2E_EXPECTED_REPORT, the reference
# printer); the memo's text stays in $E2E_DIR/got.txt.
expected_report() {
  "$E2E_EXPECTED_REPORT" "$E2E_PROGRAM" "$1" 2> "$E2E_DIR/expected.err" ||
    { cat "$E2E_DIR/expected.err" >&2; fail "no reference report"; }
}
compare_report() {
  local got="$E2E_DIR/got.txt" want="$E2E_DIR/want.txt"
  read_memo > "$got"
  expected_report "$1" > "$want"
  # The clipboard holds the memo's text; trailing line ends aside, the same lines.
  if ! diff <(sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$want") <(sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$got") > "$E2E_DIR/diff.txt"; then
    head -40 "$E2E_DIR/diff.txt" >&2
    fail "the results memo differs from the program's report"
  fi
  [ "$(wc -l < "$got")" -gt 20 ] || fail "short report"
}

# The inputs the real-window tests give each program: the fields, the grid
# cells ("column row value"), the matrix cells ("row column value") and, for
# the raw-data programs, the data file written at $2.
standard_inputs() {
  grid=(); matrix=()
  case "$1" in
    orvandel|fennaway)
      fields=(100 15 50 10 0.6 20 70 52) ;;
    delvaine)
      fields=(1 20)
      grid=("2 0 100" "3 0 15" "4 0 70" "2 1 50" "3 1 10" "4 1 45")
      matrix=("1 2 -0.3") ;;
    brenmoor)
      fields=(1 20)
      grid=("2 0 100" "3 0 15" "4 0 70" "2 1 50" "3 1 10" "4 1 30" "2 2 20" "3 2 5" "4 2 18")
      matrix=("1 2 0.5" "1 3 0.3" "2 3 0.4") ;;
    caltharn)
      fields=(8 1)
      printf '12 30\r\n15 34\r\n11 29\r\n14 31\r\n16 37\r\n13 30\r\n17 38\r\n12 33\r\n7 31\r\n' > "$2" ;;
    quistrel)
      fields=(8 1)
      printf '12 22 30\r\n15 21 34\r\n11 25 29\r\n14 20 31\r\n16 26 37\r\n13 23 30\r\n17 24 38\r\n12 21 33\r\n7 24 31\r\n' > "$2" ;;
    *) fail "unknown program $1" ;;
  esac
}

# Types the cells of $matrix ("row column value") into the matrix dialog MID.
fill_matrix_cells() {
  local m
  focus_window "$1"
  for m in "${matrix[@]}"; do
    set -- "$1" $m
    click_matrix_cell "$1" "$2" "$3"
    keys ctrl+a
    type_text "$4"
  done
}

# The controls' positions.
. "$E2E_HERE/worksheet_geometry.sh"
