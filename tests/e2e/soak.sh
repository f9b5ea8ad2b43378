# A random soak of one program's real windows: random clicks in the
# worksheet, the results window and the matrix dialog, random keys and short
# texts, every box answered (a key or a click on one of its buttons), every
# file dialog closed or given a path inside the test's folder. An Exit
# answered Yes starts the program again in the same folder.
#   soak.sh PROGRAM EXECUTABLE SECONDS [SEED]
# Faults: an exit by a signal, any other exit that is not an Exit answered
# Yes (a silent exit included), a sanitizer or runtime report on standard
# error, a program that stops responding, a program with none of its windows
# shown, a burst of boxes from one event, "nan" or "inf" in the results memo,
# and a run of 20 s or more that reached too little (no report read from the
# results window, no box answered, or most presses of a button showing
# nothing: its clicks missed the controls). The positions come from
# worksheet_geometry.sh.
# The seed is printed first; the same seed gives the same events as long as
# the program answers them the same way. A failed run keeps the program's
# folder (standard error, the box log, the events sent) in SOAK_KEEP
# (default: a folder under TMPDIR); with SOAK_KEEP set, a run that passed
# keeps it too.
# SOAK_HANG: seconds the program may stay away from its event loop (default 300).
# SOAK_STEPS_PER_MILLE: how often (per 1000 worksheet events, default 15) the
# summary-grid programs take the sequence of covariate and grid steps below.
source "$E2E_HERE/e2e_lib.sh"
trap 'echo "soak: the script stopped at line $LINENO (status $?)" >&2' ERR

program="$1"; exe="$2"; seconds="$3"
seed="${4:-$(( $(date +%s%N) % 1000000000 ))}"
hang_limit="${SOAK_HANG:-300}"
echo "soak: $program for $seconds s, seed $seed (replay: the same program, seconds and seed)"
RANDOM=$seed
folder="$E2E_DIR/$program"
mkdir -p "$folder"
events="$folder/events.log"
: > "$events"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:verify_asan_link_order=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}print_stacktrace=1"
# File dialogs start in the program's folder (its working directory), and
# the folder is its home: whatever a dialog writes stays in the test's folder.
export HOME="$folder"

# Random numbers from the seeded generator of this shell only (never in a
# subshell, whose draws would not advance it): R := 0 .. N-1.
rnd() { R=$((RANDOM % $1)); }
pick() { rnd $#; shift $R; PICKED="$1"; }
event() { echo "$(date +%T.%N | cut -c1-12) $*" >> "$events"; }

# --- Fixtures: a saved-inputs file to start from, raw data files.
data="$folder/data.txt"; bad="$folder/bad.txt"
printf '1 x\r\n' > "$bad"
case "$program" in
  orvandel) printf '100 15 50 10 0.6 20 70 52 ' > "$folder/orvandel.txt" ;;
  fennaway) printf '100 15 50 10 0.6 20 70 52 ' > "$folder/saltmere.txt" ;;
  delvaine) printf '1\r\n20\r\nTask\r\n100\r\n15\r\n70\r\nCov 1\r\n50\r\n10\r\n45\r\n1.000\r\n-0.300\r\n1.000\r\n' > "$folder/Delvaine.txt" ;;
  brenmoor) printf '1\r\n20\r\nY1\r\n100\r\n15\r\n70\r\nY2\r\n50\r\n10\r\n30\r\nCov 1\r\n20\r\n5\r\n18\r\n1.000\r\n0.500\r\n1.000\r\n0.300\r\n0.400\r\n1.000\r\n' > "$folder/Brenmoor.txt" ;;
  caltharn|quistrel) ;;
  *) fail "unknown program $program" ;;
esac
# The valid inputs (fields, grid cells) and, for the raw-data programs, the data file.
standard_inputs "$program" "$data"

kept=""
keep_folder() {
  [ -n "$kept" ] && return
  kept="${SOAK_KEEP:-${TMPDIR:-/tmp}/soak-$program-$seed}"
  rm -rf "$kept"; mkdir -p "$kept"
  cp -r "$folder"/. "$kept"/ 2>/dev/null || true
  rm -f "$kept/$(basename "$exe")"
}
soak_fail() {
  keep_folder
  echo "soak: FAULT in $program (seed $seed): $*" >&2
  echo "soak: the program's folder is kept in $kept (stderr.txt, boxes.log, events.log)" >&2
  echo "--- last events:" >&2; tail -n 15 "$events" >&2
  fail "$*"
}

