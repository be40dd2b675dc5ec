# Dumps at the mode's own size, and a run that is the same every time for the same seed.
source "${KARNOLITH_SCRIPTS:-$(dirname "$0")}/harness.bash" || exit 1

script "wait 1" "dump menu.pgm" "dump menu.png"
run 3 --headless --script s.txt
[ "$(pgm_size menu.pgm)" = "640 480" ] || fail "the VGA dump is not 640 x 480"
[ "$(wc -c <menu.pgm)" -eq $((15 + 640 * 480)) ] || fail "the VGA dump has the wrong length"
[ "$(head -c 8 menu.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "menu.png is not a PNG"

# Play Game, then uncover a square in the middle of the field.
script "click left 110 235" "wait 1" "click left 320 240" "wait 2" "dump board.pgm"
run 3 --headless --script s.txt --seed 5
mv board.pgm seed5.pgm
run 3 --headless --script s.txt --seed 5
cmp -s seed5.pgm board.pgm || fail "two runs with the same seed differ"
run 3 --headless --script s.txt --seed 6
! cmp -s seed5.pgm board.pgm || fail "two seeds gave the same board"

# Without --seed the seed is the seconds since midnight of --clock: repeatable too.
run 3 --headless --script s.txt --clock 08:30:00
mv board.pgm first.pgm
run 3 --headless --script s.txt --clock 08:30:00
cmp -s first.pgm board.pgm || fail "two runs at the same --clock differ"
# ... and it is exactly those seconds: 8 h 30 min is 30600 s, and the default 12:00:00 43200.
run 3 --headless --script s.txt --seed 30600
cmp -s first.pgm board.pgm || fail "--clock 08:30:00 did not seed with 30600"
run 3 --headless --script s.txt
mv board.pgm noon.pgm
run 3 --headless --script s.txt --seed 43200
cmp -s noon.pgm board.pgm || fail "the default clock did not seed with 43200"
