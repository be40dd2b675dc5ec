# The mouse menu in each profile: letters put the pointer on their button, the arrows steer it
# up to the screen's margins, clicks and Enter press the button under it, Esc leaves.
source "$KARNOLITH_SCRIPTS/harness.bash"

# setup_line N: line N of zr.def without its blanks.
setup_line() { sed -n "${1}p" zr.def | tr -d ' \r'; }
# options: COLOR MINES GOLD COLUMNS ROWS as Save Set-Up wrote them.
options() { echo $(setup_line 2) $(setup_line 3) $(setup_line 4) $(setup_line 5) $(setup_line 6); }
# settle: the last script event, half a second on, so the menu finishes what the keys
# before it started (the run ends soon after the last event once nothing changes).
settle() { printf '%s\n' "wait 0.5" "dump settled.pgm"; }
# keys KEY COUNT: COUNT lines "key KEY".
keys() { for ((i = 0; i < $2; i++)); do echo "key $1"; done; }

for p in v e c; do
  # the middle of ROWS up and of MINES down in driver coordinates; the right margin; the
  # pointer's step
  case $p in
    v) rows_up="520 190" mines_down="520 304" margin=619 step=18 ;;
    e) rows_up="520 138" mines_down="520 236" margin=619 step=18 ;;
    c) rows_up="529 76" mines_down="529 154" margin=628 step=9 ;;
  esac
  y=${rows_up#* }

  # "g" puts the pointer on GOLD BARS up, Enter presses it; clicks press what they are on.
  rm -f zr.def
  script "wait 0.2" "key g" "key Enter" "wait 0.2" "click left $rows_up" "wait 0.3" \
    "click right $mines_down" "wait 0.3" "key s" "wait 0.5" "dump settled.pgm"
  run 3 --headless --script s.txt -- $p
  [ "$(options)" = "10 34 11 16 15" ] || fail "$p: g, Enter and two clicks gave $(options)"

  # Past the margin the right arrow does nothing: from there five steps left reach ROWS up
  # (CGA: nine), from the margin itself the pointer first moves on and then falls short.
  lefts=$([ $p = c ] && echo 9 || echo 5)
  rm -f zr.def
  { echo "wait 0.2"; echo "move $((margin + 1)) $y"; echo "key Right"; keys Left $lefts
    echo "key Enter"; echo "key s"; settle; } >s.txt
  run 3 --headless --script s.txt -- $p
  [ "$(setup_line 6)" = 15 ] || fail "$p: the right arrow moved the pointer past x $margin"
  rm -f zr.def
  { echo "wait 0.2"; echo "move $margin $y"; echo "key Right"; keys Left $lefts
    echo "key Enter"; echo "key s"; settle; } >s.txt
  run 3 --headless --script s.txt -- $p
  [ "$(setup_line 6)" = 14 ] || fail "$p: the right arrow did not move the pointer from x $margin"

  # Esc presses EXIT: the cyan exit screen waits for a key, then the program ends.
  script "wait 0.2" "key Esc" "wait 0.5" "dump exit.pgm"
  run 3 --headless --script s.txt -- $p
  [ "$(pgm_size exit.pgm)" = "640 400" ] || fail "$p: Esc did not lead to the text screen"
  [ "$(tail -c +16 exit.pgm | tr -d '\003' | wc -c)" -eq 0 ] || fail "$p: the exit screen is not all cyan"
  script "wait 0.2" "key Esc" "wait 0.5" "key q"
  run 0 --headless --script s.txt -- $p
done
