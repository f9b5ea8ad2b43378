# Where the programs' controls are, in window coordinates: the worksheet, the
# results window and the matrix dialog (the layouts the programs give them).
# Every real-window test takes its positions from here. Each *_spot function
# sets SX and SY to the centre of one control; click_spot WID clicks there.
# Grid cells: (column, row) from 0; matrix cells: (column, row) from 1.
# E2E_SHIFT="DX DY" adds an offset to every position (used only by the test
# that a soak whose clicks miss the controls fails).
read -r E2E_DX E2E_DY <<< "${E2E_SHIFT:-0 0}"
E2E_PANEL_LEFT=12
E2E_PANEL_TOP=143
E2E_GRID_TOP=200
E2E_COL=54      # column width and the grid line
E2E_ROW=21      # row height and the grid line

spot() { SX=$(($1 + E2E_DX)); SY=$(($2 + E2E_DY)); }
click_spot() { click_at "$1" "$SX" "$SY"; }

# --- The worksheet.
# Field K (from 1): its centre inside the panel.
field_spot() {
  local k=$1 left top
  case "$E2E_PROGRAM" in
    orvandel) left=696; top=$((120 + 32 * (k - 1))) ;;
    fennaway) left=696; top=$((88 + 32 * (k - 1))) ;;
    delvaine|brenmoor) left=688; top=$((24 + 40 * (k - 1))) ;;
    caltharn) left=680; top=$((24 + 40 * (k - 1))) ;;
    quistrel) left=704; top=$((16 + 40 * (k - 1))) ;;
  esac
  spot $((E2E_PANEL_LEFT + left + 28)) $((E2E_PANEL_TOP + top + 12))
}
fields_shown() { case "$E2E_PROGRAM" in orvandel|fennaway) echo 8 ;; *) echo 2 ;; esac; }
has_grid() { [ "$E2E_PROGRAM" = delvaine ] || [ "$E2E_PROGRAM" = brenmoor ]; }

# The grid's left edge inside the panel: Delvaine centres it, Brenmoor puts
# it at the space divided by 1.25 (grid of 5 columns, width 273, in 800).
grid_left() {
  case "$E2E_PROGRAM" in
    brenmoor) echo 422 ;;
    *) echo 263 ;;
  esac
}
grid_spot() {
  local left; left=$(grid_left)
  spot $((E2E_PANEL_LEFT + left + 1 + $1 * E2E_COL + E2E_COL / 2)) \
       $((E2E_PANEL_TOP + E2E_GRID_TOP + 1 + $2 * E2E_ROW + E2E_ROW / 2))
}
# The notes field above the panel.
notes_spot() { spot 300 122; }
# The worksheet's Compute (or Continue), Clear Data and Exit buttons:
# Orvandel's lie lower and are flatter.
button_spot() {
  local y=524 x
  case "$1" in compute) x=110 ;; clear) x=300 ;; exit) x=683 ;; esac
  if [ "$E2E_PROGRAM" = orvandel ]; then x=$((x - 8)); y=547; fi
  spot "$x" "$y"
}

# Option item I (from 0) of option group G (from 0, in the order of the
# program's option groups): the centre of its radio button's round mark, at
# the button's left. A radio group (shell/RadioGroup.cpp) spaces its items
# evenly below its caption: item I at 20 + I * step, step = (height - 24) /
# items, 8 in from the group's left. Orvandel's first two groups and
# Fennaway's first hold two buttons side by side in a plain group box.
option_spot() {
  local g=$1 i=$2 x=$E2E_PANEL_LEFT y=$E2E_PANEL_TOP box
  # Side by side: group box left top, the buttons' lefts, top and height.
  case "$E2E_PROGRAM:$g" in
    orvandel:0) box="8 0 24 344 16 33" ;;
    orvandel:1) box="8 64 24 344 16 25" ;;
    fennaway:0) box="8 16 64 408 16 33" ;;
  esac
  if [ -n "${box:-}" ]; then
    set -- $box
    local left=$3; [ "$i" -eq 0 ] || left=$4
    spot $((x + $1 + left + 7)) $((y + $2 + $5 + $6 / 2))
    return
  fi
  # A radio group: left top height items. Fennaway's limits group lies on
  # the worksheet itself, not in the panel.
  case "$E2E_PROGRAM:$g" in
    orvandel:2) box="8 128 105 2" ;;
    fennaway:1) box="8 80 105 2" ;;
    fennaway:2) box="24 336 105 3"; x=0; y=0 ;;
    delvaine:0|caltharn:0) box="8 16 105 3" ;;
    brenmoor:0) box="8 8 97 2" ;;
    brenmoor:1) box="8 120 105 3" ;;
    quistrel:0) box="8 16 105 2" ;;
    quistrel:1) box="8 128 105 3" ;;
    *) fail "no option group $g in $E2E_PROGRAM" ;;
  esac
  set -- $box
  local step=$(( ($3 - 24) / $4 ))
  spot $((x + $1 + 8 + 7)) $((y + $2 + 20 + i * step + step / 2))
}
click_option() { focus_window "$1"; option_spot "$2" "$3"; click_spot "$1"; }

click_grid_cell() { grid_spot "$2" "$3"; click_spot "$1"; }
click_compute() { focus_window "$1"; button_spot compute; click_spot "$1"; }
click_exit() { focus_window "$1"; button_spot exit; click_spot "$1"; }

# Types into a grid cell after clicking it (the cell's text is replaced;
# Ctrl+A is a key the numeric filter refuses, so the text is erased).
clear_cell_text() { keys End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace; }
fill_grid_cell() {
  click_grid_cell "$1" "$2" "$3"
  clear_cell_text
  type_text "$4"
}

# --- The results window ("Results viewer: ..."): its client area lies below
# the menu bar, whose height is the window's height less 554.
#   results_spot WID save|clear|return|exit|memo|menu|print_all|print_selection
# The print items lie in the menu dropped below its title.
results_spot() {
  local h menu
  h=$(xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
  menu=$(( ${h:-554} - 554 ))
  case "$2" in
    save) spot 108 $((menu + 506)) ;;
    clear) spot 300 $((menu + 506)) ;;
    return) spot 491 $((menu + 506)) ;;
    exit) spot 683 $((menu + 506)) ;;
    memo) spot 200 200 ;;
    menu) spot 40 10 ;;
    print_all) spot 36 29 ;;
    print_selection) spot 36 51 ;;
  esac
}

# --- The matrix entry dialog ("Matrix Entry"): its cell (column, row), its
# Continue, Clear Data and Return to Worksheet buttons.
matrix_cell_spot() { spot $((37 * $1 - 4 + 18)) $((16 * $2 + 34 + 8)); }
matrix_spot() {
  case "$1" in continue) spot 96 524 ;; clear) spot 296 524 ;; return) spot 496 524 ;; esac
}
click_matrix_cell() { matrix_cell_spot "$2" "$3"; click_spot "$1"; }
click_matrix_continue() { matrix_spot continue; click_spot "$1"; }
click_matrix_return() { matrix_spot return; click_spot "$1"; }

# Line N (from 1) of the saved-inputs file in the program's folder.
saved_line() { sed -n "$2p" "$E2E_FOLDER/$1" | tr -d '\r'; }
