# After a grid warning (SD 0 at Continue), the first click on another cell
# makes it current and the digits typed next go there, not into row 1's Mean
# (Delvaine).
#   grid_click_after_warning.sh DELVAINE
source "$E2E_HERE/e2e_lib.sh"

start_program "$1"
type_text "1"; keys Tab; type_text "20"
fill_grid_cell "$E2E_WID" 2 0 "100"
fill_grid_cell "$E2E_WID" 3 0 "0"
fill_grid_cell "$E2E_WID" 4 0 "80"
fill_grid_cell "$E2E_WID" 2 1 "50"
fill_grid_cell "$E2E_WID" 3 1 "10"
# Score of row 2 left empty.
click_compute "$E2E_WID"
expect_box Warning "Standard deviations must have a positive value."
dismiss_by_key Return
# One click (the window system gives the focus back as it likes: no focus
# request here, as a user would just click) on the empty Score cell of row 2, then the digits.
click_grid_cell "$E2E_WID" 4 1
type_text "45"
# Then the SD of row 1 mended, clicked once.
click_grid_cell "$E2E_WID" 3 0
clear_cell_text
type_text "15"
click_compute "$E2E_WID"
# The matrix dialog: its one correlation, then Continue.
mid=$(wait_window "the matrix dialog" "Matrix Entry")
focus_window "$mid"
click_matrix_cell "$mid" 1 2
keys ctrl+a
type_text "0.5"
click_matrix_continue "$mid"
wait_window "the results window" "Results viewer" > /dev/null
expect_no_more_boxes 0.5
file=$(cd "$E2E_FOLDER" && ls *.txt 2>/dev/null | grep -v boxes | head -1 || true)
[ -n "$file" ] || fail "no saved inputs"
# Lines: covariates, N, then Name, Mean, SD, Score of each row.
[ "$(saved_line "$file" 4)" = "100" ] || fail "row 1 Mean is '$(saved_line "$file" 4)'"
[ "$(saved_line "$file" 5)" = "15" ] || fail "row 1 SD is '$(saved_line "$file" 5)'"
[ "$(saved_line "$file" 10)" = "45" ] || fail "row 2 Score is '$(saved_line "$file" 10)'"
echo PASS
