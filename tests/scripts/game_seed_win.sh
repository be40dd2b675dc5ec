# A new game from a fixed seed, in each profile: a first run saves it to learn where the gold
# bars lie; a second run with the same seed uncovers each of them and wins. (A flood may find
# a gold bar before its own click, so the win can come early: each click gets its dump, and
# one of them shows the won field.)
source "$KARNOLITH_SCRIPTS/harness.bash"
source "$KARNOLITH_SCRIPTS/game_helpers.bash"

rows=14
columns=16
for p in v e c; do
  profile $p $columns
  rm -f zr.tmp
  script "wait 0.5" "key p" "wait 1" "key s" "wait 0.5" "dump board.pgm"
  run 3 --headless --script s.txt --seed 1234 -- $p
  [ -e zr.tmp ] || fail "$p: the new game was not saved"
  {
    echo "wait 0.5"
    echo "key p"
    echo "wait 1"
    for ((column = 0; column < columns; column++)); do
      for ((row = 0; row < rows; row++)); do
        gold=$(saved_value $((8 + 4 * (column * rows + row) + 3)))
        if [ "$gold" = 1 ]; then
          click_square $row $column
          echo "dump step$row-$column.pgm"
        fi
      done
    done
  } >s.txt
  run 3 --headless --script s.txt --seed 1234 --trace trace -- $p
  [ "$(grep -c 'beep 800 250' trace)" = 1 ] || fail "$p: not one beep"
  margin=$([ $p = c ] && echo 1 || echo 2)
  won=$([ $p = c ] && echo 2 || echo 14)
  shown=no
  for dump in step*.pgm; do
    [ "$(pgm_pixel "$dump" $((x0 - margin)) $((y0 - margin)))" = "$won" ] && shown=yes
  done
  [ $shown = yes ] || fail "$p: no dump shows the field of a won game"
  rm -f step*.pgm
done
