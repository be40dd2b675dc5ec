#!/usr/bin/env bash
# Measures the game window under Xvfb against a bare SDL2 window drawn the same way (not a test:
# it prints figures). Usage: tools/measure_window.sh [BUILD_DIR]   (default: build)
#   start-up to the first presented frame and peak memory, game and bare window, same run;
#   CPU and wake-ups while the game waits on the opening screen;
#   wake-ups a second while the game clock runs (after "p" for Play Game).
# Needs Xvfb and xdotool. RUNS (default 5) start-ups are taken of each; the median is shown.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
game=$build/karnolith
bare=$build/tools/bare_window
runs=${RUNS:-5}
for program in "$game" "$bare"; do
  [[ -x $program ]] || { echo "measure_window: $program is missing (build it first)" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
display=
for n in $(seq 90 250); do
  if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=$n; break; fi
done
[[ -n $display ]] || { echo "measure_window: no free X display number" >&2; exit 2; }
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy KARNOLITH_REPORT_FIRST_FRAME=1

now_us() { date +%s%6N; }

# Wake-ups (voluntary context switches: the process slept and was woken) of every thread of a
# process, and its CPU ticks. Involuntary switches are preemptions, not wake-ups.
switches() {
  local total=0 file
  for file in /proc/"$1"/task/*/status; do
    total=$((total + $(awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }' "$file")))
  done
  echo "$total"
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_kb() { awk '/VmHWM/ { print $2 }' "/proc/$1/status"; }

# Starts a program in $work/run, waits for its first frame; sets pid and first_ms.
start() {
  rm -rf "$work/run" && mkdir "$work/run"
  local t0 line
  t0=$(now_us)
  (cd "$work/run" && exec "$@" 2>"$work/run/stderr" >/dev/null) &
  pid=$!
  for _ in $(seq 400); do
    line=$(grep -m1 'first frame at' "$work/run/stderr" 2>/dev/null || true)
    [[ -n $line ]] && break
    sleep 0.025
  done
  [[ -n $line ]] || { echo "measure_window: no first frame from $1" >&2; cat "$work/run/stderr" >&2; exit 1; }
  first_ms=$(awk -v t="$(sed 's/.* at \([0-9]*\) us/\1/' <<<"$line")" -v t0="$t0" \
    'BEGIN { printf "%.1f", (t - t0) / 1000 }')
}
stop() {
  kill "$pid" 2>/dev/null || true  # SDL turns SIGTERM into a quit event: the game ends as closed
  wait "$pid" 2>/dev/null || true
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

measure_start_up() {  # name, command...: one line of median figures
  local name=$1 times=() peaks=()
  shift
  for _ in $(seq "$runs"); do
    start "$@"
    sleep 0.5
    times+=("$first_ms")
    peaks+=("$(peak_kb "$pid")")
    stop
  done
  local t p
  t=$(printf '%s\n' "${times[@]}" | median)
  p=$(printf '%s\n' "${peaks[@]}" | median)
  printf '%-12s first frame %7.1f ms   peak memory %7.1f MB   (median of %d)\n' \
    "$name" "$t" "$(awk -v k="$p" 'BEGIN { print k / 1024 }')" "$runs"
  eval "${name}_ms=$t ${name}_kb=$p"
}

echo "Under Xvfb 1920x1080x24, both windows at 1280 x 960 (scale 2)"
measure_start_up bare "$bare" 2
measure_start_up game "$game" --scale 2
awk -v gm="$game_ms" -v bm="$bare_ms" -v gk="$game_kb" -v bk="$bare_kb" 'BEGIN {
  printf "game / bare: start-up %.2fx, peak memory %.2fx (goal: each within 1.3x)\n", gm / bm, gk / bk }'

# Waiting, then playing: one run of the game.
seconds=${SECONDS_MEASURED:-20}
sample() {  # prints "wake-ups cpu-ticks" over $seconds
  local s0 c0
  s0=$(switches "$pid"); c0=$(cpu_ticks "$pid")
  sleep "$seconds"
  echo "$(($(switches "$pid") - s0)) $(($(cpu_ticks "$pid") - c0))"
}
start "$game" --scale 2
sleep 1
read -r wakes ticks < <(sample)
echo "waiting on the opening screen for ${seconds} s: $wakes wake-ups, $ticks CPU ticks (goal: none)"
window=$(xdotool search --name '^Karnolith$' | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key p
sleep 1.5
read -r wakes ticks < <(sample)
awk -v w="$wakes" -v s="$seconds" -v t="$ticks" 'BEGIN {
  printf "game clock running for %d s: %d wake-ups, %.1f a second, %d CPU ticks (goal: at most 2 a second)\n", s, w, w / s, t }'
stop
