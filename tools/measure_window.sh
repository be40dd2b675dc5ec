#!/usr/bin/env bash
# Measures the game window under Xvfb against a bare SDL2 window drawn the same way (not a test:
# it prints figures). Usage: tools/measure_window.sh [BUILD_DIR]   (default: build)
# At scale 1 and at scale 2, the game and the bare window in the same run:
#   start-up to the first presented frame and peak memory;
#   CPU and wake-ups while the pointer moves over the picture (about 100 moves a second);
#   CPU and wake-ups while the game waits on the opening screen, and while its clock runs
#   (after "p" for Play Game).
# Needs Xvfb and xdotool. RUNS (default 5) start-ups are taken of each; the median is shown.
# SECONDS_MEASURED (default 10) is the length of each CPU and wake-up sample.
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
# -noreset: without it the server resets when its last client leaves, and every program started
# after that waits for the reset.
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy KARNOLITH_REPORT_FIRST_FRAME=1

now_us() { date +%s%6N; }

# Wake-ups (voluntary context switches: the process slept and was woken) of every thread of a
# process. Involuntary switches are preemptions, not wake-ups.
switches() {
  local total=0 file
  for file in /proc/"$1"/task/*/status; do
    total=$((total + $(awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }' "$file")))
  done
  echo "$total"
}
# CPU time of every thread, in microseconds (the scheduler's own count, finer than clock ticks).
cpu_us() { cat /proc/"$1"/task/*/schedstat | awk '{ ns += $1 } END { printf "%d\n", ns / 1000 }'; }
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
  kill "$pid" 2>/dev/null || true  # the game cleans up and ends by the signal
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

seconds=${SECONDS_MEASURED:-10}
# sample COMMAND...: prints "wake-ups cpu-microseconds microseconds" of $pid while COMMAND
# runs, or over $seconds.
sample() {
  local s0 c0 t0
  s0=$(switches "$pid"); c0=$(cpu_us "$pid"); t0=$(now_us)
  if [[ $# -gt 0 ]]; then "$@"; else sleep "$seconds"; fi
  echo "$(($(switches "$pid") - s0)) $(($(cpu_us "$pid") - c0)) $(($(now_us) - t0))"
}
# One line of figures: name, what, wake-ups, CPU microseconds, microseconds.
report() {
  awk -v n="$1" -v what="$2" -v w="$3" -v c="$4" -v u="$5" 'BEGIN {
    printf "%-5s %-26s %6.1f wake-ups a second   %5.2f %% of a core\n", n, what, w / (u / 1e6), 100 * c / u }'
}

# sweep TITLE: the pointer over the window's picture, about 100 moves a second for $seconds.
sweep() {
  local window moves=() i x y
  window=$(xdotool search --name "$1" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  for ((i = 0; i < seconds * 100; i++)); do
    # A zigzag over the middle of the picture, a few pixels a move, as a hand moves a mouse.
    x=$((X + WIDTH / 8 + (i * 7) % (WIDTH * 3 / 4)))
    y=$((Y + HEIGHT / 8 + (i * 3) % (HEIGHT * 3 / 4)))
    moves+=(mousemove "$x" "$y" sleep 0.01)
  done
  xdotool "${moves[@]}"
}

for scale in 1 2; do
  echo "== Under Xvfb 1920x1080x24, both windows at $((640 * scale)) x $((480 * scale)) (scale $scale)"
  measure_start_up bare "$bare" "$scale"
  measure_start_up game "$game" --scale "$scale"
  awk -v gm="$game_ms" -v bm="$bare_ms" -v gk="$game_kb" -v bk="$bare_kb" 'BEGIN {
    printf "game / bare: start-up %.2fx, peak memory %.2fx (goal: each at most 1.3x)\n", gm / bm, gk / bk }'

  start "$bare" "$scale"
  sleep 1
  read -r bare_wakes bare_cpu bare_us < <(sample sweep '^Bare window$')
  report bare "pointer moving" "$bare_wakes" "$bare_cpu" "$bare_us"
  stop

  start "$game" --scale "$scale"
  sleep 1
  read -r wakes cpu us < <(sample sweep '^Karnolith$')
  report game "pointer moving" "$wakes" "$cpu" "$us"
  awk -v g="$cpu" -v b="$bare_cpu" -v gu="$us" -v bu="$bare_us" 'BEGIN {
    printf "game / bare: pointer-motion CPU %.2fx (goal: at most 1.5x)\n", (g / gu) / (b / bu) }'
  sleep 1
  read -r wakes cpu us < <(sample)
  report game "waiting (goal: none)" "$wakes" "$cpu" "$us"
  window=$(xdotool search --name '^Karnolith$' | head -1)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key p
  sleep 1.5
  read -r wakes cpu us < <(sample)
  report game "clock (goal: at most 2/s)" "$wakes" "$cpu" "$us"
  stop
done
