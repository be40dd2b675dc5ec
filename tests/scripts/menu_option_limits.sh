# The option buttons keep their limits and the free-square rule, in each profile, through the
# keyboard menu; Save Set-Up then shows what they left.
source "$KARNOLITH_SCRIPTS/harness.bash"

setup_line() { sed -n "${1}p" zr.def | tr -d ' \r'; }
# options: COLOR MINES GOLD COLUMNS ROWS as Save Set-Up wrote them.
options() { echo $(setup_line 2) $(setup_line 3) $(setup_line 4) $(setup_line 5) $(setup_line 6); }
# write_setup COLOR MINES GOLD COLUMNS ROWS: a setup file with an empty first line.
write_setup() { printf '\r\n %s \r\n %s \r\n %s \r\n %s \r\n %s \r\n' "$@" >zr.def; }
# press TAIL KEYS...: the keys, then Save Set-Up.
press() {
  local tail="$1"
  shift
  { echo "wait 0.2"; for key in "$@"; do echo "key $key"; done; echo "key s"; } >s.txt
  run 3 --headless --script s.txt -- "$tail"
}
# expect_options WHAT COLOR MINES GOLD COLUMNS ROWS
expect_options() {
  local what="$1"
  shift
  [ "$(options)" = "$*" ] || fail "$what: the options are $(options), not $*"
}
enters() { for ((i = 0; i < $1; i++)); do echo Enter; done; }

# The defaults allow 210 mines with 10 gold bars on 14 x 16 squares.
rm -f zr.def
press vn m $(enters 200)
expect_options "MINES up from the defaults" 10 210 10 16 14

for p in v e c; do
  # 224 squares, 205 mines and 15 gold bars: MINES up, GOLD BARS up and ROWS down refused.
  write_setup 10 205 15 16 14
  press ${p}n m Enter g Enter r Down Enter
  expect_options "$p: a full board" 10 205 15 16 14

  # ROWS stops at the profile's limit; COLUMNS likewise.
  rm -f zr.def
  press ${p}n r $(enters 10) c $(enters 20)
  if [ $p = c ]; then
    expect_options "$p: ROWS and COLUMNS up" 10 35 10 30 15
  else
    expect_options "$p: ROWS and COLUMNS up" 10 35 10 31 20
  fi

  # MINES and GOLD BARS stop at 1.
  write_setup 10 2 2 16 14
  press ${p}n m Down Enter Enter Enter g Down Enter Enter
  expect_options "$p: MINES and GOLD BARS down" 10 1 1 16 14
done

for p in v e; do
  # COLOR stops at 63 and at 0; above 63 only down works.
  write_setup 63 35 10 16 14
  press ${p}n g Down Down Enter
  expect_options "$p: COLOR up at 63" 63 35 10 16 14
  write_setup 0 35 10 16 14
  press ${p}n g Down Down Down Enter
  expect_options "$p: COLOR down at 0" 0 35 10 16 14
  write_setup 70 35 10 16 14
  press ${p}n g Down Down Enter
  expect_options "$p: COLOR up above 63" 70 35 10 16 14
  press ${p}n g Down Down Down Enter
  expect_options "$p: COLOR down above 63" 69 35 10 16 14
done

# CGA has no COLOR row: down from GOLD BARS down stays there and presses it.
write_setup 70 35 10 16 14
press cn g Down Down Enter
expect_options "c: no COLOR row" 70 35 9 16 14
