# What the menu's choices leave on the screen: Save Set-Up goes on without drawing the opening
# screen again, About and a failed load draw it again, whole, with its colours back.
source "$KARNOLITH_SCRIPTS/harness.bash"
source "$KARNOLITH_SCRIPTS/game_helpers.bash"

for p in v e c; do
  case $p in
    v) play="33 191" save="209 191" ;;
    e) play="33 139" save="209 139" ;;
    c) play="16 80" save="104 80" ;;
  esac
  ring() { echo $((${1% *} - 1)) $((${1#* } - 1)); }

  # Keyboard: after Save Set-Up the focus stays on it; a new drawing would start at Play Game.
  rm -f zr.def
  script "wait 0.2" "key s" "wait 0.2" "dump saved.pgm"
  run 3 --headless --script s.txt -- ${p}n
  [ -f zr.def ] || fail "$p: Save Set-Up wrote no zr.def"
  expect_pixel saved.pgm $(ring "$save") 0 "$p: the focus ring on Save Set-Up"
  [ "$(pgm_pixel saved.pgm $(ring "$play"))" != 0 ] || fail "$p: the screen was drawn again"

  # About, then Esc on the help pages: the same opening screen as before, in its colours.
  for tail in ${p}n $p; do
    script "wait 0.2" "dump before.pgm" "dump before.png" "key a" "wait 0.5" "dump help.png" \
      "key Esc" "wait 0.5" "dump after.pgm" "dump after.png"
    run 3 --headless --script s.txt -- $tail
    ! cmp -s before.png help.png || fail "$tail: About showed no help pages"
    # The frame leaves the last row (EGA) or column (CGA) as the help pages left it.
    case $p in
      v) cmp -s before.pgm after.pgm || fail "$tail: the opening screen came back changed" ;;
      e) cmp -s before.png after.png || fail "$tail: the opening screen came back changed" ;;
      c) [ "$(pgm_pixel after.pgm 150 30)" = "$(pgm_pixel before.pgm 150 30)" ] &&
        [ "$(pgm_pixel after.pgm 100 100)" = "$(pgm_pixel before.pgm 100 100)" ] ||
        fail "$tail: the opening screen did not come back" ;;
    esac
  done
done

# Load Previous Game without a saved game: the opening screen again, the focus on Play Game.
script "wait 0.2" "key Down" "wait 0.1" "key l" "wait 0.2" "dump load.pgm"
run 3 --headless --script s.txt -- vn
expect_pixel load.pgm 32 190 0 "the focus ring on Play Game after a failed load"
