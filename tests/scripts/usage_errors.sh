# Usage errors: status 2, a message on standard error, and the game never starts.
source "${KARNOLITH_SCRIPTS:-$(dirname "$0")}/harness.bash" || exit 1

script "key Enter"
run 2 --headless --script s.txt --bogus --trace trace
expect_in stderr "--bogus"
[ ! -e trace ] || fail "a usage error started the game"

run 2 --headless
expect_in stderr "--script"
run 2 --headless --script no-such-script.txt
expect_in stderr "no-such-script.txt"
run 2 --headless --script s.txt --seed
expect_in stderr "--seed"
run 2 --headless --script s.txt --clock 25:00:00
expect_in stderr "clock"

script "key Enter" "# fine so far" "key Sideways"
run 2 --headless --script s.txt --trace trace --data-dir made
expect_in stderr "line 3"
[ ! -e trace ] && [ ! -e made ] || fail "a malformed script started the game"
