#!/usr/bin/env bash
# The window presents only what changed: after the pointer has swept over the picture and a
# button was pressed, the window must show exactly the headless picture of the same state (no
# pixel left behind by the pointer or by a part presented alone), at scale 1, at scale 2 and at
# a fractional size (1.5), where it must also equal a whole redraw of itself.
# Usage: pointer_sweep.sh PATH_TO_KARNOLITH   (needs Xvfb, xdotool, x11-apps and ImageMagick)
set -euo pipefail

source "$(dirname "$0")/xvfb.bash" "$1" || exit 1
start_xvfb 1920x1080

# The same state headless: ROWS up pressed once on the opening screen.
printf 'key r\nkey Enter\nwait 1\ndump %s\n' "$work/headless.png" >"$work/script.txt"
mkdir "$work/headless"
"$program" --headless --script "$work/script.txt" --data-dir "$work/headless" 2>"$work/stderr" ||
  [[ $? -eq 3 ]] || fail "the headless run failed"

# window_shot NAME: the window's pixels as NAME.png.
window_shot() {
  xwd -id "$window" -silent >"$work/$1.xwd"
  convert "xwd:$work/$1.xwd" "png:$work/$1.png"
}

# differing A.png B.png: how many pixels differ, the pointer's tip at (639, 479) left out.
differing() {
  local a b
  for name in "$1" "$2"; do convert "$work/$name.png" -fill black -draw 'point 639,479' "$work/$name.cmp.png"; done
  compare -metric AE "$work/$1.cmp.png" "$work/$2.cmp.png" null: 2>&1 || true
}

# sweep: the pointer zigzags over the whole window, about 300 moves, then rests on the bottom
# right corner, where only the arrow's tip shows (on mode pixel 639, 479).
sweep() {
  local moves=() x y
  for ((y = 0; y < height; y += height / 12)); do
    for ((x = 0; x < width; x += width / 12)); do moves+=(mousemove $((left + x)) $((top + y)) sleep 0.004); done
    for ((x = width - 1; x > 0; x -= width / 9)); do moves+=(mousemove $((left + x)) $((top + y + height / 24)) sleep 0.004); done
  done
  xdotool "${moves[@]}" mousemove $((left + width - 1)) $((top + height - 1))
  sleep 0.5
}

run_size() {  # run_size SCALE [WIDTH HEIGHT]: a session, compared with the headless picture
  local scale=$1
  mkdir -p "$work/window$scale"
  (cd "$work/window$scale" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy KARNOLITH_REPORT_FIRST_FRAME=1 \
    exec "$program" --scale "${scale%.*}" 2>"$work/stderr") &
  game_pid=$!
  await_first_frame "$work/stderr"
  if [[ $# -gt 1 ]]; then
    xdotool windowsize --sync "$window" "$2" "$3"
    sleep 0.3
  fi
  eval "$(xdotool getwindowgeometry --shell "$window")"
  left=$X top=$Y width=$WIDTH height=$HEIGHT
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.3
  xdotool key r
  sleep 0.3
  xdotool key Return
  sleep 0.8
  sweep
  window_shot swept
  convert "$work/swept.png" -sample 640x480\! "$work/swept.back.png"
  local differ
  differ=$(differing swept.back headless)
  [[ $differ == 0 ]] || fail "at ${width}x$height, $differ pixels differ from the headless picture"
  if [[ $# -gt 1 ]]; then
    # Blended pixels are not seen by sampling back: the whole window against a whole redraw.
    xdotool windowsize --sync "$window" $(($2 + 8)) "$3"
    sleep 0.3
    xdotool windowsize --sync "$window" "$2" "$3"
    sleep 0.5
    window_shot redrawn
    differ=$(compare -metric AE "$work/swept.png" "$work/redrawn.png" null: 2>&1 || true)
    [[ $differ == 0 ]] || fail "at ${width}x$height, $differ pixels differ from a whole redraw"
  fi
  xdotool key F12
  wait "$game_pid" || fail "the window ended with status $?"
  game_pid=
}

run_size 1
run_size 2
run_size 1.5 960 720
echo "PASS: after a pointer sweep the window shows the headless picture at 640x480, 1280x960, 960x720"
