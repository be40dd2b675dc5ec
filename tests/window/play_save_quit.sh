#!/usr/bin/env bash
# The real game window under Xvfb: the opening screen shows the COLOR option's colour where
# attribute 0 lies, and real keys typed into the window play a game, save it and end with F12.
# Usage: play_save_quit.sh PATH_TO_KARNOLITH   (needs Xvfb, xdotool and ImageMagick)
set -euo pipefail

source "$(dirname "$0")/xvfb.bash" "$1" || exit 1
start_xvfb 1920x1080

# No zr.def in the folder: the defaults, COLOR 10.
mkdir "$work/game"
(cd "$work/game" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy KARNOLITH_REPORT_FIRST_FRAME=1 \
  exec "$program" --scale 1 2>"$work/stderr") &
game_pid=$!
await_first_frame "$work/stderr"
sleep 0.3

# The window's place on the screen, and the picture in it: 640 x 480 at scale 1, 4:3 boxed.
eval "$(xwininfo -id "$window" | awk '
  /Absolute upper-left X/ { print "left=" $NF } /Absolute upper-left Y/ { print "top=" $NF }
  /Width:/ { print "width=" $NF } /Height:/ { print "height=" $NF }')"
xwd -root -silent >"$work/screen.xwd"
colour_at() {  # mode pixel x, y of the 640 x 480 screen -> RRGGBB on the root window
  awk -v x="$1" -v y="$2" -v l="$left" -v t="$top" -v w="$width" -v h="$height" 'BEGIN {
    pw = w; ph = h; if (w * 3 > h * 4) pw = int(h * 4 / 3); else ph = int(w * 3 / 4)
    ox = int((w - pw) / 2); oy = int((h - ph) / 2)
    printf "%d %d\n", l + ox + int((x + 0.5) * pw / 640), t + oy + int((y + 0.5) * ph / 480) }' |
    { read -r rx ry; convert "xwd:$work/screen.xwd" -format "%[hex:u.p{$rx,$ry}]" info:; }
}
# The top corner blocks are attribute 0 boxes: COLOR 10 shows 00 AA 55 there.
for pixel in "100 80" "5 5" "520 80" "630 150"; do
  # shellcheck disable=SC2086
  got=$(colour_at $pixel | cut -c1-6)
  [[ ${got^^} == 00AA55 ]] || fail "mode pixel ($pixel) shows $got, not 00AA55"
done

# Real keys: "p" plays a game, "s" saves it, F12 ends the program.
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowactivate --sync "$window" || true
sleep 0.3
xdotool key p
sleep 1.5
xdotool key s
sleep 1.5
xdotool key F12
status=0
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
wait "$game_pid" || status=$?
game_pid=
[[ $status -eq 0 ]] || fail "exit status $status, not 0"
[[ -s $work/game/zr.tmp ]] || fail "no zr.tmp written"
echo "PASS: opening screen in COLOR 10, game played, saved and ended by F12"