# --- Starting the program in its folder (its working directory).
start() {
  cp -f "$exe" "$folder/"
  E2E_FOLDER="$folder"
  E2E_PROGRAM=$(basename "$exe")
  E2E_LOG="$folder/boxes.log"
  echo "--- start" >> "$E2E_LOG"
  echo "--- start" >> "$folder/stderr.txt"
  local attempt since
  for attempt in 1 2 3; do
    since=$(wc -l < "$folder/stderr.txt")
    (cd "$folder" && SUITE_MESSAGE_LOG="$E2E_LOG" exec "./$E2E_PROGRAM" >> stdout.txt 2>> stderr.txt) &
    E2E_PID=$!
    wait_until "the worksheet or the program's end" worksheet_or_end
    window_shown "^$E2E_PROGRAM" && break
    local status=0
    # Qt's message that it could not connect stands among several lines of
    # its own: everything this start wrote is searched.
    tail -n +$((since + 1)) "$folder/stderr.txt" | grep -q "could not connect to display" && [ $attempt -lt 3 ] ||
      { wait "$E2E_PID" || status=$?; soak_fail "the program ended at start (exit $status)"; }
  done
  E2E_WID=$(newest_window "^$E2E_PROGRAM")
  E2E_BOXES_SEEN=$(shown_count)
  stderr_lines=$(wc -l < "$folder/stderr.txt")
  expect_exit=0
  event "start pid $E2E_PID"
}

# --- Fault checks.
check_stderr() {
  local report
  report=$(tail -n +$((stderr_lines + 1)) "$folder/stderr.txt" |
           grep -E -m1 "ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|WARNING: AddressSanitizer|terminate called|Assertion .* failed|ASSERT|Segmentation fault" || true)
  [ -z "$report" ] || soak_fail "report on standard error: $report"
}
# The box log ends with "Exit from program?" answered Yes (by an answer of
# the soak, or by a key held down into the box).
exit_confirmed() {
  grep '^shown' "$E2E_LOG" | tail -1 | grep -q 'Exit from program?' && [ "$(tail -1 "$E2E_LOG")" = "$(printf 'closed\tYes')" ]
}
# The program ended: an Exit answered Yes starts it again; anything else is a fault.
check_running() {
  program_running && return 0
  local status=0
  wait "$E2E_PID" || status=$?
  check_stderr
  if [ $status -eq 0 ] && { [ $expect_exit -eq 1 ] || exit_confirmed; }; then
    event "ended after Exit (status 0); start again"
    start
    return 1
  fi
  if [ $status -gt 128 ]; then soak_fail "the program ended by signal $((status - 128))"; fi
  if [ $status -eq 0 ]; then soak_fail "the program ended silently (status 0, no Exit answered Yes)"; fi
  soak_fail "the program ended with status $status"
}
# The main thread waits in its event loop (poll) now and then: away from it
# for longer than the limit is a hang.
away_since=""
check_responding() {
  local call
  call=$(cut -d' ' -f1 "/proc/$E2E_PID/task/$E2E_PID/syscall" 2>/dev/null || echo gone)
  case "$call" in
    7|271|gone) away_since="" ;;
    *)
      [ -n "$away_since" ] || away_since=$SECONDS
      [ $((SECONDS - away_since)) -lt "$hang_limit" ] || soak_fail "no response for $hang_limit s (main thread: $call)" ;;
  esac
}
# Waits until the program is back in its event loop (at most the hang limit).
settle() {
  local i
  away_since=""
  for i in 1 2 3 4 5 6 7 8 9 10; do
    program_running || return 0
    check_responding
    [ -z "$away_since" ] && return 0
    sleep 0.1
  done
  while program_running; do
    check_responding
    [ -z "$away_since" ] && return 0
    sleep 0.5
  done
}
check_memo() {
  local text
  text=$(clipboard)
  printf '%s\n' "$text" > "$folder/memo.txt"
  if printf '%s\n' "$text" | grep -Eiq '(^|[^a-z])[-+]?(nan|inf)([^a-z]|$)'; then
    soak_fail "nan or inf in the results memo: $(printf '%s\n' "$text" | grep -Ei -m1 '(^|[^a-z])[-+]?(nan|inf)([^a-z]|$)')"
  fi
}

