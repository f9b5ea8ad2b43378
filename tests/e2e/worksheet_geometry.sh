# Where the worksheets' controls are, in window coordinates (the layout the
# programs give their worksheets). Grid cells: (column, row) from 0.
E2E_PANEL_LEFT=12
E2E_PANEL_TOP=143
E2E_GRID_TOP=200
E2E_COL=54      # column width and the grid line
E2E_ROW=21      # row height and the grid line

# The grid's left edge inside the panel: Delvaine centres it, Brenmoor puts
# it at the space divided by 1.25 (grid of 5 columns, width 273, in 800).
grid_left() {
  case "$E2E_PROGRAM" in
    brenmoor) echo 422 ;;
    *) echo 263 ;;
  esac
}
click_grid_cell() {
  local wid="$1" col="$2" row="$3" left
  left=$(grid_left "$wid")
  click_at "$wid" $((E2E_PANEL_LEFT + left + 1 + col * E2E_COL + E2E_COL / 2)) \
                  $((E2E_PANEL_TOP + E2E_GRID_TOP + 1 + row * E2E_ROW + E2E_ROW / 2))
}

# The worksheet's Compute (or Continue) and Exit buttons: Orvandel's lie
# lower and are flatter.
click_compute() {
  focus_window "$1"
  case "$E2E_PROGRAM" in orvandel) click_at "$1" 102 547 ;; *) click_at "$1" 110 524 ;; esac
}
click_exit() {
  focus_window "$1"
  case "$E2E_PROGRAM" in orvandel) click_at "$1" 675 547 ;; *) click_at "$1" 683 524 ;; esac
}

# Types into a grid cell after clicking it (the cell's text is replaced;
# Ctrl+A is a key the numeric filter refuses, so the text is erased).
clear_cell_text() { keys End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace; }
fill_grid_cell() {
  click_grid_cell "$1" "$2" "$3"
  clear_cell_text
  type_text "$4"
}

# The matrix entry dialog (window "Matrix Entry"): its cell (column, row),
# its Continue and Return to Worksheet buttons.
click_matrix_cell() { click_at "$1" $((37 * $2 - 4 + 18)) $((16 * $3 + 34 + 8)); }
click_matrix_continue() { click_at "$1" 96 524; }
click_matrix_return() { click_at "$1" 496 524; }

# Line N (from 1) of the saved-inputs file in the program's folder.
saved_line() { sed -n "$2p" "$E2E_FOLDER/$1" | tr -d '\r'; }
