# F12 ends the game itself: status 0, the launch mode restored and "end" last in the trace.
source "${KARNOLITH_SCRIPTS:-$(dirname "$0")}/harness.bash" || exit 1

script "wait 0.5" "key F12"
run 0 --headless --script s.txt --trace trace
expect_trace "mode 12h" "mode 03h" "end"

# The same from standard input, and with the option's other spelling.
printf 'key F12\n' | "$program" --headless --script=- --trace=trace >stdout 2>stderr
[ $? -eq 0 ] || fail "a script from standard input did not end with status 0"
[ "$(tail -n 1 trace)" = end ] || fail "end is not the last trace line"
