#!/usr/bin/env bash
# A seeded game won by a game controller alone (SDL's virtual controller, tests/window/
# virtual_gamepad.cpp) in the real window: without a mouse (the d-pad and the left stick move
# the cursor, X marks, Start saves, Y makes the Help move, Back and B together are EXIT) and
# with one (the right stick takes the pointer to the screen's edge, the d-pad steps it by
# squares, X marks with the right button, the right stick's click uncovers). Each leaves the
# same zr.tmp and trace as the same game played headless by keys (and the mouse), and the
# title tells the saves, the win with the board's best time, and the exit screen's wait; the
# records file gets both games. Then a mapping of SDL_GAMECONTROLLERCONFIG, and a controller
# unplugged and plugged in again while the game runs.
# Usage: gamepad_game.sh PATH_TO_KARNOLITH   (needs Xvfb, xdotool, x11-utils;
# KARNOLITH_VIRTUAL_GAMEPAD names the test program)
set -euo pipefail

source "$(dirname "$0")/xvfb.bash" "$1" || exit 1
pad=${KARNOLITH_VIRTUAL_GAMEPAD:?the virtual controller program}
start_xvfb 1280x1024
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# A board of 4 x 6 with 3 mines and 2 gold bars; seed 2 draws
#   0 0 0 0 0 0        G: a gold bar, M: a mine, digits: the mines around
#   0 0 G 2 2 1
#   0 G 2 M M 1
#   0 0 2 M 3 1
setup=$'\r\n 10 \r\n 3 \r\n 2 \r\n 6 \r\n 4 \r\n'
records=$work/records

# play NAME PAD_SCRIPT [TAIL]: the game in the window with the controller, in $work/NAME.
play() {
  local name=$1 script=$2 status=0
  shift 2
  mkdir -p "$work/$name"
  printf '%s' "$setup" >"$work/$name/zr.def"
  (cd "$work/$name" && exec "$pad" "$script" --scale 1 --seed 2 --trace trace --records-file \
    "$records" -- "$@" 2>"$work/stderr") &
  game_pid=$!
  watch_titles "$work/$name/titles"
  wait "$game_pid" || status=$?
  game_pid=
  [[ $status -eq 0 ]] || fail "$name: exit status $status, not 0"
  ! grep -q 'ended before the pad script' "$work/stderr" || fail "$name: the game ended early"
}

# by_keys NAME KEY_SCRIPT [TAIL]: the same game headless, in $work/NAME-keys.
by_keys() {
  local name=$1 script=$2
  shift 2
  mkdir -p "$work/$name-keys"
  printf '%s' "$setup" >"$work/$name-keys/zr.def"
  (cd "$work/$name-keys" && "$program" --headless --script "$script" --seed 2 --trace trace \
    -- "$@") || fail "$name: the game by keys ended with status $?"
  for file in zr.tmp trace; do
    cmp -s "$work/$name/$file" "$work/$name-keys/$file" ||
      fail "$name: the controller's $file differs from the keys' $file"
  done
}

# After a win: back to the opening screen, EXIT (Back and B together), and a key to leave.
leave_by_pad=$'tap a\npress back\ntap b\nrelease back\nwait 0.8\ntap a'
# The same by keys, after a second for the win's flood.
leave_by_keys=$'wait 1\nkey Enter\nkey e\nwait 0.5\nkey Enter'

# --- without a mouse --------------------------------------------------------------------
cat >"$work/keyboard.pad" <<EOF
wait 1.5
# Play Game has the highlight
tap a
wait 0.5
tap dpdown 3
# the left stick leans right past half-way, once
axis leftx 1
wait 0.2
axis leftx 0
wait 0.1
tap dpright 2
# a bomb on the mine at (3, 3), saved
tap x
tap start
wait 0.3
# held: repeats until the cursor stands at the edge
press dpright
wait 1.2
release dpright
# the Help move opens (1, 0) and its region: both gold bars, a win
tap y
wait 1.0
$leave_by_pad
EOF
cat >"$work/keyboard.keys" <<EOF
wait 0.5
key Enter
wait 0.5
key Down
key Down
key Down
key Right
key Right
key Right
key Space
key s
wait 0.3
key Right
key Right
key h
$leave_by_keys
EOF
play keyboard "$work/keyboard.pad" n
by_keys keyboard "$work/keyboard.keys" n
board='4 × 6, 3 mines, 2 gold bars'  # written as UTF-8: $'\u00d7' depends on the locale
expect_titles "$work/keyboard/titles" "Game saved"
grep -qxE "Won in 0:[0-9]{2} with help, not timed — no best time yet for $board" \
  "$work/keyboard/titles" || fail "keyboard: no title of the helped win: $(tr '\n' '|' <"$work/keyboard/titles")"
