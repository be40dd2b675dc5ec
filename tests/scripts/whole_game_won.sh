# Whole games won from the opening screen, by keyboard and by mouse, in each profile: Play
# Game, then the Help move again and again until the last gold bar turns up; a key ends the
# win message and the opening screen comes back as it was, its clock stopped.
source "$KARNOLITH_SCRIPTS/harness.bash"

# hs N: a "text" line of N letters h (the Help key in both modes; the menu ignores it).
hs() { printf 'text %s\n' "$(printf 'h%.0s' $(seq "$1"))"; }

for p in v e c; do
  case $p in
    v) play="111 236" ;;
    e) play="111 172" ;;
    c) play="110 98" ;;
  esac
  for input in keyboard mouse; do
    if [ $input = keyboard ]; then tail=${p}n start="key Enter"; else tail=$p start="click left $play"; fi
    # 14 x 16 squares hold 189 without a mine: that many Help moves find every gold bar.
    { echo "wait 0.2"; echo "dump opening.pgm"; echo "$start"; echo "wait 0.5"; echo "dump game.pgm"
      hs 190; echo "wait 2"; echo "dump back.pgm"; echo "wait 5"; echo "dump later.pgm"; } >s.txt
    run 3 --headless --script s.txt --trace trace -- $tail
    what="$p, $input"
    ! cmp -s opening.pgm game.pgm || fail "$what: Play Game started no game"
    [ "$(grep -c '^beep 800 250$' trace)" -eq 1 ] || fail "$what: the win did not beep once"
    cmp -s opening.pgm back.pgm || fail "$what: the opening screen did not come back as it was"
    cmp -s back.pgm later.pgm || fail "$what: the screen changed on the opening screen (a clock?)"
  done
done
