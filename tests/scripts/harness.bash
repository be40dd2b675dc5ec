# Shared by the end-to-end runs: a fresh folder per test, and checks that fail loudly.
# Sourced (not a test itself: the tests are the *.sh files).
set -u

program="$1"
case "$program" in /*) ;; *) program="$PWD/$program" ;; esac
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() {
  echo "FAIL: $*" >&2
  for file in stdout stderr trace; do
    [ -f "$work/$file" ] && { echo "--- $file:" >&2; cat "$work/$file" >&2; }
  done
  exit 1
}

# run STATUS ARGS...: runs the program with stdout, stderr and trace kept in the work folder,
# and checks its exit status.
run() {
  local expected="$1"
  shift
  local status=0
  "$program" "$@" >stdout 2>stderr || status=$?
  [ "$status" -eq "$expected" ] || fail "karnolith $* exited $status, expected $expected"
}

# script TEXT: writes the script file s.txt.
script() { printf '%s\n' "$@" >s.txt; }

expect_in() {  # expect_in FILE TEXT
  grep -qF -- "$2" "$1" || fail "'$2' is not in $1"
}

expect_trace() {  # expect_trace LINE...: the trace is exactly these lines
  local expected
  expected="$(printf '%s\n' "$@")"
  [ "$(cat trace)" = "$expected" ] || fail "the trace is not: $*"
}

# pgm_size FILE: "WIDTH HEIGHT" of a binary PGM, which must be P5 with maxval 255.
pgm_size() {
  local magic size maxval
  { read -r magic; read -r size; read -r maxval; } <"$1"
  [ "$magic" = P5 ] && [ "$maxval" = 255 ] || fail "$1 is not a P5 PGM of maxval 255"
  echo "$size"
}
