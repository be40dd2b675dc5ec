# Shared by the game's end-to-end runs (sourced after harness.bash): where things lie on the
# game screen of each profile, hand-made saved games, and pixels of a PGM dump.

games="$KARNOLITH_SCRIPTS/../data/games"

# use_game NAME: the hand-made saved game NAME becomes zr.tmp.
use_game() { cp "$games/$1" zr.tmp || fail "no saved game $1"; }

# half2 N: N / 2 rounded to the nearest whole number, a half going to the even neighbour.
half2() {
  local q=$(($1 / 2))
  if [ $(($1 % 2)) -ne 0 ] && [ $((q % 2)) -ne 0 ]; then q=$((q + 1)); fi
  echo "$q"
}

# profile P (v, e or c) COLUMNS: sets the game screen's geometry for a board that wide:
# x0 y0 (pixels), pitch_x pitch_y (pointer units), scale (driver x per pixel), load (the
# centre of Load Previous Game on the opening screen).
profile() {
  case "$1" in
    v) x0=$(half2 $((641 - 19 * $2))); y0=87; pitch_x=19; pitch_y=19; scale=1; load="111 350" ;;
    e) x0=$(half2 $((641 - 19 * $2))); y0=60; pitch_x=19; pitch_y=14; scale=1; load="111 255" ;;
    c) x0=$(half2 $((321 - 10 * $2))); y0=40; pitch_x=20; pitch_y=10; scale=2; load="110 146" ;;
  esac
  pixel_x=$((pitch_x / scale))
}

# centre ROW COLUMN: the driver coordinates of a square's centre.
centre() {
  echo "$(half2 $((2 * (x0 * scale + pitch_x * $2) + pitch_x))) $(half2 $((2 * (y0 + pitch_y * $1) + pitch_y)))"
}

# corner ROW COLUMN: the top-left pixel of a square's box.
corner() { echo "$((x0 + pixel_x * $2)) $((y0 + pitch_y * $1))"; }

# click_square ROW COLUMN [HOLD]: a left click on a square, held HOLD seconds (default 0.1).
click_square() {
  printf '%s\n' "move $(centre "$1" "$2")" "press left" "wait ${3:-0.1}" "release left" "wait 0.4"
}

# pgm_pixel FILE X Y: the attribute of one pixel of a binary PGM dump.
pgm_pixel() {
  local magic size maxval width
  { read -r magic; read -r size; read -r maxval; } <"$1"
  width=${size% *}
  local header=$((${#magic} + ${#size} + ${#maxval} + 3))
  od -An -tu1 -j $((header + $3 * width + $2)) -N1 "$1" | tr -d ' '
}

# expect_pixel FILE X Y ATTRIBUTE [WHAT]
expect_pixel() {
  local got
  got="$(pgm_pixel "$1" "$2" "$3")"
  [ "$got" = "$4" ] || fail "${5:-pixel} ($2, $3) of $1 is $got, not $4"
}

# saved_value LINE: the number on a line of zr.tmp, without its blanks and line end.
saved_value() { sed -n "${1}p" zr.tmp | tr -d ' \r'; }
# saved_state ROW COLUMN ROWS: the state of a square as zr.tmp holds it (column by column).
saved_state() { saved_value $((8 + 4 * ($2 * $3 + $1) + 1)); }
