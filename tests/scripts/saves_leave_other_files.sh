# A save never removes a file it did not make: a player's own hidden copies, named like the
# temporary files of earlier versions and a day old, stay beside the saved game and set-up.
source "${KARNOLITH_SCRIPTS:-$(dirname "$0")}/harness.bash" || exit 1

mine=(.zr.tmp.backup .zr.def.backup .zr.tmp.2024ok .zr.def.aB3xY9)
for name in "${mine[@]}"; do
  echo "the player's own $name" >"$name"
  touch -d "1 day ago" "$name"
done
# Save Set-Up, then a game and its Save, without the mouse.
script "wait 0.5" "key s" "wait 0.5" "key p" "wait 0.5" "key s" "wait 0.5" "key F12"
run 0 --headless --script s.txt -- v n
[ -s zr.tmp ] && [ -s zr.def ] || fail "the game and the set-up were not saved"
for name in "${mine[@]}"; do
  [ "$(cat "$name")" = "the player's own $name" ] || fail "a save removed $name"
done
