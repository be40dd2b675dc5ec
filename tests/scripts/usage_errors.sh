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

# An unknown option is a usage error wherever it stands, and is quoted as it was written.
run 2 --version --bogus
expect_in stderr "unrecognized option '--bogus'"
[ ! -s stdout ] || fail "--version --bogus printed the version"
run 2 --=5
expect_in stderr "unrecognized option '--=5'"

# A message quotes at most the first 40 characters of an argument. (Node's file system opens
# names the system would find too long, so there only the words themselves are tried.)
long=$(printf '9%.0s' $(seq 100000))
cases=("--seed $long" "--headless --script $long" "--$long")
[ "${KARNOLITH_HOST:-native}" = node ] ||
  cases+=("--headless --script s.txt --trace $long" "--headless --script s.txt --data-dir $long")
for words in "${cases[@]}"; do
  status=0
  # shellcheck disable=SC2086
  "$program" $words >stdout 2>stderr || status=$?
  [ "$status" -eq 2 ] || fail "karnolith ${words:0:30}... exited $status, expected 2"
  [ "$(wc -l <stderr)" -eq 2 ] && [ "$(head -1 stderr | wc -c)" -lt 160 ] ||
    fail "karnolith ${words:0:30}... gave a message of $(head -1 stderr | wc -c) characters"
  expect_in stderr "9999999999999999999999999999999999999..."
done