expect_titles "$work/keyboard/titles" "Press a key to leave"

# --- with a mouse -----------------------------------------------------------------------
{
  echo "wait 1.5"
  echo "# from the middle of the screen to Play Game, in steps of 9 pixels"
  echo "tap dpleft 15"
  echo "tap a"
  echo "wait 0.5"
  echo "# the right stick takes the pointer to the right edge, on the top row"
  echo "axis rightx 1"
  echo "wait 1.5"
  echo "axis rightx 0"
  echo "wait 0.1"
  echo "# and the d-pad steps it back by squares, to (0, 1)"
  echo "tap dpleft 18"
  cat <<EOF
# a bomb, then a question mark; saved (S takes the pointer to Save)
tap x
tap x
tap start
wait 0.3
# the left trigger is Home, (0, 0); Right to (0, 1), where Enter uncovers nothing
tap lefttrigger
tap dpright
tap a
# the mark taken away; the stick's click uncovers: the flood finds both gold bars
tap x
tap rightstick
wait 1.0
$leave_by_pad
EOF
} >"$work/mouse.pad"
{
  echo "wait 0.5"
  for _ in $(seq 15); do echo "key Left"; done
  echo "key Enter"
  echo "wait 0.5"
  echo "move 639 96"
  for _ in $(seq 18); do echo "key Left"; done
  cat <<EOF
wait 0.3
click right
wait 0.3
click right
wait 0.3
key s
key Home
key Right
key Enter
wait 0.3
click right
wait 0.3
click left
$leave_by_keys
EOF
} >"$work/mouse.keys"
play mouse "$work/mouse.pad"
by_keys mouse "$work/mouse.keys"
expect_titles "$work/mouse/titles" "Game saved"
grep -qxE "Won in 0:[0-9]{2} — a new best for $board" "$work/mouse/titles" ||
  fail "mouse: no title of the timed win: $(tr '\n' '|' <"$work/mouse/titles")"
expect_titles "$work/mouse/titles" "Press a key to leave"
# Both games in the records: two won, the helped one without a time.
grep -qxE '4 6 3 2 2 0 [0-9]+' "$records" || fail "the records are: $(cat "$records")"

# --- SDL_GAMECONTROLLERCONFIG, and a controller plugged in while the game runs -----------
# The mapping gives A to the joystick's button 3 (Y by SDL's own mapping of this controller):
# only with the mapping does button 3 start a game, whose Start saves it.
guid=$("$pad" --guid)
mapping="$guid,Remapped test controller,a:b3,b:b1,x:b2,y:b0,back:b4,guide:b5,start:b6,"
mapping+="leftstick:b7,rightstick:b8,leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,"
mapping+="dpleft:b13,dpright:b14,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,"
mapping+="righttrigger:a5,"
cat >"$work/mapped.pad" <<'EOF'
wait 1.5
unplug
wait 0.5
plug
wait 0.5
raw 3 down
wait 0.06
raw 3 up
wait 0.5
raw 6 down
wait 0.06
raw 6 up
wait 2.5
raw 4 down
raw 1 down
wait 0.06
raw 1 up
raw 4 up
wait 0.3
raw 4 down
raw 1 down
wait 0.06
raw 1 up
raw 4 up
wait 0.8
raw 3 down
EOF
SDL_GAMECONTROLLERCONFIG=$mapping play mapped "$work/mapped.pad" n
[[ -s $work/mapped/zr.tmp ]] || fail "mapped: button 3 did not start the game (no zr.tmp)"
expect_titles "$work/mapped/titles" "Game saved" Karnolith "Press a key to leave"
echo "PASS: games won by the controller alone with and without a mouse, as by keys; the mapping"