# Copies the memo's text to the clipboard and checks it; a report read
# counts. With a limit in seconds, the copy is tried again until a report is
# in the clipboard or the limit is reached.
reports=0
copy_report() {
  local wid="$1" deadline=$((SECONDS + ${2:-0}))
  printf '%s' "$E2E_SENTINEL" | xclip -selection clipboard 2>/dev/null || true
  while :; do
    results_spot "$wid" memo; click "$wid" "$SX" "$SY" memo; key ctrl+a ctrl+c; sleep 0.3
    clipboard | grep -q -- ' INPUTS:' && { reports=$((reports + 1)); event "report read"; break; }
    [ $SECONDS -lt $deadline ] && program_running && [ -n "$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^Results viewer' 2>/dev/null)" ] || break
    sleep 0.5
  done
  check_memo
}

# --- The windows.
# The newest visible window of the program and its name.
top_window() {
  TOP=$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name . 2>/dev/null | tail -1)
  TOP_NAME=""
  [ -z "$TOP" ] || TOP_NAME=$(xdotool getwindowname "$TOP" 2>/dev/null || true)
}
window_size() {
  local g
  g=$(xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  W=${g% *}; H=${g#* }
  [ -n "$W" ] && [ -n "$H" ] || { W=792; H=554; }
}
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || true; }
click() { event "click $2 $3 in '$4'"; xdotool mousemove --window "$1" "$2" "$3" click 1 2>/dev/null || true; }
key() { event "key $*"; xdotool key --clearmodifiers "$@" 2>/dev/null || true; }
double_click() { event "double-click $2 $3 in '$4'"; xdotool mousemove --window "$1" "$2" "$3" click --repeat 2 --delay 60 1 2>/dev/null || true; }
# A key held down long enough for the server to repeat it.
hold_key() {
  event "hold $1"
  xdotool keydown "$1" 2>/dev/null || true
  sleep 0.8
  xdotool keyup "$1" 2>/dev/null || true
}
# Either of the two, now and then, in place of an event of the window.
rough_event() {
  rnd 2
  if [ $R -eq 0 ]; then
    window_size "$1"; rnd "$W"; local x=$R; rnd "$H"; double_click "$1" "$x" "$R" anywhere
  else
    pick Return space 5 minus BackSpace Tab period; hold_key "$PICKED"
  fi
}
text() { event "type '$1'"; xdotool type --delay 30 -- "$1" 2>/dev/null || true; }

# A click on a button whose press always shows something: a box, a window
# opened or closed (Compute, Exit, Save Output, Return to Worksheet,
# Continue). press WID NAME clicks at SX SY; judge_press, after the turn,
# waits for what the press shows and counts a press that showed nothing.
# The wait ends 5 s after the program was last seen at work, so a busy
# machine only makes it longer.
pressed="" press_boxes=0 press_windows="" press_hits=0 press_misses=0
shown_windows() { xdotool search --all --onlyvisible --pid "$E2E_PID" --name . 2>/dev/null | sort | tr '\n' ' '; }
press() {
  press_boxes=$(shown_count); press_windows=$(shown_windows); pressed="$2"
  click "$1" "$SX" "$SY" "$2"
}
judge_press() {
  [ -n "$pressed" ] || return 0
  local quiet_until=$((SECONDS + 5))
  while :; do
    if program_ended || [ "$(shown_count)" -gt "$press_boxes" ] || [ "$(shown_windows)" != "$press_windows" ]; then
      press_hits=$((press_hits + 1)); break
    fi
    check_responding
    [ -z "$away_since" ] || quiet_until=$((SECONDS + 5))
    if [ $SECONDS -ge $quiet_until ]; then
      press_misses=$((press_misses + 1)); event "the press of $pressed showed nothing"; break
    fi
    sleep 0.1
  done
  pressed=""
}

keys_pool=(0 1 2 3 5 7 9 a x e minus plus period comma space BackSpace BackSpace Delete Left Right Home End Tab
           shift+Tab Return Escape Up Down ctrl+a)
texts_pool=(100 15 50 10 0.6 .5 -0.3 20 70 52 1 2 3 5 6 12 56 2.5 -1 0 -0 - -- . 1e3 1000000 99,5 Covariate x
            0.000 -0.999 1.0 999999 " 3" 3.0 7 1.5 -.5)

# A box: a key (Return, Escape) or a click on one of its buttons. "Exit from
# program?" is answered Yes only now and then.
answered=0
answer_box() {
  local wid="$1" line buttons boxtext answer at
  # The box's line in the log comes once it is on the screen.
  local deadline=$((SECONDS + 20))
  until [ "$(shown_count)" -gt "$(closed_count)" ]; do
    [ $SECONDS -lt $deadline ] || { event "box '$TOP_NAME' without a log line"; break; }
    sleep 0.05
  done
  line=$(grep '^shown' "$E2E_LOG" | tail -1)
  [ "$(shown_count)" -le "$(closed_count)" ] || answered=$((answered + 1))
  buttons=$(printf '%s' "$line" | cut -f3)
  boxtext=$(printf '%s' "$line" | cut -f4-)
  case "$boxtext" in
    *"Exit from program?"*)
      rnd 10; if [ $R -eq 0 ]; then answer=Yes; else answer=No; fi ;;
    *)
      case "$buttons" in *Yes=*) pick Yes No; answer=$PICKED ;; *) answer=OK ;; esac ;;
  esac
  if [ "$answer" = Yes ]; then case "$boxtext" in *"Exit from program?"*) expect_exit=1 ;; esac; fi
  focus "$wid"
  rnd 3
  at=$(printf '%s' "$buttons" | tr ';' '\n' | grep "^$answer=" | cut -d= -f2 || true)
  if [ $R -eq 0 ] && [ -n "$at" ]; then
    event "box '$boxtext': click $answer"
    xdotool mousemove "${at%,*}" "${at#*,}" click 1 2>/dev/null || true
  elif [ "$answer" = No ]; then
    event "box '$boxtext': Escape"
    xdotool key --clearmodifiers Escape 2>/dev/null || true
  else
    rnd 6
    if [ $R -eq 0 ]; then
      event "box '$boxtext': Return held"
      hold_key Return
    else
      event "box '$boxtext': Return"
      xdotool key --clearmodifiers Return 2>/dev/null || true
    fi
  fi
}

