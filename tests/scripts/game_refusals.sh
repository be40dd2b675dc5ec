# Faulty saved games are refused: the opening screen stays as it was, the file stays, and one
# line on standard error says what is wrong and where.
source "$KARNOLITH_SCRIPTS/harness.bash"
source "$KARNOLITH_SCRIPTS/game_helpers.bash"

check_refused() {  # check_refused PROFILE FILE LINE
  profile "$1" 8
  script "wait 0.5" "click left $load" "wait 1" "dump after.pgm"
  rm -f zr.tmp
  run 3 --headless --script s.txt --trace trace -- "$1"
  mv after.pgm without.pgm
  use_game "$2"
  run 3 --headless --script s.txt --trace trace -- "$1"
  cmp -s after.pgm without.pgm || fail "$1 $2: the refused load changed the opening screen"
  cmp -s zr.tmp "$games/$2" || fail "$1 $2: the refused file was changed"
  [ "$(wc -l <stderr)" -eq 1 ] || fail "$1 $2: not one line on standard error"
  expect_in stderr "zr.tmp"
  expect_in stderr "line $3"
  [ "$(grep -c '^mode' trace)" -eq 3 ] ||
    fail "$1 $2: the trace shows more than the probe, the opening screen and the end"
}

check_refused v truncated.tmp 51
check_refused e state_7.tmp 77
check_refused v size_0.tmp 6
check_refused c size_99.tmp 5
check_refused c rows_20.tmp 6
check_refused c big_20x31.tmp 5

# The same 20-row game is fine where it fits.
profile v 8
use_game rows_20.tmp
script "wait 0.5" "click left $load" "wait 1" "key s" "wait 0.5" "dump end.pgm"
run 3 --headless --script s.txt
[ -s stderr ] && fail "the 20-row game was refused under VGA"
cmp -s zr.tmp "$games/rows_20.tmp" || fail "the 20-row game did not load under VGA"
