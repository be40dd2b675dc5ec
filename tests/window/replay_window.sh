#!/usr/bin/env bash
# A game recorded in the real window under Xvfb, then watched there with --replay: the viewer's
# keys (Space, +, Home, Esc, F12) steer the replay and its title, never the game; played to its end it
# leaves the same saved game and trace as the headless replay, in its own folder, and the
# player's data folder untouched. A recording that does not fit is refused before any window.
# Usage: replay_window.sh PATH_TO_KARNOLITH   (needs Xvfb and xdotool)
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  for file in "$work"/*.stderr; do
    [[ -f $file ]] && { echo "--- $file:" >&2; sed 's/^/  /' "$file" >&2; }
  done
  exit 1
}
source "$(dirname "$0")/xvfb.bash" "$1" || exit 1
start_xvfb 1280x1024
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# window_of PID TITLE-PATTERN: the window of the process once its title matches.
window_of() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --pid "$1" --name "$2" 2>/dev/null | head -1 || true)
    [[ -n $id ]] && { echo "$id"; return; }
    sleep 0.05
  done
  fail "no window of the game titled like '$2' (it is '$(title_of "$1")')"
}
title_of() {
  local id
  id=$(xdotool search --pid "$1" --name . 2>/dev/null | head -1 || true)
  [[ -n $id ]] && xdotool getwindowname "$id" || true
}
wait_title() {  # wait_title PID PATTERN: until the window's title matches
  for _ in $(seq 300); do
    [[ $(title_of "$1") =~ $2 ]] && return
    sleep 0.05
  done
  fail "the title stayed '$(title_of "$1")', not like '$2'"
}
key_to() {  # key_to WINDOW KEY...
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowactivate --sync "$1" || true
  xdotool key "${@:2}"
}

# The player's session, recorded, in a data folder with a set-up of its own (15 rows).
data="$work/data"
mkdir "$data"
printf '\r\n 10 \r\n 35 \r\n 10 \r\n 16 \r\n 15 \r\n' >"$data/zr.def"
cp "$data/zr.def" "$work/start.def"
"$program" --scale 1 --record "$work/game.txt" --data-dir "$data" 2>"$work/record.stderr" &
game_pid=$!
window=$(window_of "$game_pid" '^Karnolith$')
sleep 0.3
key_to "$window" p
sleep 0.6
for _ in 1 2 3; do key_to "$window" h; sleep 0.3; done
key_to "$window" s
sleep 0.4
key_to "$window" h s
sleep 0.4
key_to "$window" F12
wait "$game_pid" || fail "the recorded session ended with status $?"
game_pid=
grep -q '^# started with: zr.def 32 bytes$' "$work/game.txt" ||
  fail "the recording keeps no zr.def: $(grep '^# started' "$work/game.txt")"

# The headless replay of its first line, from the files the session started with.
mkdir "$work/headless"
cp "$work/start.def" "$work/headless/zr.def"
header=$(head -n 1 "$work/game.txt")
eval "set -- ${header#"# karnolith "}"
"$program" --data-dir "$work/headless" --trace "$work/headless.trace" "$@" \
  2>"$work/headless.stderr" || fail "the headless replay ended with status $?"

# Watched in the window: paused and going on, then faster to its end, and left with Esc.
snapshot() { find "$data" -printf '%p %s %T@ %m\n' | sort; md5sum "$data"/*; }
before=$(snapshot)
"$program" --scale 1 --replay "$work/game.txt" --data-dir "$data" --replay-dir "$work/watched" \
  --trace "$work/watched.trace" 2>"$work/watch.stderr" &
game_pid=$!
window=$(window_of "$game_pid" '^Replay ')
wait_title "$game_pid" '^Replay 0:0[0-9] / 0:0[0-9] · 1×$'
key_to "$window" space
wait_title "$game_pid" ' · paused$'
key_to "$window" space plus plus plus
wait_title "$game_pid" '^Replay .* · 8×'
wait_title "$game_pid" '^Replay (0:0[0-9]) / \1 · 8× · end$'
key_to "$window" Escape
wait "$game_pid" || fail "the watched replay ended with status $?"
game_pid=
cmp "$work/watched/zr.tmp" "$work/headless/zr.tmp" ||
  fail "the watched replay saved another game than the headless one"
cmp "$work/watched.trace" "$work/headless.trace" || fail "the traces differ"
[[ $(snapshot) == "$before" ]] || fail "the replay changed the player's data folder"

# Home starts it again from the beginning (at its speed), and F12 leaves too.
"$program" --scale 1 --replay "$work/game.txt" --data-dir "$data" 2>"$work/again.stderr" &
game_pid=$!
window=$(window_of "$game_pid" '^Replay ')
wait_title "$game_pid" '^Replay 0:00 / '
key_to "$window" plus plus plus plus
wait_title "$game_pid" ' · 16× · end$'
# Back at 1× first: at 16× the replay could be over again before its title is read.
key_to "$window" minus minus minus minus
wait_title "$game_pid" ' · 1× · end$'
key_to "$window" Home
wait_title "$game_pid" '^Replay 0:0[01] / [0-9:]* · 1×$'
key_to "$window" F12
wait "$game_pid" || fail "the replay left by F12 with status $?"
game_pid=
[[ $(snapshot) == "$before" ]] || fail "the replay changed the player's data folder"

# A recording that does not fit is refused with its line before any window opens.
printf '%s\n' "# karnolith --headless --script x.txt -- v" "key p" >"$work/bad.txt"
status=0
"$program" --replay "$work/bad.txt" 2>"$work/bad.stderr" || status=$?
[[ $status -eq 2 ]] || fail "a recording without a seed ended with status $status"
grep -q "line 1: the replay's command line gives no --seed" "$work/bad.stderr" ||
  fail "the refusal names no line: $(cat "$work/bad.stderr")"
[[ -z $(xdotool search --name '^Replay' 2>/dev/null || true) ]] || fail "a window opened"

echo "PASS: a recorded game watched in the window ends as the headless replay, the data folder untouched"