# A file dialog: Escape, or a path in the test's folder.
answer_file_dialog() {
  local wid="$1"
  focus "$wid"
  if [ "${steps_queue[0]:-}" = "open data" ]; then
    steps_queue=("${steps_queue[@]:1}")
    event "open data: $data"; give_path "$wid" "$data"
    return
  fi
  rnd 3
  if [ $R -eq 0 ]; then
    key Escape
    return
  fi
  case "$TOP_NAME" in
    Open*) if [ -f "$data" ]; then pick "$data" "$data" "$bad" "$folder/missing.txt"; else pick "$bad" "$folder/missing.txt"; fi ;;
    *) pick "$folder/results.txt" "$folder/out$((RANDOM % 3)).txt" ;;
  esac
  key ctrl+a
  text "$PICKED"
  key Return
}

# Erases a field clicked at the end of its text. BackSpace alone: in the
# covariate field every key released while its text is not a number shows
# the warning again (End would bring a box that takes the BackSpaces).
erase_field() { key BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace; }

# Puts a text into a field or cell: clicked, erased, typed.
enter_text() {
  click "$1" "$SX" "$SY" "$2"
  rnd 4
  if [ $R -gt 0 ]; then key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace; fi
  pick "${texts_pool[@]}"
  text "$PICKED"
  rnd 3
  if [ $R -eq 0 ]; then pick Tab Return Escape Down; key "$PICKED"; fi
}

# Valid inputs in every field and cell (the fixture's), so that requests
# also get through to the computation now and then; then Compute (always
# with "compute" as the second argument, else now and then).
fill_valid() {
  local wid="$1" always="${2:-}" v k=0 g
  event "valid inputs"
  for v in "${fields[@]}"; do
    k=$((k + 1)); field_spot $k
    click "$wid" "$SX" "$SY" field
    erase_field
    text "$v"
  done
  for g in "${grid[@]+"${grid[@]}"}"; do
    set -- $g
    grid_spot "$1" "$2"
    click "$wid" "$SX" "$SY" grid
    key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
    text "$3"
  done
  rnd 2
  if [ "$always" = compute ] || [ $R -eq 0 ]; then button_spot compute; press "$wid" compute; fi
}

# The covariate field and the sample size set together to one of the values
# around the limits (rows, conversion, covariate limit), then Continue.
covariates_and_size() {
  local wid="$1"
  event "covariates and sample size"
  field_spot 1; click "$wid" "$SX" "$SY" field
  erase_field
  pick x 56 2.5 -1 6 5 1 1 2 3 12 0 " 1" 1.0; text "$PICKED"
  field_spot 2; click "$wid" "$SX" "$SY" field
  erase_field
  pick 20 6 2 3 3 5 7 x; text "$PICKED"
  button_spot compute; press "$wid" compute
}

