# --replay FILE --gif OUT: a recording that does not fit is refused with its line before
# anything is made; the replayed game writes only in its scratch folder (the same files as the
# headless replay), never in the data folder, and none of the recording's dumps; the temporary
# scratch folder is gone afterwards; a GIF that is not whole is not left behind.
source "${KARNOLITH_SCRIPTS:-$(dirname "$0")}/harness.bash" || exit 1
export TMPDIR="$work/tmp"
mkdir "$TMPDIR"
header="# karnolith --headless --script game.txt --seed 3 --clock 10:00:00 -- v"

refused() {  # refused LINE-AND-REASON RECORDING-LINES...
  local reason="$1"
  shift
  printf '%s\n' "$@" >bad.txt
  run 2 --replay bad.txt --gif bad.gif
  expect_in stderr "karnolith: recording bad.txt, $reason"
  [ ! -e bad.gif ] || fail "a refused recording left bad.gif"
}
refused "line 1: a recording opens with the command line" "key p"
refused "line 1: the replay's command line gives no --seed" \
  "# karnolith --headless --script game.txt -- v" "key p"
refused "line 3: " "$header" "wait 1" "press middle"
refused "line 2: zr.def should hold 9 bytes" "$header" "# started with: zr.def 9 bytes" "key p"
run 2 --replay no-such.txt --gif bad.gif
expect_in stderr "cannot read the recording no-such.txt"
run 2 --replay game.txt --seed 4
expect_in stderr "from the recording"

# The player's data folder, which a recording that keeps no files starts from.
mkdir data
printf '\r\n 10 \r\n 35 \r\n 10 \r\n 16 \r\n 15 \r\n' >data/zr.def
touch -d '2001-01-01 00:00' data/zr.def
before="$(find data -printf '%p %s %T@ %m\n'; md5sum data/*)"
# Play, Help twice, Save (S), and dumps the replay must not write.
printf '%s\n' "$header" "wait 0.5" "key p" "wait 0.5" "key h" "wait 0.3" "key h" "wait 0.3" \
  "dump $work/escaped.png" "key s" "wait 0.5" "dump near.pgm" "key F12" >game.txt
run 0 --replay game.txt --gif game.gif --data-dir data --replay-dir kept --trace trace
[ "$(head -c 6 game.gif)" = GIF89a ] || fail "game.gif is no GIF"
[ "$(find data -printf '%p %s %T@ %m\n'; md5sum data/*)" = "$before" ] ||
  fail "the replay changed the data folder"
[ ! -e escaped.png ] && [ ! -e near.pgm ] && [ ! -e data/near.pgm ] && [ ! -e kept/near.pgm ] ||
  fail "the replay wrote a dump"
[ -z "$(ls -A "$TMPDIR")" ] || fail "the replay left $(ls "$TMPDIR") in TMPDIR"
cmp -s kept/zr.def data/zr.def || fail "the replay did not start from the data folder's zr.def"

# The headless replay of the same lines, in a copy of the data folder, writes the same game.
mkdir headless
cp data/zr.def headless/
run 0 --headless --script game.txt --seed 3 --clock 10:00:00 --data-dir headless --trace \
  headless.trace -- v
cmp kept/zr.tmp headless/zr.tmp || fail "the GIF's replay saved another game than headless"
cmp trace headless.trace || fail "the GIF's replay traced another run than headless"

# A temporary scratch folder goes away; a kept one must be new or empty, never the data folder.
run 0 --replay game.txt --gif again.gif --data-dir data
[ -z "$(ls -A "$TMPDIR")" ] || fail "the replay left $(ls "$TMPDIR") in TMPDIR"
cmp -s game.gif again.gif || fail "the same recording made another GIF"
run 2 --replay game.txt --gif g.gif --replay-dir kept
expect_in stderr "the replay folder kept is not empty"
mkdir empty
run 2 --replay game.txt --gif g.gif --replay-dir empty --data-dir empty
expect_in stderr "is the data folder"
[ ! -e g.gif ] || fail "a refused replay folder left g.gif"

# A GIF that cannot be made leaves nothing: no graphics mode the display shows, a folder.
printf '%s\n' "# karnolith --headless --script g.txt --seed 1 --adapters none" "key p" >none.txt
run 1 --replay none.txt --gif none.gif
[ ! -e none.gif ] || fail "a GIF that is not whole was left"
run 2 --replay game.txt --gif data
expect_in stderr "cannot write the GIF data"
