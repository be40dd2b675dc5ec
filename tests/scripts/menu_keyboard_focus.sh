# The keyboard menu in each profile: the focus ring walks the buttons by the arrow keys, the
# option letters only move it, and Enter then presses the focused button.
source "$KARNOLITH_SCRIPTS/harness.bash"
source "$KARNOLITH_SCRIPTS/game_helpers.bash"

# focused FILE X1 Y1 WHAT: the focus ring (attribute 0) lies just outside the button's corner.
focused() { expect_pixel "$1" $(($2 - 1)) $(($3 - 1)) 0 "$4: the focus ring of the button at ($2, $3)"; }
# not_focused FILE X1 Y1 WHAT
not_focused() {
  [ "$(pgm_pixel "$1" $(($2 - 1)) $(($3 - 1)))" != 0 ] || fail "$4: the button at ($2, $3) has the focus ring"
}
# setup_line N: line N of zr.def without its blanks.
setup_line() { sed -n "${1}p" zr.def | tr -d ' \r'; }

for p in v e c; do
  # x1 y1 of Play Game, Save Set-Up, EXIT, and of the up buttons of the four or five rows
  case $p in
    v) play="33 191" save="209 191" exit="33 419" column=509 ups="182 230 278 326 374" downs="200 248 296 344 392" ;;
    e) play="33 139" save="209 139" exit="33 306" column=509 ups="133 175 217 259 301" downs="147 189 231 273 315" ;;
    c) play="16 80" save="104 80" exit="16 175" column=254 ups="71 103 135 167" downs="84 116 148 180" ;;
  esac
  read -r -a up <<<"$ups"
  read -r -a down <<<"$downs"

  # Right from Play Game to Save Set-Up, right again to ROWS up, then down five times.
  script "wait 0.2" "dump start.pgm" "key Right" "wait 0.1" "dump save.pgm" "key Right" "wait 0.1" \
    "dump rows_up.pgm" "key Down" "key Down" "key Down" "key Down" "key Down" "wait 0.1" "dump mines_down.pgm"
  run 3 --headless --script s.txt -- "${p}n"
  focused start.pgm $play "$p: at the start"
  focused save.pgm $save "$p: right from Play Game"
  not_focused save.pgm $play "$p: right from Play Game"
  focused rows_up.pgm $column ${up[0]} "$p: right from Save Set-Up"
  focused mines_down.pgm $column ${down[2]} "$p: five times down from ROWS up"
  not_focused mines_down.pgm $column ${up[0]} "$p: five times down from ROWS up"

  # Down twice to EXIT, right to GOLD BARS down, down (COLOR up; in CGA it stays), left.
  script "wait 0.2" "key Down" "key Down" "wait 0.1" "dump exit.pgm" "key Right" "wait 0.1" \
    "dump gold_down.pgm" "key Down" "wait 0.1" "dump below.pgm" "key Left" "wait 0.1" "dump left.pgm"
  run 3 --headless --script s.txt -- "${p}n"
  focused exit.pgm $exit "$p: down twice from Play Game"
  focused gold_down.pgm $column ${down[3]} "$p: right from EXIT"
  if [ $p = c ]; then
    focused below.pgm $column ${down[3]} "$p: down from GOLD BARS down stays"
  else
    focused below.pgm $column ${up[4]} "$p: down from GOLD BARS down"
    focused left.pgm $exit "$p: left from COLOR up"
  fi

  # "r" takes the focus to ROWS up and changes nothing; Enter then raises ROWS.
  rm -f zr.def
  script "wait 0.2" "key r" "wait 0.1" "dump r.pgm" "key s"
  run 3 --headless --script s.txt -- "${p}n"
  focused r.pgm $column ${up[0]} "$p: after r"
  [ "$(setup_line 6)" = 14 ] || fail "$p: r alone changed ROWS to $(setup_line 6)"
  rm -f zr.def
  script "wait 0.2" "key R" "key Enter" "key s"
  run 3 --headless --script s.txt -- "${p}n"
  [ "$(setup_line 6)" = 15 ] || fail "$p: R and Enter gave ROWS $(setup_line 6), not 15"
done