# A sequence of worksheet steps, one per turn of the soak (the boxes they
# bring are answered in between): the covariate field changed many times
# (a letter, beyond 12, not whole, negative, beyond the sample size, the
# matrix dialog left), grid edits (a letter, a long number, a comma, a long
# name, SD 0 with Continue), an empty Score with Continue, then a Score and
# a Mean typed after clicks. Each step is taken or left out at random and
# the values vary around those.
steps_queue=()
queue_steps() {
  local -a q=()
  local r
  event "steps queued"
  for r in x 56 2.5 -1 "6 20" "5 6" "1 2" "1 3"; do
    rnd 4; [ $R -eq 0 ] && continue
    set -- $r
    q+=("field 1 $1")
    if [ $# -eq 2 ]; then rnd 3; if [ $R -gt 0 ]; then q+=(validgrid); fi; q+=("field 2 $2" compute); rnd 2; if [ $R -eq 0 ]; then q+=("matrix return"); else q+=("matrix continue"); fi; fi
  done
  pick 1 1 2; q+=("field 1 $PICKED"); pick 20 3 6; q+=("field 2 $PICKED")
  rnd 2; if [ $R -eq 0 ]; then q+=(validgrid compute "matrix return"); fi
  for r in "2 0 x" "2 1 1000000" "2 0 99,5" "1 1 Covariate" "3 0 0" compute "4 0 -" "4 0 " compute; do
    rnd 4; [ $R -eq 0 ] && continue
    if [ "$r" = compute ]; then q+=(compute); else q+=("grid $r"); fi
  done
  q+=("grid 4 0 " compute "click 4 0" "type 70" "click 2 1" "type -")
  rnd 2; if [ $R -eq 0 ]; then q+=("type 5" compute); fi
  steps_queue=("${q[@]}")
}
# Takes the next queued step in the window on top (worksheet or matrix dialog).
next_step() {
  local wid="$1" kind="$2" step="${steps_queue[0]}"
  if [ "$kind" = matrix ]; then
    case "$step" in
      "matrix continue") steps_queue=("${steps_queue[@]:1}"); matrix_spot continue; press "$wid" continue ;;
      *) case "$step" in "matrix return") steps_queue=("${steps_queue[@]:1}") ;; esac; matrix_spot return; press "$wid" return ;;
    esac
    return
  fi
  steps_queue=("${steps_queue[@]:1}")
  focus "$wid"
  set -- $step
  case "$1" in
    field) field_spot "$2"; click "$wid" "$SX" "$SY" field
           erase_field
           if [ -n "${3:-}" ]; then text "$3"; fi ;;
    grid) grid_spot "$2" "$3"; click "$wid" "$SX" "$SY" grid
          key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
          if [ -n "${4:-}" ]; then text "$4"; fi ;;
    click) grid_spot "$2" "$3"; click "$wid" "$SX" "$SY" grid ;;
    validgrid)  # valid Mean, SD and Score in the six rows shown
      local r c v
      for r in 0 1 2 3 4 5; do
        for c in 2 3 4; do
          case $c in 2) v=$((100 - 10 * r)) ;; 3) v=$((15 - r)) ;; 4) v=$((70 - 5 * r)) ;; esac
          grid_spot "$c" "$r"; click "$wid" "$SX" "$SY" grid
          key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
          text "$v"
        done
      done ;;
    type) text "$2" ;;
    compute) button_spot compute; press "$wid" compute ;;
    valid) fill_valid "$wid" compute ;;
    exit) button_spot exit; press "$wid" exit ;;
    matrix) ;;  # the dialog did not come (a check refused the inputs)
  esac
}

