# --adapters: the probe goes from VGA down to the first mode the display accepts.
source "${KARNOLITH_SCRIPTS:-$(dirname "$0")}/harness.bash" || exit 1

script "dump screen.pgm"
run 3 --headless --script s.txt --trace trace --adapters ega,cga
expect_trace "refused 12h" "mode 10h" "mode 03h" "end"
[ "$(pgm_size screen.pgm)" = "640 350" ] || fail "the EGA dump is not 640 x 350"

run 3 --headless --script s.txt --trace trace --adapters cga
expect_trace "refused 12h" "refused 10h" "mode 04h" "mode 03h" "end"
[ "$(pgm_size screen.pgm)" = "320 200" ] || fail "the CGA dump is not 320 x 200"

# No graphics mode at all: the game cannot run, and says why.
run 1 --headless --script s.txt --trace trace --adapters none
expect_in stderr "Graphics card"
[ "$(tail -n 1 trace)" = end ] || fail "end is not the last trace line"

# A mode forced by the command tail that the display refuses.
run 1 --headless --script s.txt --adapters vga,ega -- c
[ -s stderr ] || fail "a refused forced mode gave no message"
