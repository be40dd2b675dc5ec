# A loss in each profile on a hand-made game with marks: the wrong bomb marks get their
# cross, the question mark on a mine gives way to the bomb, unfound gold shows as buried
# bars and the uncovered mine explodes.
source "$KARNOLITH_SCRIPTS/harness.bash"
source "$KARNOLITH_SCRIPTS/game_helpers.bash"

for p in v e c; do
  profile $p 8
  use_game marked.tmp
  {
    echo "wait 0.5"
    echo "click left $load"
    echo "wait 1"
    click_square 4 6
    echo "wait 1"
    echo "dump loss.pgm"
  } >s.txt
  run 3 --headless --script s.txt --trace trace -- $p
  expect_in trace "beep 800 250"
  case $p in
    v) red=4 mine="8 8" gold="8 8" goldColor=14 ;;
    e) red=4 mine="8 7" gold="8 5" goldColor=14 ;;
    c) red=0 mine="4 4" gold="4 4" goldColor=2 ;;
  esac
  at() {  # at ROW COLUMN "DX DY": a pixel of a square
    local x y
    read -r x y <<<"$(corner "$1" "$2")"
    echo "$((x + ${3% *})) $((y + ${3#* }))"
  }
  expect_pixel loss.pgm $(at 4 6 "0 0") $red "$p: the exploded mine at (4, 6)"
  expect_pixel loss.pgm $(at 0 7 "0 0") $red "$p: the cross on the wrong mark at (0, 7)"
  expect_pixel loss.pgm $(at 1 6 "$mine") $([ $p = c ] && echo 0 || echo 1) "$p: the mine under the question mark at (1, 6)"
  expect_pixel loss.pgm $(at 3 5 "$gold") $goldColor "$p: the buried gold bar at (3, 5)"
  expect_pixel loss.pgm $(at 1 1 "$gold") $goldColor "$p: the buried gold bar under the mark at (1, 1)"
  cmp -s zr.tmp "$games/marked.tmp" || fail "$p: the loss changed the saved game"
done