worksheet_event() {
  local wid="$1"
  if [ ${#steps_queue[@]} -gt 0 ]; then next_step "$wid" worksheet; return; fi
  focus "$wid"
  rnd 1000
  if [ $R -lt "${SOAK_STEPS_PER_MILLE:-15}" ] && has_grid; then queue_steps; next_step "$wid" worksheet; return; fi
  rnd 100
  if [ $R -lt 4 ]; then
    fill_valid "$wid"
  elif [ $R -lt 8 ] && has_grid; then
    covariates_and_size "$wid"
  elif [ $R -lt 25 ]; then
    rnd "$(fields_shown)"; field_spot $((R + 1)); enter_text "$wid" field
  elif [ $R -lt 45 ] && has_grid; then
    rnd 4; local col=$((R + 1)); rnd 7; grid_spot "$col" "$R"; enter_text "$wid" grid
  elif [ $R -lt 54 ]; then
    button_spot compute; press "$wid" compute
  elif [ $R -lt 57 ]; then
    rnd 3; pick compute clear exit; button_spot "$PICKED"; double_click "$wid" "$SX" "$SY" "$PICKED"
  elif [ $R -lt 60 ]; then
    button_spot clear; click "$wid" "$SX" "$SY" clear
  elif [ $R -lt 62 ]; then
    button_spot exit; press "$wid" exit
  elif [ $R -lt 64 ]; then
    notes_spot; click "$wid" "$SX" "$SY" notes; pick "a" "line" "Return" ; if [ "$PICKED" = Return ]; then key Return; else text "$PICKED"; fi
  elif [ $R -lt 80 ]; then
    window_size "$wid"; rnd "$W"; local x=$R; rnd "$H"; click "$wid" "$x" "$R" anywhere
  elif [ $R -lt 92 ]; then
    pick "${keys_pool[@]}"; key "$PICKED"
  else
    pick "${texts_pool[@]}"; text "$PICKED"
  fi
}

results_event() {
  local wid="$1"
  focus "$wid"
  rnd 100
  if [ $R -lt 15 ]; then
    copy_report "$wid"
  elif [ $R -lt 26 ]; then
    results_spot "$wid" return; press "$wid" return
  elif [ $R -lt 30 ]; then
    pick save return; results_spot "$wid" "$PICKED"; double_click "$wid" "$SX" "$SY" "results button"
  elif [ $R -lt 40 ]; then
    results_spot "$wid" save; press "$wid" save
  elif [ $R -lt 46 ]; then
    results_spot "$wid" clear; click "$wid" "$SX" "$SY" clear
  elif [ $R -lt 49 ]; then
    results_spot "$wid" exit; press "$wid" exit
  elif [ $R -lt 57 ]; then
    results_spot "$wid" menu; click "$wid" "$SX" "$SY" menu; pick Down Up Return Escape; key "$PICKED"; pick Return Escape; key "$PICKED"
  elif [ $R -lt 80 ]; then
    window_size "$wid"; rnd "$W"; local x=$R; rnd "$H"; click "$wid" "$x" "$R" anywhere
  else
    pick "${keys_pool[@]}"; key "$PICKED"
  fi
}

matrix_event() {
  local wid="$1"
  focus "$wid"
  if [ ${#steps_queue[@]} -gt 0 ]; then next_step "$wid" matrix; return; fi
  rnd 100
  if [ $R -lt 35 ]; then
    rnd 4; local c=$((R + 1)); rnd 4; local r=$((R + 1))
    [ $c -le $r ] || { local t=$c; c=$r; r=$t; }
    matrix_cell_spot "$c" "$r"; click "$wid" "$SX" "$SY" cell
    rnd 2; if [ $R -eq 0 ]; then key ctrl+a; fi
    pick 0.5 -0.3 0.000 1 -1 0.9 -0.9 2 x "" . 0.99 - 0.3; if [ -n "$PICKED" ]; then text "$PICKED"; fi
  elif [ $R -lt 45 ]; then
    matrix_spot continue; press "$wid" continue
  elif [ $R -lt 50 ]; then
    pick continue return; matrix_spot "$PICKED"; double_click "$wid" "$SX" "$SY" "matrix button"
  elif [ $R -lt 55 ]; then
    matrix_spot clear; click "$wid" "$SX" "$SY" clear
  elif [ $R -lt 67 ]; then
    matrix_spot return; press "$wid" return
  elif [ $R -lt 85 ]; then
    window_size "$wid"; rnd "$W"; local x=$R; rnd "$H"; click "$wid" "$x" "$R" anywhere
  else
    pick "${keys_pool[@]}"; key "$PICKED"
  fi
}

# --- The soak.
start
# It opens with Exit (its box), then the valid inputs and Compute, the matrix
# dialog's Continue or the data file: a box and a report come at once when
# the clicks reach the controls.
case "$program" in
  delvaine|brenmoor) steps_queue=(exit valid "matrix continue") ;;
  caltharn|quistrel) steps_queue=(exit valid "open data") ;;
  *) steps_queue=(exit valid) ;;
esac
# The opening is ended once a report was read, or its steps are taken and
# the worksheet is back on top; a busy machine makes the run longer rather
# than end it before (at most by the hang limit).
opening=1
end=$((SECONDS + seconds))
steps=0 restarts=0 previous_top="" hidden_since=""
while [ $SECONDS -lt $end ] || { [ $opening -eq 1 ] && [ $SECONDS -lt $((end + hang_limit)) ]; }; do
  check_running || { restarts=$((restarts + 1)); continue; }
  check_stderr
  settle
  check_running || { restarts=$((restarts + 1)); continue; }
  before=$(shown_count)
  top_window
  if [ -z "$TOP" ]; then
    # No window of the program visible (a popup menu, or between two windows).
    sleep 0.2
    top_window
    if [ -z "$TOP" ]; then
      # The program waits in its event loop with none of its windows shown:
      # the user could do nothing more with it.
      [ -n "$hidden_since" ] || hidden_since=$SECONDS
      [ $((SECONDS - hidden_since)) -lt 20 ] || soak_fail "no window of the program is shown (for 20 s)"
      key Escape; sleep 0.3; continue
    fi
  fi
  hidden_since=""
  if [ $opening -eq 1 ] && { [ $reports -gt 0 ] || { [ ${#steps_queue[@]} -eq 0 ] && [[ "${TOP_NAME,,}" == "$program"* ]]; }; }; then
    opening=0; event "opening ended"
  fi
  rnd 100; rough=$R
  case "$TOP_NAME" in
    Warning|Information|Confirm|Error) answer_box "$TOP" ;;
    "Save As"*|Open*) answer_file_dialog "$TOP" ;;
    *) if [ $rough -lt 5 ] && [ $opening -eq 0 ]; then focus "$TOP"; rough_event "$TOP"; rough=rough; fi ;;
  esac
  [ "$rough" = rough ] || case "$TOP_NAME" in
    Warning|Information|Confirm|Error|"Save As"*|Open*) ;;
    "Matrix Entry"*) matrix_event "$TOP" ;;
    "Results viewer"*)
      if [ "$previous_top" != "$TOP_NAME" ]; then
        # The results window just came: its report is checked at once (until
        # a first report was read, the memo holds the one just given, and
        # the copy is tried again; later the memo may hold text typed over it).
        focus "$TOP"; copy_report "$TOP" $((reports == 0 ? 30 : 0))
      else
        results_event "$TOP"
      fi ;;
    *)
      if [[ "${TOP_NAME,,}" == "$program"* ]]; then worksheet_event "$TOP"; else event "window '$TOP_NAME': Escape"; focus "$TOP"; key Escape; fi ;;
  esac
  judge_press
  previous_top="$TOP_NAME"
  steps=$((steps + 1))
  # Now and then the next event follows at once, as fast typing or clicking would.
  rnd 10
  if [ $R -gt 0 ]; then rnd 15; sleep "0.$((R + 5))"; fi
  settle
  program_running || continue
  shown=$(shown_count)
  [ $((shown - before)) -le 10 ] || soak_fail "$((shown - before)) boxes after one event"
done
check_running || true
check_stderr
reached="$reports reports read, $answered boxes answered, $press_hits of $((press_hits + press_misses)) button presses answered"
event "end after $steps events, $restarts restarts; $reached"
# A run of 20 s or more whose clicks reached the controls has read a report
# and answered a box, and most of its button presses showed something.
if [ "$seconds" -ge 20 ]; then
  short=""
  [ $reports -gt 0 ] || short="$short, no report read from the results window"
  [ $answered -gt 0 ] || short="$short, no box answered"
  [ $press_misses -lt 3 ] || [ $press_misses -le $press_hits ] || short="$short, most button presses showed nothing"
  [ -z "$short" ] || soak_fail "the run reached too little (${short#, }; $reached)"
fi
if [ -n "${SOAK_KEEP:-}" ]; then keep_folder; echo "soak: the program's folder is kept in $kept"; fi
echo "soak: $program passed $steps events, $restarts restarts, $(shown_count) boxes in $seconds s (seed $seed); $reached"
kill "$E2E_PID" 2>/dev/null || true
wait "$E2E_PID" 2>/dev/null || true
echo PASS
