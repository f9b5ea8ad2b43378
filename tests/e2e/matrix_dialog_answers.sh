# The matrix dialog's checks at Continue, through the real dialog (Brenmoor):
# a correlation of 1.5 brings the box about valid matrix values and leaves
# the focus on that cell, where the keys typed next mend it; a cell left at
# "0.000" brings the question about it, answered No (the dialog stays, and
# the next Continue asks again) and then Yes; the report is then the one for
# the inputs with that cell at 0.
#   matrix_dialog_answers.sh BRENMOOR    (E2E_EXPECTED_REPORT: the reference printer)
source "$E2E_HERE/e2e_lib.sh"

standard_inputs brenmoor
start_program "$1"
type_text "${fields[0]}"; keys Tab; type_text "${fields[1]}"
for g in "${grid[@]}"; do set -- $g; fill_grid_cell "$E2E_WID" "$1" "$2" "$3"; done
click_compute "$E2E_WID"
mid=$(wait_window "the matrix dialog" "Matrix Entry")
# Column 1 as the standard inputs have it, but 1.5 in row 2; (2,3) left at 0.000.
matrix=("1 2 1.5" "1 3 0.3")
fill_matrix_cells "$mid"
click_matrix_continue "$mid"
expect_box Information "Valid matrix values are BETWEEN -1 and +1. Please re-enter matrix values"
dismiss_by_key Return
expect_no_more_boxes 0.5
window_shown "Matrix Entry" || fail "the matrix dialog closed after the range box"
# No click: the refused cell has the focus.
focus_window "$mid"
keys ctrl+a
type_text "0.5"
question="Do you want continue with cell (3,2) set to the default value of '0.000'?"
click_matrix_continue "$mid"
expect_box Confirmation "$question"
dismiss_by_click No
expect_no_more_boxes 0.5
window_shown "Matrix Entry" || fail "the matrix dialog closed after No"
window_shown "Results viewer" && fail "a report after No"
focus_window "$mid"
click_matrix_continue "$mid"
expect_box Confirmation "$question"
dismiss_by_click Yes
wait_window "the results window" "Results viewer" > /dev/null
expect_no_more_boxes 0.5
inputs="$E2E_DIR/inputs.txt"
{ echo "field 1 ${fields[0]}"; echo "field 2 ${fields[1]}"
  for g in "${grid[@]}"; do echo "grid $g"; done
  echo "matrix 1 2 0.5"; echo "matrix 1 3 0.3"; } > "$inputs"
compare_report "$inputs"
kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null || true
echo PASS
