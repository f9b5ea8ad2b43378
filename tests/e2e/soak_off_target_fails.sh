# A soak whose clicks miss the controls fails: with every position shifted
# 30 pixels down (below the buttons of the worksheet, the results window and
# the matrix dialog), a short soak of one program ends with its fault "the
# run reached too little".
#   soak_off_target_fails.sh PROGRAM EXECUTABLE SECONDS SEED
set -uo pipefail
kept=$(mktemp -d "${TMPDIR:-/tmp}/soak-off-target.XXXXXX")
trap 'rm -rf "$kept"' EXIT
status=0
E2E_SHIFT="0 30" SOAK_KEEP="$kept/folder" bash "$E2E_HERE/soak.sh" "$@" > "$kept/out.txt" 2>&1 || status=$?
if [ $status -ne 0 ] && grep -q "FAIL: the run reached too little" "$kept/out.txt"; then
  grep "reached too little" "$kept/out.txt" | tail -1
  echo PASS
  exit 0
fi
tail -n 40 "$kept/out.txt"
echo "FAIL: the soak with its clicks off the controls ended with status $status, not with the fault that it reached too little" >&2
exit 1
