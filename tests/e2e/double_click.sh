# One press is one request, in real windows: a double-click (two X clicks 30
# ms apart) on Compute, on the matrix dialog's Continue or in the open-file
# dialog (with a double Return), a click on Compute then Return twice, a
# double-click on Return to Worksheet, Save Output and the print items. Each
# gives one report, one dialog or one box, and no queued second press starts
# anything in the window shown meanwhile.
#   double_click.sh PROGRAM EXECUTABLE
source "$E2E_HERE/e2e_lib.sh"

program="$1"; exe="$2"
data="$E2E_DIR/data.txt"
# No printer: a print item ends in its error box.
export CUPS_SERVER="$E2E_DIR/no-cups.sock"

standard_inputs "$program" "$data"

double_click_at() { xdotool mousemove --window "$1" "$2" "$3" click --repeat 2 --delay 30 1; }
double_click_compute() {
  focus_window "$1"
  button_spot compute
  double_click_at "$1" "$SX" "$SY"
}
# The visible windows of the program whose name matches, counted.
windows_named() { xdotool search --all --onlyvisible --pid "$E2E_PID" --name "$1" 2>/dev/null | wc -l; }
# After a settle time: exactly N reports in the memo, the results window
# shown and the worksheet not (no queued press took the user back).
expect_reports() {
  expect_no_more_boxes 1.5
  window_shown "Results viewer" || fail "the results window is not shown"
  window_gone "^$E2E_PROGRAM.*:" || fail "the worksheet is shown again"
  local got
  got=$(read_memo | grep -c '^ INPUTS:' || true)
  [ "$got" -eq "$1" ] || fail "$got reports in the memo, expected $1"
}
results_button() {
  focus_window "$1"
  results_spot "$1" "$2"
  double_click_at "$1" "$SX" "$SY"
}

start_program "$exe"
k=0
for v in "${fields[@]}"; do
  k=$((k + 1)); [ $k -eq 1 ] || keys Tab
  type_text "$v"
done
for g in "${grid[@]+"${grid[@]}"}"; do set -- $g; fill_grid_cell "$E2E_WID" "$1" "$2" "$3"; done

# --- Compute double-clicked (the matrix programs: Continue in the matrix dialog).
case "$program" in
  orvandel|fennaway) double_click_compute "$E2E_WID" ;;
  delvaine|brenmoor)
    double_click_compute "$E2E_WID"
    mid=$(wait_window "the matrix dialog" "Matrix Entry")
    fill_matrix_cells "$mid"
    [ "$(windows_named "Matrix Entry")" -eq 1 ] || fail "more than one matrix dialog"
    matrix_spot continue; double_click_at "$mid" "$SX" "$SY" ;;
  caltharn|quistrel)
    double_click_compute "$E2E_WID"
    did=$(wait_window "the open-file dialog" "^Open")
    [ "$(windows_named "^Open")" -eq 1 ] || fail "more than one open-file dialog"
    type_path "$did" "$data"
    xdotool key --delay 30 Return Return
    expect_box Information "was loaded successfully"
    # The second Return may have answered the box already.
    sleep 0.5
    box_closed || dismiss_by_click OK ;;
esac
rid=$(wait_window "the results window" "Results viewer")
window_gone "Matrix Entry" || fail "a matrix dialog is open after the report"
window_gone "^Open" || fail "an open-file dialog is open after the report"
expect_reports 1

# --- Save Output double-clicked: one save dialog, one file.
saved="$E2E_DIR/saved-report.txt"
results_button "$rid" save
sid=$(wait_window "the save dialog" "^Save")
sleep 1
[ "$(windows_named "^Save")" -eq 1 ] || fail "more than one save dialog"
give_path "$sid" "$saved"
wait_until "the saved report" test -s "$saved"
expect_no_more_boxes 1.5
window_gone "^Save" || fail "a second save dialog opened"
diff <(tr -d '\r' < "$saved") <(read_memo) > /dev/null || fail "saved report differs from the memo"

# --- The print items double-clicked: one print request, one box (no printer).
# The menu drops below its title (a window of the program's class, without a
# name).
class_windows() { xdotool search --onlyvisible --class "^$E2E_PROGRAM\$" 2>/dev/null | wc -l; }
menu_open() { [ "$(class_windows)" -gt "$E2E_CLOSED_MENU" ]; }
for item in print_all print_selection; do
  focus_window "$rid"
  E2E_CLOSED_MENU=$(class_windows)
  results_spot "$rid" menu; click_spot "$rid"
  wait_until "the print menu" menu_open
  results_spot "$rid" "$item"; double_click_at "$rid" "$SX" "$SY"
  expect_box Error "printer"
  dismiss_by_key Return
  expect_no_more_boxes 1.5
done
# --- Return to Worksheet double-clicked: the worksheet, and nothing started there.
results_button "$rid" return
wait_until "the worksheet" window_shown "^$E2E_PROGRAM.*:"
expect_no_more_boxes 1.5
window_gone "Results viewer" || fail "the results window is still shown"
window_gone "Matrix Entry" || fail "a matrix dialog opened"
window_gone "^Open" || fail "an open-file dialog opened"

# --- Compute clicked, then Return twice at once (Orvandel, Fennaway).
if [ "$program" = orvandel ] || [ "$program" = fennaway ]; then
  E2E_WID=$(newest_window "^$E2E_PROGRAM.*:")
  click_compute "$E2E_WID"
  xdotool key --delay 30 Return Return
  rid=$(wait_window "the results window" "Results viewer")
  expect_reports 2
fi

kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null || true
echo PASS
