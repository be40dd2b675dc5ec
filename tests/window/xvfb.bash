# Shared by the real-window tests (sourced; not a test itself): a work folder, cleanup of the
# game and the X server, and a private Xvfb at 24 bits on a free display number.
# After sourcing, $work, $program and DISPLAY are set, fail() reports and ends the test, and the
# test keeps the game's process id in $game_pid.

# fail MESSAGE: the message and what the game wrote on standard error, then the end (a test
# that reports more defines its own before sourcing this).
if ! declare -F fail >/dev/null; then
  fail() {
    echo "FAIL: $*" >&2
    [[ -f $work/stderr ]] && sed 's/^/  karnolith: /' "$work/stderr" >&2
    exit 1
  }
fi

program=$(realpath "$1")
work=$(mktemp -d)
# The player's records of a game won or lost stay in the test's folder.
export XDG_DATA_HOME=$work/data-home
xvfb_pid=
game_pid=
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# start_xvfb WIDTHxHEIGHT: a private Xvfb with a 24-bit screen (the default of xvfb-run is
# 8-bit) on a display number it finds free itself (-displayfd: it also sees the servers of other
# mount namespaces, whose lock files this one cannot). It never resets when its last client
# leaves (a game started just then would find no server), and repeats no key (its longest
# delay, 65 s): on a busy machine a scripted key can stay down past the usual half second, and
# its repeats would be more presses.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset -ardelay 65000 \
    3>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do [[ -s $work/xvfb.display ]] && break; sleep 0.05; done
  [[ -s $work/xvfb.display ]] || fail "Xvfb did not start: $(tail -n 3 "$work/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$work/xvfb.display")"
  for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
  xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start"
}

# await_first_frame STDERR [WHO]: waits up to 10 s for the game to say on STDERR that its first
# frame is up (KARNOLITH_REPORT_FIRST_FRAME=1), then sets $window to its window, found by its
# first title.
await_first_frame() {
  local who=${2:+$2: }
  for _ in $(seq 200); do grep -q 'first frame' "$1" 2>/dev/null && break; sleep 0.05; done
  grep -q 'first frame' "$1" || fail "${who}the window showed no picture"
  window=$(xdotool search --name '^Karnolith$' | head -1)
  [[ -n $window ]] || fail "${who}no window titled Karnolith"
}

# watch_titles OUT: every title of the game's window (found by its first title, Karnolith), as
# it changes, until the game ($game_pid) ends. Read as _NET_WM_NAME, in UTF-8 whatever the
# caller's locale (xprop writes octal escapes in the C locale).
watch_titles() {
  local window= last= now
  for _ in $(seq 200); do
    window=$(xdotool search --name '^Karnolith$' 2>/dev/null | head -1) && [[ -n $window ]] && break
    sleep 0.05
  done
  while kill -0 "$game_pid" 2>/dev/null; do
    # The window may be gone by now: the game has just ended.
    now=$(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_NAME 2>/dev/null |
      sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p' || true)
    [[ -n $now && $now != "$last" ]] && echo "$now" >>"$1"
    last=$now
    sleep 0.05
  done
}

# expect_titles FILE TITLE...: each title, in this order, among those of FILE.
expect_titles() {
  local file=$1 at=0 line
  shift
  for title in "$@"; do
    line=$(tail -n +$((at + 1)) "$file" | grep -n -x -F -m1 -- "$title" | cut -d: -f1 || true)
    [[ -n $line ]] || fail "no title '$title' (the titles were: $(tr '\n' '|' <"$file"))"
    at=$((at + line))
  done
}
