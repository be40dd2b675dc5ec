# --xdg-data-dir, as the menu entry starts the game: the files go to $XDG_DATA_HOME/karnolith,
# else to ~/.local/share/karnolith, and the folder is made when missing.
source "${KARNOLITH_SCRIPTS:-$(dirname "$0")}/harness.bash" || exit 1

# "s" on the opening screen is Save Set-Up: it writes zr.def in the data folder.
script "key s" "wait 0.5" "key F12"

HOME="$work/home" XDG_DATA_HOME= run 0 --headless --script s.txt --xdg-data-dir
[ -s home/.local/share/karnolith/zr.def ] || fail "no zr.def in ~/.local/share/karnolith"

HOME="$work/home" XDG_DATA_HOME="$work/data" run 0 --headless --script s.txt --xdg-data-dir
[ -s data/karnolith/zr.def ] || fail "no zr.def in \$XDG_DATA_HOME/karnolith"

# A relative XDG_DATA_HOME is not valid and is ignored; the last folder option wins.
rm -rf home
HOME="$work/home" XDG_DATA_HOME=relative run 0 --headless --script s.txt --data-dir here \
  --xdg-data-dir
[ -s home/.local/share/karnolith/zr.def ] && [ ! -e relative ] && [ ! -e here ] ||
  fail "a relative XDG_DATA_HOME was used, or --data-dir won over a later --xdg-data-dir"
HOME="$work/home" run 0 --headless --script s.txt --xdg-data-dir --data-dir here
[ -s here/zr.def ] || fail "a later --data-dir did not win"

status=0
env -u HOME -u XDG_DATA_HOME "$program" --headless --script s.txt --xdg-data-dir 2>stderr ||
  status=$?
[ "$status" -eq 2 ] || fail "--xdg-data-dir without HOME exited $status, not 2"
expect_in stderr "HOME"
[ ! -e zr.def ] || fail "zr.def was written in the current folder"
