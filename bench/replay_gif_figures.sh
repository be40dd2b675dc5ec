#!/usr/bin/env bash
# The figures of --replay FILE --gif OUT: how much faster than real time a GIF is rendered on
# one core, the size of the README's sample game at scale 1, and the peak memory for that game
# and for a recording ten times as long (it should stay flat).
#   bench/replay_gif_figures.sh [BUILD_DIR] [RUNS]   (default: build, 5 runs; needs GNU time,
#                                                     Debian's package time)
set -euo pipefail
cd "$(dirname "$0")/.."
program="$PWD/${1:-build}/karnolith"
runs=${2:-5}
sample="$PWD/docs/screenshots/sample_game.txt"
[[ -x $program ]] || { echo "no program at $program: build it first" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "GNU time is missing: apt-get install time" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The recorded time of a recording: the sum of its waits (the reads between add a few ms).
seconds_of() { awk '$1 == "wait" { s += $2 } END { printf "%.1f", s }' "$1"; }

# The median of the runs' wall-clock seconds, and the largest peak RSS (KB), on core 0 alone.
measure() {  # measure RECORDING GIF
  local times=() peak=0 kb started
  for _ in $(seq "$runs"); do
    started=$EPOCHREALTIME
    kb=$(taskset -c 0 /usr/bin/time -f '%M' "$program" --replay "$1" --gif "$2" 2>&1 >/dev/null |
         tail -n 1)
    times+=("$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f", b - a }')")
    ((kb > peak)) && peak=$kb
  done
  median=$(printf '%s\n' "${times[@]}" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  echo "$median $peak"
}

# Ten games' input in a row: the sample's body (without its ending F12) ten times over, each
# starting from where the last one left the game.
long="$work/long_game.txt"
{
  grep '^#' "$sample"
  for _ in $(seq 10); do grep -v -e '^#' -e '^key F12$' "$sample"; done
  echo "key F12"
} >"$long"

read -r sample_s sample_kb < <(measure "$sample" "$work/sample.gif")
read -r long_s long_kb < <(measure "$long" "$work/long.gif")
recorded=$(seconds_of "$sample")
long_recorded=$(seconds_of "$long")
awk -v r="$recorded" -v s="$sample_s" -v lr="$long_recorded" -v ls="$long_s" \
    -v size="$(stat -c %s "$work/sample.gif")" -v lsize="$(stat -c %s "$work/long.gif")" \
    -v kb="$sample_kb" -v lkb="$long_kb" -v runs="$runs" 'BEGIN {
  printf "sample game: %.1f s of play rendered in %.3f s on one core (median of %d): %.0fx real time\n", r, s, runs, r / s
  printf "             GIF at scale 1: %d bytes (%.0f KB); peak memory %d KB\n", size, size / 1024, kb
  printf "ten games:   %.1f s of play rendered in %.3f s: %.0fx real time\n", lr, ls, lr / ls
  printf "             GIF: %.0f KB; peak memory %d KB (%.2f times the sample game'"'"'s)\n", lsize / 1024, lkb, lkb / kb
}'
