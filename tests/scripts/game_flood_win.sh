# A whole game in each profile from a hand-made saved game: load it, find one gold bar, flood
# the rest and win; then back to the opening screen, EXIT and the cyan exit screen.
source "$KARNOLITH_SCRIPTS/harness.bash"
source "$KARNOLITH_SCRIPTS/game_helpers.bash"

for p in v e c; do
  profile $p 8
  use_game flood.tmp
  {
    echo "wait 0.5"
    echo "click left $load"
    echo "wait 1"
    click_square 3 7
    click_square 4 0
    echo "wait 1"
    echo "dump win.pgm"
    echo "key x"
    echo "wait 1"
    echo "key Esc"
    echo "wait 1"
    echo "dump exit.pgm"
    echo "key a"
  } >s.txt
  run 0 --headless --script s.txt --trace trace -- $p
  expect_in trace "beep 800 250"
  [ "$(tail -n 3 trace | tr '\n' ' ')" = "mode 03h mode 03h end " ] ||
    fail "$p: the game did not end through the exit screen"

  case $p in
    v | e) field=14 light=3 ;;
    c) field=2 light=3 ;;
  esac
  read -r x y <<<"$(corner 2 2)"
  expect_pixel win.pgm "$x" "$y" $field "$p: the uncovered square (2, 2)"
  read -r x y <<<"$(corner 3 5)"
  expect_pixel win.pgm $((x + 4)) $((y + 4)) $field "$p: the found gold bar at (3, 5)"
  read -r x y <<<"$(corner 0 7)"
  expect_pixel win.pgm "$x" "$y" $light "$p: the covered square (0, 7)"
  read -r x y <<<"$(corner 2 6)"
  case $p in
    v) expect_pixel win.pgm $((x + 8)) $((y + 8)) 1 "$p: the mine at (2, 6)" ;;
    e) expect_pixel win.pgm $((x + 8)) $((y + 7)) 1 "$p: the mine at (2, 6)" ;;
    c) expect_pixel win.pgm $((x + 4)) $((y + 4)) 0 "$p: the mine at (2, 6)" ;;
  esac

  [ "$(pgm_size exit.pgm)" = "640 400" ] || fail "$p: the exit screen is not the text mode"
  [ "$(tail -c $((640 * 400)) exit.pgm | od -An -tu1 -v | tr -s ' ' '\n' | sort -u | tr -d '\n')" = 3 ] ||
    fail "$p: the exit screen is not cyan everywhere"
done

# The click that wins is held on: the opening screen comes back only once it is let go, so
# the button does not press Save Set-Up, which lies under the pointer's starting place.
profile v 8
use_game flood.tmp
{
  echo "wait 0.5"
  echo "click left $load"
  echo "wait 1"
  click_square 3 7
  click_square 4 0 3
  echo "wait 1"
  echo "dump menu.pgm"
} >s.txt
run 3 --headless --script s.txt --trace trace
expect_in trace "beep 800 250"
[ -e zr.def ] && fail "the held winning click wrote the setup file"
[ "$(pgm_pixel menu.pgm 320 240)" = 2 ] || fail "the opening screen did not come back"
