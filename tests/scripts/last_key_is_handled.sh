# A script that ends on a key: the game handles that key whole before the run ends with 3.
source "${KARNOLITH_SCRIPTS:-$(dirname "$0")}/harness.bash" || exit 1

# Play Game, then "s" for Save as the very last event: the save still happens.
script "key p" "wait 1" "key s"
run 3 --headless --script s.txt --seed 7
[ -s zr.tmp ] || fail "the last key of the script (Save) was not handled"

# The same on the opening screen: "s" presses Save Set-Up and writes zr.def.
rm -f zr.tmp zr.def
script "key s"
run 3 --headless --script s.txt
[ "$(wc -c <zr.def)" -eq 32 ] || fail "Save Set-Up as the last key did not write the 32-byte zr.def"

# A key that arrives during the pointer read just before a wait is not lost: here the "x" of
# the opening screen's EXIT reaches the exit screen, which the next key would end.
script "wait 0.0025" "key x"
run 3 --headless --script s.txt --trace trace
expect_trace "mode 12h" "mode 03h" "mode 03h" "end"
