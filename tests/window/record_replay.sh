#!/usr/bin/env bash
# A game played in the real window under Xvfb with --record, replayed headless from the file it
# wrote: the replay must write the same saved game and set-up and the same trace. One session
# with the mouse (a held button on a counter steps the colour once per read, so the replay must
# hand every input to the same read), one with the keyboard alone.
# Usage: record_replay.sh PATH_TO_KARNOLITH   (needs Xvfb and xdotool)
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  for file in "$work"/*.stderr "$work"/*.txt; do
    [[ -f $file ]] && { echo "--- $file:" >&2; sed 's/^/  /' "$file" >&2; }
  done
  exit 1
}
source "$(dirname "$0")/xvfb.bash" "$1" || exit 1
start_xvfb 1280x1024

# start_window NAME ARGS...: the game in the window, recording to NAME.txt; sets left and top.
start_window() {
  local name=$1
  shift
  mkdir "$work/$name.window"
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy KARNOLITH_REPORT_FIRST_FRAME=1 \
    "$program" --scale 1 --record "$work/$name.txt" --data-dir "$work/$name.window" \
    --trace "$work/$name.window.trace" "$@" 2>"$work/$name.stderr" &
  game_pid=$!
  await_first_frame "$work/$name.stderr" "$name"
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowactivate --sync "$window" || true
  eval "$(xdotool getwindowgeometry --shell "$window")"
  left=$X
  top=$Y
  sleep 0.3
}

at() {  # at X Y: the pointer to mode pixel (X, Y) of the 640 x 480 picture at scale 1
  xdotool mousemove $((left + $1)) $((top + $2))
}

end_window() {  # end_window NAME: F12, and the window's exit status must be 0
  xdotool key F12
  local status=0
  wait "$game_pid" || status=$?
  game_pid=
  [[ $status -eq 0 ]] || fail "$1: the window ended with status $status"
}

# replay NAME: the command of the recording's first line, headless, in a fresh data folder.
replay() {
  local name=$1 header status=0
  header=$(head -n 1 "$work/$name.txt")
  [[ $header == "# karnolith --headless --script $work/$name.txt --seed "*" --clock "* ]] ||
    fail "$name: the first line is $header"
  eval "set -- ${header#"# karnolith "}"
  mkdir "$work/$name.replay"
  "$program" --data-dir "$work/$name.replay" --trace "$work/$name.replay.trace" "$@" \
    2>"$work/$name.replay.stderr" || status=$?
  [[ $status -eq 0 ]] || fail "$name: the replay ended with status $status"
  [[ -s $work/$name.window/zr.tmp ]] || fail "$name: the window saved no game"
  for file in zr.tmp zr.def; do
    if [[ -e $work/$name.window/$file || -e $work/$name.replay/$file ]]; then
      cmp "$work/$name.window/$file" "$work/$name.replay/$file" ||
        fail "$name: the replay's $file differs from the window's"
    fi
  done
  cmp "$work/$name.window.trace" "$work/$name.replay.trace" || fail "$name: the traces differ"
}

# With the mouse, and the seed the clock gives: play, hold the button on the Found counter,
# let Help uncover squares, mark one, save; then uncover a square blindly and save again.
start_window mouse
xdotool key p
sleep 0.8
at 80 40
xdotool mousedown 1
sleep 0.4
xdotool mouseup 1
sleep 0.3
for _ in 1 2 3; do xdotool key h; sleep 0.3; done
xdotool key Right
sleep 0.2
xdotool click 3
sleep 0.3
xdotool key s
sleep 0.5
xdotool key Down Down Left
sleep 0.2
at 320 240
xdotool click 1
sleep 0.3
xdotool key h s
sleep 0.5
end_window mouse
replay mouse
grep -q -- "--seed [0-9]* --clock [0-9:]*$" "$work/mouse.txt" || fail "mouse: no seed and clock"

# With the keyboard alone (VGA without the mouse) and a seed of its own.
start_window keys --seed 5 -- v n
xdotool key p
sleep 0.8
xdotool key Right Right Down space h h s
sleep 0.5
xdotool key Down Return h s
sleep 0.5
end_window keys
replay keys
grep -q -- "--seed 5 --clock [0-9:]* -- v n$" "$work/keys.txt" || fail "keys: not seed 5 and tail v n"

echo "PASS: a mouse session and a keyboard session replayed headless to the same files and trace"
