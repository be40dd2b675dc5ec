# A script is read as it comes: an endless or over-long one is refused at its first bad line,
# without reading on, and never grows the program (each run is stopped by `timeout` if it
# reads on for ever).
source "${KARNOLITH_SCRIPTS:-$(dirname "$0")}/harness.bash" || exit 1

# run_piped STATUS COMMAND ARGS...: the program reads COMMAND's output as its script.
run_piped() {
  local expected=$1 feed=$2
  shift 2
  local status=0
  "$feed" | timeout 60 "$program" --headless --script - "$@" >stdout 2>stderr || status=$?
  [ "$status" -eq "$expected" ] || fail "$feed | karnolith $* exited $status, expected $expected"
}

endless_lines() { yes; }
endless_keys() { yes "key a"; }
endless_waits() { yes "wait 0"; }

run_piped 2 endless_lines --trace trace
expect_in stderr "script standard input, line 1: unknown command \"y\""
[ ! -e trace ] || fail "a refused script started the game"

# Valid lines for ever: refused once they give more events than any script needs, or once the
# text passes the longest script.
run_piped 2 endless_keys
expect_in stderr "script standard input, line 1048577: the script gives more than 1048576 events"
run_piped 2 endless_waits
expect_in stderr "script standard input, line 2396746: the script goes on past 16 MiB"

# A line with no end: refused once it is longer than any command.
status=0
timeout 60 "$program" --headless --script /dev/zero >stdout 2>stderr || status=$?
[ "$status" -eq 2 ] || fail "--script /dev/zero exited $status, expected 2"
expect_in stderr "script /dev/zero, line 1: longer than 16384 characters"

# The longest line is taken, even as the last line without its end.
{ printf 'wait 0.5\n# '; head -c 16382 /dev/zero | tr '\0' x; } >s.txt
run 3 --headless --script s.txt
