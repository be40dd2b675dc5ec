# A "zr.def" of fewer than six lines: the setup file cannot be read, error 62.
source "${KARNOLITH_SCRIPTS:-$(dirname "$0")}/harness.bash" || exit 1

printf 'carried line\r\n 10 \r\n 35 \r\n' >zr.def
script "key Enter"
run 1 --headless --script s.txt --trace trace
expect_in stderr "zr.def"
expect_in stderr "62"
[ "$(tail -n 1 trace)" = end ] || fail "end is not the last trace line"

# The same file in the data folder is read from there.
mkdir games && mv zr.def games/
run 1 --headless --script s.txt --data-dir games
expect_in stderr "zr.def"
