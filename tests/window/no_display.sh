#!/usr/bin/env bash
# Without a display the window refuses the video drivers that show nothing: a message that no
# display could be opened, and status 1, instead of a game running invisibly for ever. A user who
# asks for such a driver by SDL_VIDEODRIVER gets it.
# Usage: no_display.sh PATH_TO_KARNOLITH
set -euo pipefail

program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  sed 's/^/  stderr: /' "$work/stderr" >&2
  exit 1
}

status=0
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  timeout 20 "$program" 2>"$work/stderr") || status=$?
[[ $status -eq 1 ]] || fail "status $status without a display, not 1"
grep -q '^karnolith: cannot open the game window: no display could be opened' "$work/stderr" ||
  fail "no message that no display could be opened"

# Asked for: the off-screen driver runs the game (ended here by SIGTERM, which ends it by the
# signal after its clean-up: status 143).
(cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  KARNOLITH_REPORT_FIRST_FRAME=1 "$program" 2>"$work/stderr") &
pid=$!
for _ in $(seq 200); do grep -q 'first frame' "$work/stderr" 2>/dev/null && break; sleep 0.05; done
grep -q "first frame" "$work/stderr" || { kill "$pid" 2>/dev/null; fail "SDL_VIDEODRIVER=offscreen was refused"; }
kill "$pid"
status=0
wait "$pid" || status=$?
[[ $status -eq 143 ]] || fail "the off-screen game ended with status $status, not 143 (TERM)"
echo "PASS: no display gives status 1 and says so; an asked-for off-screen driver is used"
