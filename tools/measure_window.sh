#!/usr/bin/env bash
# Measures the game window under Xvfb against a bare SDL2 window drawn the same way (not a test:
# it prints figures). Usage: tools/measure_window.sh [BUILD_DIR]   (default: build)
# At scale 1 and at scale 2, in rounds: each round starts the bare window, then the game, so a
# machine whose speed drifts slows both alike. Of each program in each round:
#   start-up to the first presented frame and peak memory;
#   CPU and wake-ups while the pointer moves over the picture (about 100 moves a second);
#   of the game also CPU and wake-ups while it waits on the opening screen, and while its clock
#   runs (after "p" for Play Game).
# Every figure is given as the median of the rounds with their spread (lowest to highest), and
# the game against the bare window as the median of the rounds' ratios. The load average before
# and after says how busy the machine was.
# Needs Xvfb and xdotool. RUNS (default 5) rounds are counted, after one that is not;
# SECONDS_MEASURED (default 5) is the length of each CPU and wake-up sample.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
game=$build/karnolith
bare=$build/tools/bare_window
runs=${RUNS:-5}
seconds=${SECONDS_MEASURED:-5}
for program in "$game" "$bare"; do
  [[ -x $program ]] || { echo "measure_window: $program is missing (build it first)" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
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
load_average() { cut -d' ' -f1-3 /proc/loadavg; }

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
  pid=
}

# sample COMMAND...: prints "wake-ups-a-second percent-of-a-core" of $pid while COMMAND runs,
# or over $seconds.
sample() {
  local s0 c0 t0
  s0=$(switches "$pid"); c0=$(cpu_us "$pid"); t0=$(now_us)
  if [[ $# -gt 0 ]]; then "$@"; else sleep "$seconds"; fi
  awk -v w="$(($(switches "$pid") - s0))" -v c="$(($(cpu_us "$pid") - c0))" \
    -v u="$(($(now_us) - t0))" 'BEGIN { printf "%.1f %.3f\n", w / (u / 1e6), 100 * c / u }'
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

# One round of a program: start-up, memory, and the pointer sweep; the game also waits, then
# runs its clock. Appends to the figures' lists, named NAME_WHAT.
declare -A figures=()
keep() { figures[$1]+="$2 "; }
round() {  # round NAME TITLE COMMAND...
  local name=$1 title=$2 wakes cpu window
  shift 2
  start "$@"
  sleep 0.5
  keep "${name}_start" "$first_ms"
  keep "${name}_memory" "$(awk -v k="$(peak_kb "$pid")" 'BEGIN { printf "%.1f", k / 1024 }')"
  sleep 0.5
  read -r wakes cpu < <(sample sweep "$title")
  keep "${name}_sweep_wakes" "$wakes"
  keep "${name}_sweep_cpu" "$cpu"
  if [[ $name == game ]]; then
    sleep 1
    read -r wakes cpu < <(sample)
    keep game_wait_wakes "$wakes"
    keep game_wait_cpu "$cpu"
    window=$(xdotool search --name "$title" | head -1)
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key p
    sleep 1.5
    read -r wakes cpu < <(sample)
    keep game_clock_wakes "$wakes"
    keep game_clock_cpu "$cpu"
  fi
  stop
}

# spread UNIT VALUES...: "median UNIT (lowest-highest)".
spread() {
  local unit=$1
  shift
  printf '%s\n' "$@" | sort -g | awk -v unit="$unit" '{ v[NR] = $1 } END {
    printf "%8.2f%s (%.2f-%.2f)", v[int((NR + 1) / 2)], unit, v[1], v[NR] }'
}
# ratios A_VALUES B_VALUES: the round-by-round A/B.
ratios() {
  paste -d' ' <(tr ' ' '\n' <<<"$1" | sed '/^$/d') <(tr ' ' '\n' <<<"$2" | sed '/^$/d') |
    awk '{ printf "%.3f ", $1 / $2 }'
}
line() {  # line LABEL KEY
  # shellcheck disable=SC2086
  printf '  %-42s %s\n' "$1" "$(spread '' ${figures[$2]})"
}
ratio_line() {  # ratio_line LABEL KEY GOAL
  # shellcheck disable=SC2046
  printf '  %-42s %s  %s\n' "$1" "$(spread x $(ratios "${figures[game_$2]}" "${figures[bare_$2]}"))" "$3"
}

echo "load average before: $(load_average) on $(nproc) cores"
for scale in 1 2; do
  figures=()
  round bare '^Bare window$' "$bare" "$scale" >/dev/null
  round game '^Karnolith$' "$game" --scale "$scale" >/dev/null
  figures=()
  for _ in $(seq "$runs"); do
    round bare '^Bare window$' "$bare" "$scale"
    round game '^Karnolith$' "$game" --scale "$scale"
  done
  echo "== Under Xvfb 1920x1080x24, both windows at $((640 * scale)) x $((480 * scale)) (scale $scale):" \
    "median of $runs rounds (lowest-highest)"
  line "bare window: first frame, ms" bare_start
  line "game:        first frame, ms" game_start
  line "bare window: peak memory, MB" bare_memory
  line "game:        peak memory, MB" game_memory
  line "bare window: pointer moving, wake-ups/s" bare_sweep_wakes
  line "game:        pointer moving, wake-ups/s" game_sweep_wakes
  line "bare window: pointer moving, % of a core" bare_sweep_cpu
  line "game:        pointer moving, % of a core" game_sweep_cpu
  line "game: waiting, wake-ups/s (goal: none)" game_wait_wakes
  line "game: waiting, % of a core" game_wait_cpu
  line "game: clock, wake-ups/s (goal: at most 2)" game_clock_wakes
  line "game: clock, % of a core" game_clock_cpu
  ratio_line "game / bare: start-up" start "(goal: at most 1.3x)"
  ratio_line "game / bare: peak memory" memory "(goal: at most 1.3x)"
  ratio_line "game / bare: pointer-motion CPU" sweep_cpu "(goal: at most 1.5x)"
done
echo "load average after: $(load_average)"
