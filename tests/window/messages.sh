#!/usr/bin/env bash
# What goes wrong reaches a player who has no terminal: in the window, every error that ends the
# start-up (a damaged zr.def with its error number, no usable graphics mode, a window that cannot
# be opened) and every failed save is shown in a message box as well as on standard error, and
# play goes on after a failed save. KARNOLITH_MESSAGE_BOX_LOG writes the boxes' texts to a file
# instead of showing them.
# Usage: messages.sh PATH_TO_KARNOLITH   (needs Xvfb and xdotool)
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  for file in "$work"/*.stderr "$work"/*.boxes; do
    [[ -f $file ]] && { echo "--- $file:" >&2; sed 's/^/  /' "$file" >&2; }
  done
  exit 1
}
source "$(dirname "$0")/xvfb.bash" "$1" || exit 1
start_xvfb 1280x1024
export SDL_AUDIODRIVER=dummy

# start_error NAME STATUS MESSAGE [ENV...] -- ARGS...: a window run that must end with STATUS,
# its box and its standard error both holding MESSAGE.
start_error() {
  local name=$1 expected=$2 message=$3 status=0
  shift 3
  local environment=(SDL_VIDEODRIVER=x11)
  while [[ $1 != -- ]]; do environment+=("$1"); shift; done
  shift
  mkdir -p "$work/$name"
  (cd "$work/$name" && exec env "${environment[@]}" KARNOLITH_MESSAGE_BOX_LOG="$work/$name.boxes" \
    timeout 20 "$program" "$@" 2>"$work/$name.stderr") || status=$?
  [[ $status -eq $expected ]] || fail "$name: status $status, not $expected"
  [[ $(cat "$work/$name.boxes" 2>/dev/null) == "$message" ]] || fail "$name: the box did not say: $message"
  grep -qxF "karnolith: $message" "$work/$name.stderr" || fail "$name: standard error did not say: $message"
}

mkdir "$work/damaged"
printf 'only one line\r\n' >"$work/damaged/zr.def"
start_error damaged 1 "zr.def: error 62: line 2: input past end of file" -- --scale 1
start_error no_graphics 1 "Non compatable Graphics card" -- --scale 1 --adapters none
start_error no_window 1 "cannot open the game window: bogus not available" SDL_VIDEODRIVER=bogus --

# Failed saves: Save Set-Up on the opening screen and Save in a game, where folders stand in the
# way of both files. The game goes on: F12 still ends it, with status 0.
mkdir "$work/saves"
(cd "$work/saves" && SDL_VIDEODRIVER=x11 KARNOLITH_MESSAGE_BOX_LOG="$work/saves.boxes" \
  KARNOLITH_REPORT_FIRST_FRAME=1 exec "$program" --scale 1 2>"$work/saves.stderr") &
game_pid=$!
await_first_frame "$work/saves.stderr" "saves"
mkdir "$work/saves/zr.def" "$work/saves/zr.tmp"
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.3
xdotool key s
sleep 0.8
xdotool key p
sleep 1
xdotool key s
sleep 0.8
xdotool key F12
status=0
wait "$game_pid" || status=$?
game_pid=
[[ $status -eq 0 ]] || fail "saves: status $status after the failed saves, not 0"
grep -q '^the set-up was not saved to zr.def: ' "$work/saves.boxes" || fail "saves: no box for Save Set-Up"
grep -q '^the game was not saved to zr.tmp: ' "$work/saves.boxes" || fail "saves: no box for Save"
[[ $(wc -l <"$work/saves.boxes") -eq 2 ]] || fail "saves: not two boxes"
echo "PASS: start-up errors and failed saves are shown in boxes and on standard error"
