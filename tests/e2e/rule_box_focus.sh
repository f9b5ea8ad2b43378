# After the Error box of the covariate rule (more covariates than the sample
# size allows), the field the rule names has the focus: the keys typed next
# mend it, and the next Compute gives the report of the mended inputs.
# Delvaine names the covariate field (field 1), Brenmoor under its calibrated
# prior the sample size (field 2), so the focus is not simply where it was
# before Compute nor on the first field.
#   rule_box_focus.sh DELVAINE BRENMOOR    (E2E_EXPECTED_REPORT: the reference printer)
source "$E2E_HERE/e2e_lib.sh"

# Per program: the covariates and sample size typed, the box's text, the keys
# that mend the named field, the mended covariates and sample size, and the
# cells for the covariates beyond the standard inputs' grid and matrix.
case_inputs() {
  extra_grid=(); extra_matrix=()
  case "$1" in
    delvaine)
      typed=(4 5)
      message="With a control sample size of  5, the maximum number of covariates is  3"
      mend="1"; mended=(1 5) ;;
    brenmoor)
      typed=(2 5)
      message="For this problem and using the prior you have selected, with a control sample size of  5, the maximum number of covariates is  1"
      mend="20"; mended=(2 20)
      extra_grid=("2 3 30" "3 3 6" "4 3 25")
      extra_matrix=("1 4 0.2" "2 4 0.1" "3 4 0.3") ;;
  esac
}

matrix_or_box() { window_shown "Matrix Entry" || box_appeared; }

for exe in "$1" "$2"; do
  program=$(basename "$exe")
  standard_inputs "$program"
  case_inputs "$program"
  grid+=("${extra_grid[@]+"${extra_grid[@]}"}")
  matrix+=("${extra_matrix[@]+"${extra_matrix[@]}"}")
  start_program "$exe" "$E2E_DIR/$program"
  # The covariate field has the focus at start.
  type_text "${typed[0]}"; keys Tab; type_text "${typed[1]}"
  for g in "${grid[@]}"; do set -- $g; fill_grid_cell "$E2E_WID" "$1" "$2" "$3"; done
  click_compute "$E2E_WID"
  expect_box Error "$message"
  dismiss_by_key Return
  expect_no_more_boxes 0.5
  # No click: the keys go to the field that has the focus after the box
  # (its cursor at the end of its text).
  focus_window "$E2E_WID"
  keys BackSpace
  type_text "$mend"
  click_compute "$E2E_WID"
  wait_until "the matrix dialog" matrix_or_box
  [ "$(shown_count)" -eq "$E2E_BOXES_SEEN" ] || { next_box; fail "the keys did not mend the field: box $BOX_KIND: $BOX_TEXT"; }
  mid=$(newest_window "Matrix Entry")
  fill_matrix_cells "$mid"
  click_matrix_continue "$mid"
  wait_window "the results window" "Results viewer" > /dev/null
  expect_no_more_boxes 0.5
  inputs="$E2E_DIR/$program-inputs.txt"
  { echo "field 1 ${mended[0]}"; echo "field 2 ${mended[1]}"
    for g in "${grid[@]}"; do echo "grid $g"; done
    for m in "${matrix[@]}"; do echo "matrix $m"; done; } > "$inputs"
  compare_report "$inputs"
  # The saved inputs begin with the covariates and the sample size.
  file=$(cd "$E2E_FOLDER" && ls *.txt 2>/dev/null | grep -v -e boxes -e stdout -e stderr | head -1 || true)
  [ -n "$file" ] || fail "no saved inputs"
  [ "$(saved_line "$file" 1)" = "${mended[0]}" ] || fail "saved covariates '$(saved_line "$file" 1)'"
  [ "$(saved_line "$file" 2)" = "${mended[1]}" ] || fail "saved sample size '$(saved_line "$file" 2)'"
  kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null || true
done
echo PASS
