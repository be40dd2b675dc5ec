# The README's sample GIF is what --replay --gif makes of its committed recording now, byte for
# byte (tools/make_screenshots.sh makes it again after a change to the pictures or the GIF).
source "${KARNOLITH_SCRIPTS:-$(dirname "$0")}/harness.bash" || exit 1
screenshots="${KARNOLITH_SCRIPTS:-$(dirname "$0")}/../../docs/screenshots"

run 0 --replay "$screenshots/sample_game.txt" --gif sample.gif
cmp -s sample.gif "$screenshots/sample_game.gif" ||
  fail "docs/screenshots/sample_game.gif is not what the recording makes: run tools/make_screenshots.sh"
