# A letter in "Number of covariates" warns, and the box dismissed with Enter
# does not come back (Delvaine and Brenmoor).
#   covariate_warning_once.sh DELVAINE BRENMOOR
source "$E2E_HERE/e2e_lib.sh"

for exe in "$1" "$2"; do
  start_program "$exe" "$E2E_DIR/$(basename "$exe")"
  # The empty covariate field has the focus at start.
  type_text "a"
  expect_box Warning "There is an invalid data entry"
  dismiss_by_key Return
  # Neither the letter's release (the box has the focus by then) nor Enter,
  # however long the window system holds it down, runs the field's check again.
  expect_no_more_boxes 2
  # The field still takes keys: a digit gives the grid its rows, no box.
  focus_window "$E2E_WID"
  keys BackSpace
  type_text "2"
  expect_no_more_boxes
  kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null || true
done
echo PASS
