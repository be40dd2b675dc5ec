#!/usr/bin/env bash
# What the DOS screens give no sign of is told in the window's title: Save Set-Up, the game's
# Save and Load Previous Game for two seconds each, and the exit screen's wait for a key as long
# as it waits. Real keys typed into the window.
# Usage: notices_in_title.sh PATH_TO_KARNOLITH   (needs Xvfb, xdotool and x11-utils)
set -euo pipefail

source "$(dirname "$0")/xvfb.bash" "$1" || exit 1
start_xvfb 1280x1024

mkdir "$work/game"
(cd "$work/game" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy KARNOLITH_REPORT_FIRST_FRAME=1 \
  exec "$program" --scale 1 2>"$work/stderr") &
game_pid=$!
await_first_frame "$work/stderr"
watch_titles "$work/titles" &
watcher=$!
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowactivate --sync "$window" || true
sleep 0.3

# Each notice, then the plain title again once its two seconds are over.
for key in s p s e l e; do
  xdotool key "$key"
  sleep 1
done
sleep 1.5
xdotool key x
sleep 1.5
kill -0 "$game_pid" 2>/dev/null || fail "the exit screen did not wait for a key"
xdotool key space
status=0
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
wait "$game_pid" || status=$?
game_pid=
wait "$watcher" || true
[[ $status -eq 0 ]] || fail "exit status $status, not 0"
[[ -s $work/game/zr.def && -s $work/game/zr.tmp ]] || fail "the set-up or the game was not saved"
expect_titles "$work/titles" Karnolith "Set-up saved" "Game saved" "Saved game loaded" Karnolith \
  "Press a key to leave"
# The exit screen's title stands until the program ends: it is the last one.
[[ $(tail -1 "$work/titles") == "Press a key to leave" ]] ||
  fail "the titles were: $(tr '\n' '|' <"$work/titles")"
echo "PASS: the set-up saved, the game saved, the game loaded and the exit screen's wait in the title"
