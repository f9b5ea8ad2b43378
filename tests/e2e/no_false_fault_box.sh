# Cancelling the open-file dialog at Compute, or choosing a file with a
# missing value, gives its own message and no second box, on the first
# Compute of a run and on later ones (Caltharn and Quistrel).
#   no_false_fault_box.sh CALTHARN QUISTREL
source "$E2E_HERE/e2e_lib.sh"

# A data file with the case's last value missing.
missing="$E2E_DIR/missing.txt"
printf '10 20 30\r\n11 21 31\r\n12 22 32\r\n13 23 33\r\n14 24 34\r\n15\r\n' > "$missing"

# open_dialog: waits for the open-file dialog and gives its window.
open_dialog() { wait_window "the open-file dialog" "^Open"; }

for exe in "$1" "$2"; do
  name=$(basename "$exe")
  start_program "$exe" "$E2E_DIR/$name"
  # Five controls; one covariate.
  type_text "5"; keys Tab; type_text "1"
  for attempt in 1 2; do
    click_compute "$E2E_WID"
    did=$(open_dialog)
    focus_window "$did"
    keys Escape
    if [ "$name" = caltharn ]; then
      expect_box Information "Load data cancelled by user"
    else
      expect_box Information "Loading of data has been cancelled"
    fi
    dismiss_by_key Return
    expect_no_more_boxes
  done
  # A file with a missing value.
  click_compute "$E2E_WID"
  did=$(open_dialog)
  give_path "$did" "$missing"
  expect_box Error "Missing data were detected"
  dismiss_by_click OK
  if [ "$name" = quistrel ]; then
    expect_box Information "Loading of data has been cancelled"
    dismiss_by_key Return
  fi
  expect_no_more_boxes
  kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null || true
done
echo PASS
