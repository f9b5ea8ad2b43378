# A box shown from a grid cell's key handler, dismissed by key or by mouse,
# leaves the program running with the cell editable (Delvaine and Brenmoor).
#   cell_warning_dismissed.sh DELVAINE BRENMOOR
source "$E2E_HERE/e2e_lib.sh"

for exe in "$1" "$2"; do
  start_program "$exe" "$E2E_DIR/$(basename "$exe")"
  # A six-character name warns; Enter dismisses the box.
  click_grid_cell "$E2E_WID" 1 0
  type_text "Memory"
  expect_box Warning "Maximum length of input is 6 characters."
  dismiss_by_key Return
  expect_no_more_boxes
  # A seventh character in a Mean cell is cut; OK clicked with the mouse.
  focus_window "$E2E_WID"
  click_grid_cell "$E2E_WID" 2 1
  type_text "1234567"
  expect_box Warning "Maximum length of input is 6 characters."
  dismiss_by_click OK
  expect_no_more_boxes
  # The program still takes input in the grid: an SD cell with a letter.
  focus_window "$E2E_WID"
  click_grid_cell "$E2E_WID" 3 1
  type_text "x"
  expect_box Warning "Enter numeric data only."
  dismiss_by_key Return
  expect_no_more_boxes
  program_running || fail "$(basename "$exe") ended"
  kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null || true
done
echo PASS
