# TERM, INT and HUP end a headless run as they end any Unix program, after its clean-up: the
# launch mode restored, "end" traced, then the process ended by the signal (status 128 + its
# number); a dump or a trace blocked on a FIFO that nobody reads is interrupted too.
source "${KARNOLITH_SCRIPTS:-$(dirname "$0")}/harness.bash" || exit 1
# (Node has no signals to catch, nor FIFOs to block on.)
[ "${KARNOLITH_HOST:-native}" = node ] && { echo "skipped: not under node"; exit 0; }

# Each run is killed if it is still there ten seconds after the signal.
mkfifo nobody-reads.pgm nobody-reads.txt
script "wait 0.5" "dump nobody-reads.pgm" "key F12"
for case in "TERM 143" "INT 130" "HUP 129"; do
  read -r signal expected <<<"$case"
  rm -f trace
  status=0
  timeout -s "$signal" -k 10 --preserve-status 1 env --default-signal "$program" --headless \
    --script s.txt --trace trace >stdout 2>stderr || status=$?
  [ "$status" -eq "$expected" ] || fail "SIG$signal to a blocked dump: status $status, expected $expected"
  expect_trace "mode 12h" "mode 03h" "end"
  expect_in stderr "cannot write nobody-reads.pgm: a signal ends the program"
done

# The trace itself blocked at its opening.
script "wait 0.5" "key F12"
status=0
timeout -k 10 --preserve-status 1 "$program" --headless --script s.txt --trace nobody-reads.txt \
  >stdout 2>stderr || status=$?
[ "$status" -eq 143 ] || fail "a trace blocked on a FIFO, sent TERM: status $status, expected 143"
expect_in stderr "cannot write the trace nobody-reads.txt: a signal ends the program"

# A run that is not stopped ends as before.
run 0 --headless --script s.txt --trace trace
expect_trace "mode 12h" "mode 03h" "end"
