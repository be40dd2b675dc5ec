#!/usr/bin/env bash
# The window's ends that the player did not choose: TERM, INT and HUP end a waiting window
# after its clean-up (the launch mode restored, "end" traced, the window closed), then by the
# signal itself (status 128 + its number); a recording that cannot be written says why; an X
# server that goes away ends the game with a message of its own and status 1.
# Usage: signals_and_lost_display.sh PATH_TO_KARNOLITH   (needs Xvfb and xdotool)
set -euo pipefail

source "$(dirname "$0")/xvfb.bash" "$1" || exit 1
start_xvfb 1280x1024
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11

# start NAME ARGS...: the game in a window of its own folder, once it shows its first picture.
start() {
  local name=$1
  shift
  mkdir -p "$work/$name"
  # The signals as the program's caller left them by default (a background job ignores INT).
  (cd "$work/$name" && KARNOLITH_REPORT_FIRST_FRAME=1 exec env --default-signal "$program" \
    --scale 1 "$@" 2>"$work/$name/stderr") &
  game_pid=$!
  await_first_frame "$work/$name/stderr" "$name"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.3
}

# ended NAME: sets status to the game's exit status, once it has ended (killed if it is still
# there after 10 s).
ended() {
  for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
  kill -KILL "$game_pid" 2>/dev/null && echo "$1: still running, killed" >&2
  status=0
  wait "$game_pid" || status=$?
  game_pid=
}

# The opening screen waits for the player, with nothing to wake it but the signal.
for case in "TERM 143" "INT 130" "HUP 129"; do
  read -r signal expected <<<"$case"
  start "$signal" --trace trace
  kill -"$signal" "$game_pid"
  ended "$signal"
  [[ $status -eq $expected ]] || fail "SIG$signal: status $status, not $expected"
  [[ $(tr '\n' ' ' <"$work/$signal/trace") == "mode 12h mode 03h end " ]] ||
    fail "SIG$signal: the trace is $(tr '\n' ' ' <"$work/$signal/trace")"
done

# A recording on a full disk.
if [[ -w /dev/full ]]; then
  start full --record /dev/full
  xdotool key F12
  ended full
  [[ $status -eq 1 ]] || fail "--record /dev/full: status $status, not 1"
  grep -qxF "karnolith: cannot write the recording /dev/full: No space left on device" \
    "$work/full/stderr" || fail "--record /dev/full did not say why"
fi

# The X server goes away under the game.
start lost --trace trace
kill "$xvfb_pid"
xvfb_pid=
ended lost
[[ $status -eq 1 ]] || fail "the X server gone: status $status, not 1"
grep -q "^karnolith: lost the connection to the X server of display $DISPLAY (the X server ended or closed it): the game ends$" \
  "$work/lost/stderr" || fail "the X server gone: $(cat "$work/lost/stderr")"
echo "PASS: TERM, INT and HUP end the window by the signal after its clean-up; a full recording and a lost X server say why"
