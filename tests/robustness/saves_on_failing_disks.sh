# Save and Save Set-Up on real file systems that fail: a full one and a read-only one, and on
# files that are write-protected. Small
# tmpfs mounts in a mount namespace of the test's own where the machine allows it; otherwise a
# file size limit (writes fail as on a full disk) and a folder without write permission (as
# another user when the test runs as root). The earlier files stay whole, each failure is one
# line on standard error, and play goes on to the exit screen (status 0).
# Usage: bash saves_on_failing_disks.sh PROGRAM   (inside: ... PROGRAM --inside KIND FOLDER)
set -uo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
old_game="$here/../data/games/big_20x31.tmp"
old_setup=$'kept\r\n 10 \r\n 35 \r\n 10 \r\n 16 \r\n 14 \r\n'

# Without a mouse: load the game, save it (refused), back to the opening screen, raise MINES,
# Save Set-Up (refused), EXIT and a key.
script=$'wait 0.5\nkey l\nwait 1\nkey s\nwait 0.5\nkey Esc\nwait 1\nkey m\nkey Enter\nwait 0.5\nkey s\nwait 0.5\nkey e\nwait 1\nkey x\n'

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

put_old_files() {  # put_old_files FOLDER
  cp "$old_game" "$1/zr.tmp" && printf '%s' "$old_setup" >"$1/zr.def" && chmod 644 "$1"/zr.*
}

# play FOLDER [COMMAND PREFIX...]: runs the script there; standard error in $err, status in $status.
play() {
  local folder=$1
  shift
  printf '%s' "$script" >"$work/script.txt"
  # Standard error through a pipe: a file size limit must not stop the messages themselves.
  err=$({ "$@" "$program" --headless --script "$work/script.txt" --data-dir "$folder" -- v n \
    2>&1 >/dev/null; echo "status=$?"; } | cat)
  status=${err##*status=}
  err=${err%status=*}
}

check() {  # check NAME FOLDER REASON
  local name=$1 folder=$2 reason=$3
  [ "$status" = 0 ] || fail "$name: the run ended with status $status, not at the exit screen: $err"
  cmp -s "$folder/zr.tmp" "$old_game" || fail "$name: zr.tmp is not the earlier game"
  [ "$(od -An -c "$folder/zr.def")" = "$(printf '%s' "$old_setup" | od -An -c)" ] ||
    fail "$name: zr.def is not the earlier set-up"
  local lines
  lines=$(printf '%s' "$err" | grep -c . || true)
  [ "$lines" = 2 ] || fail "$name: $lines lines on standard error, not 2: $err"
  printf '%s' "$err" | grep -q "the game was not saved to zr.tmp.*$reason" ||
    fail "$name: no line for the game saying \"$reason\": $err"
  printf '%s' "$err" | grep -q "the set-up was not saved to zr.def.*$reason" ||
    fail "$name: no line for the set-up saying \"$reason\": $err"
  [ -z "$(find "$folder" -name '.zr*')" ] || fail "$name: a temporary file was left behind"
  echo "$name: the earlier files are whole, two lines told, play went on"
}

# --- inside a mount namespace of our own ------------------------------------------------
if [ "${2:-}" = --inside ]; then
  kind=$3 folder=$4 work=$4/..
  mount -t tmpfs -o size=64k tmpfs "$folder" || exit 77
  put_old_files "$folder"
  if [ "$kind" = full ]; then
    dd if=/dev/zero of="$folder/filler" bs=4k count=64 2>/dev/null
    play "$folder"
    check "full tmpfs" "$folder" "No space left on device"
  else
    mount -o remount,ro "$folder" || exit 77
    play "$folder"
    check "read-only tmpfs" "$folder" "Read-only file system"
  fi
  exit 0
fi

work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
mounted=no
if unshare -rm --propagation private true 2>/dev/null; then
  for kind in full read-only; do
    mkdir -p "$work/$kind/data"
    unshare -rm --propagation private bash "$0" "$1" --inside "$kind" "$work/$kind/data"
    case $? in
      0) mounted=yes ;;
      77) echo "$kind tmpfs: skipped (no mount allowed in a mount namespace)" ;;
      *) exit 1 ;;
    esac
  done
else
  echo "tmpfs: skipped (no user and mount namespace on this machine)"
fi

# A file size limit of 0: every write of a file fails, as on a full disk.
mkdir -p "$work/limit"
put_old_files "$work/limit"
play "$work/limit" bash -c 'ulimit -f 0; trap "" XFSZ; exec "$@"' limit
check "file size limit" "$work/limit" "File too large"

# A folder without write permission; root writes anywhere, so root runs it as nobody.
mkdir -p "$work/readonly"
put_old_files "$work/readonly"
chmod 666 "$work/readonly"/zr.*  # the files may be written, by nobody too: only the folder may not
chmod 555 "$work/readonly"
chmod 755 "$work"
if [ "$(id -u)" != 0 ]; then
  play "$work/readonly"
  check "read-only folder" "$work/readonly" "Permission denied"
elif command -v setpriv >/dev/null && setpriv --reuid=65534 --regid=65534 --clear-groups \
  test -x "$program" 2>/dev/null; then
  play "$work/readonly" setpriv --reuid=65534 --regid=65534 --clear-groups
  check "read-only folder (as nobody)" "$work/readonly" "Permission denied"
else
  echo "read-only folder: skipped (running as root, and nobody cannot run $program)"
fi
# Write-protected files (mode 444) in a folder that would allow new ones: DOS refused to open a
# read-only file for output, and so does the game. Root may write anything: root plays as nobody.
mkdir -p "$work/protected"
put_old_files "$work/protected"
chmod 444 "$work/protected"/zr.*
chmod 777 "$work/protected"
if [ "$(id -u)" != 0 ]; then
  play "$work/protected"
  check "write-protected files" "$work/protected" "the file is write-protected"
elif command -v setpriv >/dev/null && setpriv --reuid=65534 --regid=65534 --clear-groups \
  test -x "$program" 2>/dev/null; then
  play "$work/protected" setpriv --reuid=65534 --regid=65534 --clear-groups
  check "write-protected files (as nobody)" "$work/protected" "the file is write-protected"
else
  echo "write-protected files: skipped (running as root, and nobody cannot run $program)"
fi
[ $mounted = yes ] || echo "(no real small file system was mounted: the size limit stood in)"
