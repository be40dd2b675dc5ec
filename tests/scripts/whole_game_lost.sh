# Whole games lost from the opening screen, by keyboard and by mouse, in each profile. The
# board is as full as the options allow: every square holds a mine except the four of the
# top-left corner, which never do, and the one gold bar, which seed 2 does not put on square
# (0, 2), so uncovering that square loses. A key or a click ends the loss message,
# and the opening screen comes back as it was, its clock stopped.
source "$KARNOLITH_SCRIPTS/harness.bash"
source "$KARNOLITH_SCRIPTS/game_helpers.bash"

for p in v e c; do
  case $p in
    v) play="111 236" rows=20 columns=31 red=4 ;;
    e) play="111 172" rows=20 columns=31 red=4 ;;
    c) play="110 98" rows=15 columns=30 red=0 ;;
  esac
  profile $p $columns
  for input in keyboard mouse; do
    # COLOR, MINES, GOLD BARS, COLUMNS, ROWS
    printf '\r\n 10 \r\n %s \r\n 1 \r\n %s \r\n %s \r\n' $((rows * columns - 5)) $columns $rows >zr.def
    if [ $input = keyboard ]; then
      tail=${p}n start="key Enter" uncover="key Right
key Right
key Enter" dismiss="key q"
    else
      tail=$p start="click left $play" uncover="click left $(centre 0 2)" dismiss="click left 4 4"
    fi
    { echo "wait 0.2"; echo "dump opening.pgm"; echo "$start"; echo "wait 0.5"; echo "$uncover"
      echo "wait 1"; echo "dump loss.pgm"; echo "$dismiss"; echo "wait 1"; echo "dump back.pgm"
      echo "wait 5"; echo "dump later.pgm"; } >s.txt
    run 3 --headless --script s.txt --seed 2 --trace trace -- $tail
    what="$p, $input"
    [ "$(grep -c '^beep 800 250$' trace)" -eq 1 ] || fail "$what: the loss did not beep once"
    expect_pixel loss.pgm $(corner 0 2) $red "$what: the exploded mine at (0, 2)"
    cmp -s opening.pgm back.pgm || fail "$what: the opening screen did not come back as it was"
    cmp -s back.pgm later.pgm || fail "$what: the screen changed on the opening screen (a clock?)"
  done
done
