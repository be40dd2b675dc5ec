# --help and --version print on standard output and end with status 0.
source "${KARNOLITH_SCRIPTS:-$(dirname "$0")}/harness.bash" || exit 1

run 0 --help
expect_in stdout "Usage: karnolith"
expect_in stdout "--headless"
[ ! -s stderr ] || fail "--help wrote to standard error"

run 0 --version
grep -qE '^karnolith [0-9]+\.[0-9]+\.[0-9]+$' stdout || fail "--version printed: $(cat stdout)"
