# Files that are not what the programs write themselves, through the real
# windows and dialogs:
# - Save Output to a named pipe gives an error box naming it, leaves the pipe
#   a pipe, and the report can then be saved to a regular file;
# - a raw data file that starts with a UTF-8 byte-order mark (as spreadsheet
#   exports write it) loads through the open-file dialog and gives the report
#   of the same file without the mark.
#   files_from_other_tools.sh ORVANDEL CALTHARN
source "$E2E_HERE/e2e_lib.sh"

type_fields() {
  local first=1 v
  for v in "$@"; do
    [ $first -eq 1 ] || keys Tab
    first=0
    type_text "$v"
  done
}
save_as() {  # save_as RESULTS-WID PATH: Save Output, the path given to the dialog
  focus_window "$1"; results_spot "$1" save; click_spot "$1"
  give_path "$(wait_window "the save dialog" "^Save")" "$2"
}

# --- Save Output to a named pipe.
start_program "$1" "$E2E_DIR/orvandel"
standard_inputs orvandel ""
type_fields "${fields[@]}"
click_compute "$E2E_WID"
rid=$(wait_window "the results window" "Results viewer")
expect_no_more_boxes 0.5
pipe="$E2E_DIR/pipe"
mkfifo "$pipe"
save_as "$rid" "$pipe"
expect_box Error "Cannot replace file \"$pipe\": it is not a regular file (a pipe, a device or a socket)."
dismiss_by_click OK
expect_no_more_boxes 0.5
[ -p "$pipe" ] || fail "the pipe was replaced"
[ -z "$(ls "$E2E_DIR" | grep -v -x -e orvandel -e pipe -e xdg)" ] || fail "a file was left beside the pipe: $(ls "$E2E_DIR")"
# Nothing lost: the same report saves to a regular file.
saved="$E2E_DIR/saved-report.txt"
save_as "$rid" "$saved"
wait_until "the saved report" test -s "$saved"
diff <(tr -d '\r' < "$saved") <(read_memo) > /dev/null || fail "saved report differs from the memo"
kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null || true

# --- A raw data file with a byte-order mark.
plain="$E2E_DIR/plain.txt" marked="$E2E_DIR/marked.txt"
standard_inputs caltharn "$plain"
{ printf '\357\273\277'; cat "$plain"; } > "$marked"
start_program "$2" "$E2E_DIR/caltharn"
type_fields "${fields[@]}"
click_compute "$E2E_WID"
give_path "$(wait_window "the open-file dialog" "^Open")" "$marked"
expect_box Information "was loaded successfully"
dismiss_by_click OK
wait_window "the results window" "Results viewer" > /dev/null
expect_no_more_boxes 0.5
# The report of the plain file, its file name aside.
inputs="$E2E_DIR/inputs.txt"
{ k=0; for v in "${fields[@]}"; do k=$((k + 1)); echo "field $k $v"; done; echo "file $plain"; } > "$inputs"
"$E2E_EXPECTED_REPORT" caltharn "$inputs" > "$E2E_DIR/want.txt" 2> "$E2E_DIR/expected.err" ||
  { cat "$E2E_DIR/expected.err" >&2; fail "no reference report"; }
read_memo | sed "s|$marked|$plain|" > "$E2E_DIR/got.txt"
trim() { sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$1"; }
diff <(trim "$E2E_DIR/want.txt") <(trim "$E2E_DIR/got.txt") > "$E2E_DIR/diff.txt" ||
  { head -40 "$E2E_DIR/diff.txt" >&2; fail "the report of the marked file differs from that of the plain one"; }
grep -q "$marked" <(read_memo) || fail "the report does not name the marked file"
kill "$E2E_PID"; wait "$E2E_PID" 2>/dev/null || true
echo PASS
