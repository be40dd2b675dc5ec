# An empty script: the game waits for input at once, the run ends with status 3.
source "${KARNOLITH_SCRIPTS:-$(dirname "$0")}/harness.bash" || exit 1

script "# nothing but a comment"
run 3 --headless --script s.txt --trace trace
expect_trace "mode 12h" "mode 03h" "end"

# A script that ends with a button held ends too.
script "move 10 10" "press left"
run 3 --headless --script s.txt --trace trace
expect_trace "mode 12h" "mode 03h" "end"
