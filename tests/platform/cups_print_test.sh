#!/bin/sh
# Runs the printing test against a private CUPS server whose default queue
# hands each job, unchanged, to a backend that writes it to a file. Skips (77) where CUPS is missing or the test does
# not run as root (the server needs it).
# Usage: cups_print_test.sh <cups_print_tests binary>
set -u
test_binary="$1"
[ -x /usr/sbin/cupsd ] && command -v lpadmin >/dev/null && command -v pdftotext >/dev/null || { echo "CUPS or pdftotext missing"; exit 77; }
[ "$(id -u)" -eq 0 ] || { echo "not root"; exit 77; }

dir=$(mktemp -d /tmp/suite-cups-XXXXXX)
chmod 755 "$dir"
mkdir -p "$dir/root" "$dir/spool" "$dir/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/out" "$dir/bin/backend"
# The server's programs are the system's, plus the file backend.
for entry in /usr/lib/cups/*; do
  [ "$(basename "$entry")" = backend ] || ln -s "$entry" "$dir/bin/"
done
cat > "$dir/bin/backend/suitefile" <<'BACKEND'
#!/bin/sh
# suitefile:<path> - writes the job's data to <path>.
[ $# -eq 0 ] && { echo 'direct suitefile "Unknown" "Suite test file"'; exit 0; }
out="${DEVICE_URI#suitefile:}"
if [ $# -ge 6 ]; then cat "$6" > "$out.part"; else cat > "$out.part"; fi
mv "$out.part" "$out"
BACKEND
chmod 755 "$dir/bin/backend/suitefile"
cat > "$dir/root/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat > "$dir/cups-files.conf" <<CONF
ServerRoot $dir/root
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
FileDevice Yes
Sandboxing Relaxed
ServerBin $dir/bin
CONF
chmod a+rwx "$dir/out" "$dir/tmp" "$dir/log"

/usr/sbin/cupsd -f -c "$dir/root/cupsd.conf" -s "$dir/cups-files.conf" &
cupsd_pid=$!
cleanup() { kill "$cupsd_pid" 2>/dev/null; wait "$cupsd_pid" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT

export CUPS_SERVER="$dir/cups.sock"
tries=0
until lpstat -r >/dev/null 2>&1; do
  tries=$((tries + 1))
  [ $tries -gt 100 ] && { echo "the CUPS server did not start"; cat "$dir/log/error_log"; exit 1; }
  sleep 0.1
done
tries=0
until lpadmin -p SuitePrinter -v "suitefile:$dir/out/job.pdf" -E 2>"$dir/lpadmin.err"; do
  tries=$((tries + 1))
  [ $tries -gt 50 ] && { echo "lpadmin failed"; cat "$dir/lpadmin.err" "$dir/log/error_log"; exit 1; }
  sleep 0.1
done
lpadmin -d SuitePrinter || exit 1

SUITE_CUPS_OUTPUT="$dir/out/job.pdf" "$test_binary"
status=$?
[ $status -eq 0 ] || cat "$dir/log/error_log"
exit $status
