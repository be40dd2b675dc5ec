#!/usr/bin/env bash
# Plays the game headless to its interesting screens in each profile and writes them to
# docs/screenshots/ as PNGs of 640 x 480, the 4:3 shape the window gives every mode.
#   tools/make_screenshots.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${1:-build}"
cmake --build "$build" --target karnolith
program="$root/$build/karnolith"
out="$root/docs/screenshots"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

seed=7

# The geometry of each profile: the middle of Play Game and of About (driver coordinates),
# the field's origin (pixels), the square pitch (driver units) and the driver's x per pixel.
geometry() {
  case "$1" in
    v) play="111 236" about="287 350" y0=87 pitch_x=19 pitch_y=19 scale=1 ;;
    e) play="111 172" about="287 255" y0=60 pitch_x=19 pitch_y=14 scale=1 ;;
    c) play="110 98" about="286 146" y0=40 pitch_x=20 pitch_y=10 scale=2 ;;
  esac
  # the default board: 16 columns, centred
  case "$1" in
    c) x0=$(half2 $((321 - 10 * 16))) ;;
    *) x0=$(half2 $((641 - 19 * 16))) ;;
  esac
}
half2() {  # N / 2, a half going to the even neighbour
  local q=$(($1 / 2))
  if [ $(($1 % 2)) -ne 0 ] && [ $((q % 2)) -ne 0 ]; then q=$((q + 1)); fi
  echo "$q"
}
centre() {  # centre ROW COLUMN: a square's middle in driver coordinates
  echo "$(half2 $((2 * (x0 * scale + pitch_x * $2) + pitch_x))) $(half2 $((2 * (y0 + pitch_y * $1) + pitch_y)))"
}
helps() { [ "$1" -gt 0 ] && printf 'text %s\n' "$(printf 'h%.0s' $(seq "$1"))" || true; }

# play TAIL FILE LINES...: runs the lines as a script, then dumps the screen to FILE.png.
play() {
  local tail="$1" file="$2"
  shift 2
  printf '%s\n' "wait 0.5" "$@" "wait 1" "dump $file.png" >s.txt
  rm -f zr.def zr.tmp
  "$program" --headless --script s.txt --seed "$seed" --trace trace -- "$tail" >/dev/null 2>&1 || true
}
beeped() { grep -q '^beep ' trace; }

# scale NAME: the dump at 640 x 480, each pixel kept sharp.
scale() {
  # No time stamps in the file, so the same pixels always give the same bytes.
  convert "$1.png" -filter point -resize '640x480!' -define png:exclude-chunks=date,time "$out/$1.png"
  echo "docs/screenshots/$1.png"
}

for p in v e c; do
  geometry $p
  name=$(case $p in v) echo vga ;; e) echo ega ;; c) echo cga ;; esac)

  play $p "${name}_opening"
  scale "${name}_opening"

  play $p "${name}_help" "click left $about" "wait 1"
  scale "${name}_help"

  # A game in progress: twenty Help moves, a bomb mark and a question mark, eight seconds on.
  play $p "${name}_game" "click left $play" "wait 0.5" "$(helps 20)" "wait 0.5" \
    "click right $(centre 13 15)" "wait 0.3" "click right $(centre 13 14)" "wait 0.3" \
    "click right $(centre 13 14)" "wait 8"
  scale "${name}_game"

  # A win: the fewest Help moves that find every gold bar (a win beeps).
  low=1 high=189
  while [ $low -lt $high ]; do
    mid=$(((low + high) / 2))
    play $p "${name}_won" "click left $play" "wait 0.5" "$(helps $mid)" "wait 3"
    if beeped; then high=$mid; else low=$((mid + 1)); fi
  done
  play $p "${name}_won" "click left $play" "wait 0.5" "$(helps $low)" "wait 3"
  scale "${name}_won"

  # A loss: a few Help moves, then the right-hand column from the bottom up until a mine.
  for row in 13 12 11 10 9 8 7 6 5 4 3 2 1 0; do
    play $p "${name}_lost" "click left $play" "wait 0.5" "$(helps 12)" "wait 2" \
      "click left $(centre $row 15)" "wait 0.5"
    beeped && break
  done
  scale "${name}_lost"
done

# The README's sample game: its recording replayed as the animated GIF --gif makes.
"$program" --replay "$out/sample_game.txt" --gif "$out/sample_game.gif"
echo "docs/screenshots/sample_game.gif"
