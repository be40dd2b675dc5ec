# Esc is the Boss key with a mouse and the Exit key without; the cyan exit screen ignores
# mouse buttons and ends on a key; the clock counts whole seconds of play.
source "$KARNOLITH_SCRIPTS/harness.bash"
source "$KARNOLITH_SCRIPTS/game_helpers.bash"

profile v 8
# With a mouse, Esc in the game blanks the screen (mode 04h) and ends at once.
use_game flood.tmp
script "wait 0.5" "click left $load" "wait 1" "key Esc" "wait 1" "dump after.pgm"
run 0 --headless --script s.txt --trace trace
expect_trace "mode 12h" "mode 04h" "mode 03h" "end"
[ -e after.pgm ] && fail "the program went on after the Boss key"
cmp -s zr.tmp "$games/flood.tmp" || fail "the Boss key saved the game"

# The Boss button itself, and "b" without a mouse, do the same.
script "wait 0.5" "click left $load" "wait 1" "click left 298 52" "wait 1" "dump after.pgm"
run 0 --headless --script s.txt --trace trace
expect_trace "mode 12h" "mode 04h" "mode 03h" "end"
script "wait 0.5" "key l" "wait 1" "key b" "wait 1" "dump after.pgm"
run 0 --headless --script s.txt --trace trace -- n
expect_trace "mode 12h" "mode 04h" "mode 03h" "end"

# Without a mouse, Esc leaves the game for the opening screen; Esc there is EXIT. The exit
# screen waits through mouse clicks (the run ends only when the script does: status 3)...
script "wait 0.5" "key l" "wait 1" "key Esc" "wait 1" "dump menu.pgm" "key Esc" "wait 1" \
  "dump exit.pgm" "click left 100 100" "wait 1" "click right 10 10" "wait 1" "dump still.pgm"
run 3 --headless --script s.txt --trace trace -- n
[ "$(pgm_size menu.pgm)" = "640 480" ] || fail "Esc without a mouse did not go back to the menu"
[ "$(pgm_size still.pgm)" = "640 400" ] || fail "a mouse click ended the exit screen"
cmp -s exit.pgm still.pgm || fail "the exit screen changed under mouse clicks"
[ "$(tail -c $((640 * 400)) exit.pgm | od -An -tu1 -v | tr -s ' ' '\n' | sort -u | tr -d '\n')" = 3 ] ||
  fail "the exit screen is not cyan everywhere"
# ...and a key ends it with status 0.
script "wait 0.5" "key Esc" "wait 1" "click left 100 100" "wait 1" "key q" "wait 1"
run 0 --headless --script s.txt --trace trace -- n
expect_trace "mode 12h" "mode 03h" "mode 03h" "end"

# The clock: 65.5 s and 65.9 s of play show the same time, 64.5 s another one.
for seconds in 64.5 65.5 65.9; do
  script "wait 0.5" "click left $load" "wait $seconds" "dump t$seconds.pgm"
  run 3 --headless --script s.txt
done
cmp -s t65.5.pgm t65.9.pgm || fail "the clock changed within one second"
cmp -s t64.5.pgm t65.5.pgm && fail "the clock did not move on a second"
# Only the Time value changed: the rest of the screen is the same.
cmp -l t64.5.pgm t65.5.pgm | awk -v header=15 '{ at = $1 - 1 - header; x = at % 640; y = int(at / 640);
  if (x < 552 || x > 599 || y < 32 || y > 47) { print "pixel " x ", " y; exit 1 } }' ||
  fail "the clock tick drew outside the Time value"
