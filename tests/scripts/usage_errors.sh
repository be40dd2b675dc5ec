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

# A script that cannot be read is no empty script: standard input closed, a folder, or open
# for writing only.
script "key Enter"
# (Node's file system, under which the browser's build runs these scripts, cannot tell what its
# standard input is.)
if [ "${KARNOLITH_HOST:-native}" != node ]; then
  run 2 --headless --script - <&-
  expect_in stderr "cannot read the script from standard input: it is closed"
  run 2 --headless --script - <.
  expect_in stderr "cannot read the script from standard input: it is a folder"
  run 2 --headless --script - 0>>s.txt
  expect_in stderr "cannot read the script from standard input: it is open for writing only"
fi
run 2 --headless --script .
expect_in stderr "cannot read the script .: it is a folder"

# A data folder that cannot be used says why.
run 2 --headless --script s.txt --data-dir s.txt
expect_in stderr "cannot use the data folder s.txt: it is a file, not a folder"
ln -s nowhere dangling
run 2 --headless --script s.txt --data-dir dangling/data
expect_in stderr "$work/dangling is a link to nowhere, which does not exist"
