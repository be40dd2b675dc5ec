# Save, load and save again give the same file, in every profile, with and without the
# mouse; the largest game keeps its 2487 lines. (Each script ends with a dump: once the
# script is over, the game's own pointer reads would end the run before a last key's
# action is done.)
source "$KARNOLITH_SCRIPTS/harness.bash"
source "$KARNOLITH_SCRIPTS/game_helpers.bash"

for p in v e c; do
  profile $p 8
  # With the mouse: Load Previous Game, "s" saves (the pointer goes to Save), Exit, then the
  # same once more from the opening screen.
  use_game marked.tmp
  script "wait 0.5" "click left $load" "wait 1" "key s" "wait 0.5" "key e" "wait 1" \
    "click left $load" "wait 1" "key S" "wait 0.5" "key E" "wait 1" "dump end.pgm"
  run 3 --headless --script s.txt -- $p
  cmp -s zr.tmp "$games/marked.tmp" || fail "$p: saving a loaded game changed it (mouse)"
  [ -s stderr ] && fail "$p: a message on standard error"

  # Without the mouse: "l" loads from the opening screen, "s" saves in the game.
  use_game marked.tmp
  script "wait 0.5" "key l" "wait 1" "key s" "wait 0.5" "key Esc" "wait 1" "key l" "wait 1" "key s" \
    "wait 0.5" "dump end.pgm"
  run 3 --headless --script s.txt -- $p n
  cmp -s zr.tmp "$games/marked.tmp" || fail "$p: saving a loaded game changed it (keyboard)"
done

# Play on, then save: the file holds the game as it stands now.
profile v 8
use_game flood.tmp
{
  echo "wait 0.5"
  echo "click left $load"
  echo "wait 1"
  click_square 3 7
  echo "key s"
  echo "wait 0.5"
  echo "dump end.pgm"
} >s.txt
run 3 --headless --script s.txt
[ "$(sed -n 7p zr.tmp)" = $' 1 \r' ] || fail "the gold found is not saved as 1"
state_line=$((8 + 4 * (7 * 5 + 3) + 1))
[ "$(sed -n ${state_line}p zr.tmp)" = $' 1 \r' ] || fail "square (3, 7) is not saved uncovered"

use_game big_20x31.tmp
profile v 31
script "wait 0.5" "click left $load" "wait 1" "key s" "wait 0.5" "dump end.pgm"
run 3 --headless --script s.txt
[ "$(wc -l <zr.tmp)" -eq 2487 ] || fail "a 20 x 31 game is not 2487 lines"
cmp -s zr.tmp "$games/big_20x31.tmp" || fail "saving the loaded 20 x 31 game changed it"
