# A write error on standard output or on the trace is reported, and the status is 1, as GNU
# programs do; the game itself runs as always.
source "${KARNOLITH_SCRIPTS:-$(dirname "$0")}/harness.bash" || exit 1
[ -w /dev/full ] || { echo "skipped: no /dev/full"; exit 0; }

for option in --help --version; do
  status=0
  "$program" "$option" >/dev/full 2>stderr || status=$?
  [ "$status" -eq 1 ] || fail "karnolith $option >/dev/full exited $status, expected 1"
  expect_in stderr "karnolith: write error: No space left on device"
done

script "wait 0.5" "key F12"
run 1 --headless --script s.txt --trace /dev/full
expect_in stderr "cannot write the trace /dev/full: No space left on device"
run 0 --headless --script s.txt --trace trace
expect_trace "mode 12h" "mode 03h" "end"
