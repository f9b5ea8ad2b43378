# A tour of one program through its real windows, as a user would: every
# field filled by keyboard and mouse, Compute (with the matrix dialog or the
# open-file dialog and their boxes), the report read from the results memo
# and compared with the report the program's own code gives for the same
# inputs, Save Output, Clear Results, Return to Worksheet, Exit refused and
# confirmed, and a restart with the saved inputs and a second analysis.
#   tour.sh PROGRAM EXECUTABLE    (E2E_EXPECTED_REPORT: the reference printer)
source "$E2E_HERE/e2e_lib.sh"

program="$1"; exe="$2"
folder="$E2E_DIR/$program"
inputs="$E2E_DIR/inputs.txt"; : > "$inputs"
restart_inputs="$E2E_DIR/restart-inputs.txt"; : > "$restart_inputs"
data="$E2E_DIR/data.txt"

# Fields 1.. typed in tab order from field 1.
type_fields() {
  local first=1 k=0 v
  for v in "$@"; do
    k=$((k + 1))
    [ $first -eq 1 ] || keys Tab
    first=0
    type_text "$v"
  done
}
record_fields() { local k=0 v; for v in "$@"; do k=$((k + 1)); echo "field $k $v" >> "$1.tmp"; done; }
note="Tour of $program"

standard_inputs "$program" "$data"
k=0; for v in "${fields[@]}"; do k=$((k + 1)); echo "field $k $v" >> "$inputs"; done
for g in "${grid[@]+"${grid[@]}"}"; do echo "grid $g" >> "$inputs"; done
for m in "${matrix[@]+"${matrix[@]}"}"; do echo "matrix $m" >> "$inputs"; done
if [ -f "$data" ]; then echo "file $data" >> "$inputs"; fi
cp "$inputs" "$restart_inputs"
# One option item away from the start one, clicked on its radio button
# ("group item caption", both from 0 in the order of the program's option
# groups); the inputs name it by its caption. Fennaway's unstandardized test
# locks the prior at standard theory: the click on the calibrated prior that
# follows must not take. At the restart Fennaway takes the standard-theory
# prior with its standardized test.
case "$program" in
  orvandel) options=("0 1 Combined Bayesian / frequentist criteria for dissociations") ;;
  fennaway) options=("0 1 Bayesian UNSTANDARDIZED difference test" "1 0 Calibrated (Recommended)")
            restart_options=("1 1 Standard Theory (Jeffreys prior)") ;;
  delvaine) options=("0 1 One-sided  lower") ;;
  caltharn) options=("0 2 One-sided upper") ;;
  brenmoor) options=("1 2 One-sided upper") ;;
  quistrel) options=("0 1 Standard Theory (Jeffreys prior)") ;;
esac
for o in "${options[@]}"; do echo "option ${o#* * }" >> "$inputs"; done
for o in "${restart_options[@]+"${restart_options[@]}"}"; do echo "option ${o#* * }" >> "$restart_inputs"; done
echo "notes $note" >> "$inputs"

click_options() { local o; for o in "$@"; do set -- $o; click_option "$E2E_WID" "$1" "$2"; done; }
# Enters the grid cells, answers the matrix dialog or the open-file dialog of
# a Compute and waits for the results window.
fill_grid() { local g; for g in "${grid[@]+"${grid[@]}"}"; do set -- $g; fill_grid_cell "$E2E_WID" "$1" "$2" "$3"; done; }
answer_compute() {
  case "$program" in
    delvaine|brenmoor)
      local mid
      mid=$(wait_window "the matrix dialog" "Matrix Entry")
      fill_matrix_cells "$mid"
      click_matrix_continue "$mid" ;;
    caltharn|quistrel)
      local did
      did=$(wait_window "the open-file dialog" "^Open")
      give_path "$did" "$data"
      expect_box Information "was loaded successfully"
      dismiss_by_click OK ;;
  esac
}
results_window() { wait_window "the results window" "Results viewer"; }
# A results window button: save, clear, return.
click_results() {
  focus_window "$1"
  results_spot "$1" "$2"
  click_spot "$1"
}

# --- First run: every field, the notes, Compute.
start_program "$exe" "$folder"
type_fields "${fields[@]}"
fill_grid
click_options "${options[@]}"
# The notes field lies above the panel.
notes_spot; click_spot "$E2E_WID"
type_text "$note"
click_compute "$E2E_WID"
answer_compute
rid=$(results_window)
expect_no_more_boxes 0.5
compare_report "$inputs"
if [ "$program" = fennaway ]; then
  tr -d '\r' < "$E2E_DIR/got.txt" | grep -qx " Option selected: Analysis is to be performed using a prior derived from STANDARD THEORY" ||
    fail "the unstandardized test's report does not name the standard-theory prior"
fi

# Save Output: the file holds the memo's text.
saved="$E2E_DIR/saved-report.txt"
click_results "$rid" save
sid=$(wait_window "the save dialog" "^Save")
give_path "$sid" "$saved"
wait_until "the saved report" test -s "$saved"
diff <(tr -d '\r' < "$saved") <(read_memo) > /dev/null || fail "saved report differs from the memo"

# Clear Results empties the memo; Return to Worksheet shows the worksheet.
click_results "$rid" clear
memo_empty || fail "Clear Results left text"
click_results "$rid" return
wait_until "the worksheet" window_shown "^$program"
wait_until "the results window to go" window_gone "Results viewer"

# Exit refused, then confirmed.
click_exit "$E2E_WID"
expect_box Confirmation "Exit from program?"
dismiss_by_click No
expect_no_more_boxes 0.5
click_exit "$E2E_WID"
expect_box Confirmation "Exit from program?"
dismiss_by_key Return
wait_until "the program to end" program_ended
wait "$E2E_PID" || fail "exit status $?"
[ -s "$(ls "$folder"/*.txt | grep -v boxes.log | head -1)" ] || fail "no saved inputs"

# --- Restart in the same folder: the saved inputs come back; a second analysis.
start_program "$exe" "$folder"
case "$program" in
  orvandel|fennaway) type_fields 70 52 ;;        # six fields are saved; the focus is on field 7
  caltharn|quistrel) type_fields "${fields[@]}" ;;  # nothing is saved
  *) ;;                                            # fields, grid and matrix are saved
esac
click_options "${restart_options[@]+"${restart_options[@]}"}"
if [ "$program" = delvaine ] || [ "$program" = brenmoor ]; then
  click_compute "$E2E_WID"
  mid=$(wait_window "the matrix dialog" "Matrix Entry")
  focus_window "$mid"
  click_matrix_continue "$mid"
else
  click_compute "$E2E_WID"
  answer_compute
fi
rid=$(results_window)
expect_no_more_boxes 0.5
compare_report "$restart_inputs"
kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null || true
echo PASS
