# The player's records: a headless run keeps none unless --records-file names the file, which
# then gets every game won or lost, the best time only from a game played from its start
# without help; --records prints them, --records=reset clears them once confirmed; a file the
# program cannot read is refused with its line and never overwritten; zr.def and zr.tmp stay
# as they were.
source "$KARNOLITH_SCRIPTS/harness.bash"

# A board of 4 x 6 with 3 mines and 2 gold bars; seed 2 draws
#   0 0 0 0 0 0        G: a gold bar, M: a mine
#   0 0 G 2 2 1
#   0 G 2 M M 1
#   0 0 2 M 3 1
printf '\r\n 10 \r\n 3 \r\n 2 \r\n 6 \r\n 4 \r\n' >zr.def
cp zr.def zr.def.before
export HOME=$work/home XDG_DATA_HOME=$work/data-home
# won: (0, 1) opens the whole left part after 2 s of play; helped: the Help key does it.
script 'key Enter' 'wait 2' 'key Right' 'key Enter' 'wait 1' 'key Enter' 'key e' 'key Enter'
cp s.txt won.txt
script 'key Enter' 'wait 1' 'key h' 'wait 1' 'key Enter' 'key e' 'key Enter'
cp s.txt helped.txt
# lost: the mine at (2, 3).
script 'key Enter' 'key Down' 'key Down' 'key Right' 'key Right' 'key Right' 'key Enter' \
  'wait 1' 'key Enter' 'key e' 'key Enter'
cp s.txt lost.txt

# Headless without --records-file: nothing anywhere, and the run as it always was.
run 0 --headless --script won.txt --seed 2 --trace trace -- n
[ ! -e "$XDG_DATA_HOME" ] && [ ! -e karnolith-records ] && [ ! -e "$HOME" ] ||
  fail "a headless run without --records-file kept records"
[ ! -s stdout ] && [ ! -s stderr ] || fail "a won game wrote to standard output or error"
expect_trace "mode 12h" "beep 800 250" "mode 03h" "mode 03h" "end"

for game in won helped lost won; do
  run 0 --headless --script $game.txt --seed 2 --records-file kept/records -- n
done
cmp -s zr.def zr.def.before || fail "zr.def changed"
[ ! -e zr.tmp ] || fail "a zr.tmp was written"
printf 'karnolith records 1\n# rows columns mines gold-bars won lost best-seconds ("-": none)\n4 6 3 2 3 1 2\n' \
  >expected
cmp -s kept/records expected || fail "the records are: $(cat kept/records)"

run 0 --records --records-file kept/records
printf 'Records in kept/records:\nBoard                        Won  Lost  Best\n4 \xc3\x97 6, 3 mines, 2 gold bars    3     1  0:02\n' \
  >expected
cmp -s stdout expected || fail "--records printed: $(cat stdout)"

# A game played across midnight counts its own seconds, as its Time counter does.
run 0 --headless --script won.txt --seed 2 --clock 23:59:58 --records-file midnight -- n
grep -qx '4 6 3 2 1 0 2' midnight || fail "across midnight the records are: $(cat midnight)"

# A file that cannot be read: the game goes on, the message names the line, the file stays.
printf 'karnolith records 1\n4 6 3 2 3 one 2\n' >bad
cp bad bad.before
run 0 --headless --script won.txt --seed 2 --records-file bad -- n
expect_in stderr "karnolith: this game is not recorded: cannot read the records bad: line 2: the games lost 'one'"
expect_in stderr "the file is left as it is"
cmp -s bad bad.before || fail "the bad records file was changed"
run 1 --records --records-file bad
expect_in stderr "line 2"
run 1 --records=reset --records-file bad </dev/null
expect_in stderr "nothing is cleared"
cmp -s bad bad.before || fail "--records=reset changed a file it cannot read"

# --records=reset asks first; only yes clears.
echo n | "$program" --records=reset --records-file kept/records >stdout 2>stderr && fail "a refusal ended with 0"
expect_in stdout "Clear the records of 1 board in kept/records? Type y and Enter to clear them: "
expect_in stdout "Nothing is cleared."
grep -q '^4 6 3 2 3 1 2$' kept/records || fail "the records were cleared without a yes"
echo yes | "$program" --records=reset --records-file kept/records >stdout 2>stderr ||
  fail "--records=reset with yes failed: $(cat stderr)"
expect_in stdout "The records are cleared."
run 0 --records --records-file kept/records
expect_in stdout "No games recorded yet in kept/records."
run 0 --records=reset --records-file kept/records </dev/null
expect_in stdout "No records to clear in kept/records."

# Where the window keeps them: beside --data-dir's files, else in the XDG data folder.
run 0 --records --data-dir games
expect_in stdout "No games recorded yet in games/karnolith-records."
run 0 --records --xdg-data-dir
expect_in stdout "No games recorded yet in $XDG_DATA_HOME/karnolith/records."
env -u XDG_DATA_HOME "$program" --records >stdout 2>stderr || fail "--records without XDG_DATA_HOME failed"
expect_in stdout "in $HOME/.local/share/karnolith/records."
env -u XDG_DATA_HOME -u HOME "$program" --records >stdout 2>stderr && fail "--records without a home succeeded"
expect_in stderr "no records file: give --records-file FILE"
run 2 --records=again
expect_in stderr "invalid records command 'again': give --records or --records=reset"
