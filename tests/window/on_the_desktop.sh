#!/usr/bin/env bash
# The window on a desktop: a --scale too large for the screen is made to fit (with a note on
# standard error), the window has the game's icon (the installed 128 x 128 one), and started as
# from the menu entry (--xdg-data-dir) Alt+S writes into the XDG pictures folder and names the
# file in the title for two seconds.
# Usage: on_the_desktop.sh PATH_TO_KARNOLITH   (needs Xvfb, xdotool, x11-utils, ImageMagick and
# xdg-user-dirs)
set -euo pipefail

source "$(dirname "$0")/xvfb.bash" "$1" || exit 1
icon_png=$(cd "$(dirname "$0")/../.." && pwd)/data/icons/hicolor/128x128/apps/karnolith.png
start_xvfb 1024x768

export HOME=$work/home
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME/.config"
echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$HOME/.config/user-dirs.dirs"
(cd "$work" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy KARNOLITH_REPORT_FIRST_FRAME=1 \
  exec "$program" --scale 9 --xdg-data-dir 2>"$work/stderr") &
game_pid=$!
await_first_frame "$work/stderr"

grep -q '^karnolith: a window of scale 9 (5760 x 4320) does not fit the desktop' "$work/stderr" ||
  fail "no note that scale 9 does not fit"
eval "$(xdotool getwindowgeometry --shell "$window")"
((X >= 0 && Y >= 0 && X + WIDTH <= 1024 && Y + HEIGHT <= 768)) ||
  fail "the window (${WIDTH}x$HEIGHT at $X,$Y) is not inside the 1024x768 screen"

# _NET_WM_ICON: width, height, then one 0xAARRGGBB number a pixel, as the installed icon's.
xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON |
  sed 's/^_NET_WM_ICON = //' | tr -d ' ' | tr ',' '\n' >"$work/icon.property"
{ echo 128; echo 128; convert "$icon_png" -depth 8 rgba:- | od -An -v -tu1 |
  awk '{ for (i = 1; i <= NF; i++) b[n++] = $i }
       END { for (i = 0; i < n; i += 4) printf "%.0f\n", ((b[i+3] * 256 + b[i]) * 256 + b[i+1]) * 256 + b[i+2] }'
} >"$work/icon.expected"
cmp -s "$work/icon.property" "$work/icon.expected" || fail "the window's icon is not the 128x128 icon"

# Alt+S: into the pictures folder, named in the title, which is back after two seconds.
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.3
xdotool key alt+s
sleep 0.5
[[ $(xdotool getwindowname "$window") == "Screenshot saved: karnolith-0001.png" ]] ||
  fail "the title is '$(xdotool getwindowname "$window")' after Alt+S"
[[ $(identify -format '%wx%h' "$HOME/Bilder/Karnolith/karnolith-0001.png" 2>/dev/null) == 640x480 ]] ||
  fail "no 640x480 screenshot in ~/Bilder/Karnolith"
sleep 2
[[ $(xdotool getwindowname "$window") == Karnolith ]] || fail "the title did not come back"

xdotool key F12
wait "$game_pid" || fail "the window ended with status $?"
game_pid=
echo "PASS: scale 9 fits a 1024x768 screen, the icon is set, Alt+S writes to the pictures folder"
