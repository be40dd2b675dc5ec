# --record: only with the window, and a recording that cannot be written stops the launch
# before any window opens (status 2).
source "${KARNOLITH_SCRIPTS:-$(dirname "$0")}/harness.bash" || exit 1

script "key Enter"
run 2 --headless --script s.txt --record game.txt
expect_in stderr "--record"
[ ! -e game.txt ] || fail "a refused --record wrote its file"

run 2 --record=
expect_in stderr "--record"

mkdir folder
run 2 --record folder --data-dir made
expect_in stderr "cannot write the recording folder: Is a directory"
run 2 --record no/such/folder/game.txt
expect_in stderr "cannot write the recording no/such/folder/game.txt: No such file or directory"
