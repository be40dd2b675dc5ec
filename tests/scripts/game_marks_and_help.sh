# Marks cycle by right clicks and by Space without a mouse; Help with the right button
# uncovers the square it finds; Help with nothing safe left acts on the current square.
source "$KARNOLITH_SCRIPTS/harness.bash"
source "$KARNOLITH_SCRIPTS/game_helpers.bash"

right_click() {  # right_click ROW COLUMN, held one second: still one step
  printf '%s\n' "move $(centre "$1" "$2")" "press right" "wait 1" "release right" "wait 0.4"
}

for p in v e c; do
  profile $p 8
  for clicks in 1 2 3; do
    use_game flood.tmp
    {
      echo "wait 0.5"
      echo "click left $load"
      echo "wait 1"
      for _ in $(seq $clicks); do right_click 2 2; done
      right_click 0 0  # uncovered: no mark
      echo "key s"
      echo "wait 0.5"
      echo "dump end.pgm"
    } >s.txt
    run 3 --headless --script s.txt -- $p
    want=(x 2 3 0)
    [ "$(saved_state 2 2 5)" = "${want[$clicks]}" ] ||
      fail "$p: $clicks right clicks left state $(saved_state 2 2 5), not ${want[$clicks]}"
    [ "$(saved_state 0 0 5)" = 1 ] || fail "$p: the uncovered square took a mark"
  done

  # Without a mouse: Space marks the square under the cursor, Return uncovers.
  use_game flood.tmp
  script "wait 0.5" "key l" "wait 1" "key Right" "key Down" "key Space" "key Space" \
    "key Down" "key Space" "key End" "key Up" "key Enter" "key s" "wait 0.5" "dump end.pgm"
  run 3 --headless --script s.txt -- $p n
  [ "$(saved_state 1 1 5)" = 3 ] || fail "$p: two Spaces did not give the question mark"
  [ "$(saved_state 2 1 5)" = 2 ] || fail "$p: one Space did not give the bomb mark"
  [ "$(saved_state 3 7 5)" = 1 ] || fail "$p: Return did not uncover (3, 7)"

  # Help with the right button: the first covered safe square, (1, 0), is uncovered and its
  # flood finds two gold bars.
  use_game flood.tmp
  help_x=$([ $p = c ] && echo 371 || echo 352)
  help_y=$([ $p = v ] && echo 52 || { [ $p = e ] && echo 36 || echo 26; })
  script "wait 0.5" "click left $load" "wait 1" "click right $help_x $help_y" "wait 0.5" \
    "key s" "wait 0.5" "dump end.pgm"
  run 3 --headless --script s.txt -- $p
  [ "$(saved_state 1 0 5)" = 1 ] || fail "$p: Help with the right button did not uncover (1, 0)"
  [ "$(saved_value 7)" = 2 ] || fail "$p: Help's flood did not find two gold bars"

  # Nothing safe left to find: Help acts on the square last clicked, here the mine at (0, 3)
  # after three right clicks took its mark off again.
  profile $p 4
  use_game all_marked.tmp
  {
    echo "wait 0.5"
    echo "click left $load"
    echo "wait 1"
    for _ in 1 2 3; do right_click 0 3; done
    echo "click left $help_x $help_y"
    echo "wait 1"
    echo "dump end.pgm"
  } >s.txt
  run 3 --headless --script s.txt --trace trace -- $p
  expect_in trace "beep 800 250"
done
