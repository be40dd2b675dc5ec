# --help and --version print on standard output and end with status 0; the manual's options
# are the ones --help lists from the command line's table, with the same arguments.
manual="$(cd "$(dirname "$0")/../../docs" && pwd)/karnolith.6"
source "${KARNOLITH_SCRIPTS:-$(dirname "$0")}/harness.bash" || exit 1

run 0 --help
expect_in stdout "Usage: karnolith"
expect_in stdout "--headless"
[ ! -s stderr ] || fail "--help wrote to standard error"

# "--seed N" from each: --help's option lines, and the manual's tagged paragraphs under OPTIONS
# (.BI \-\-seed " n"), the argument in capitals as --help writes it.
grep -oE '^  --[a-z-]+( [A-Z:]+)?' stdout | sed 's/^  //' | sort >help_options
awk '/^\.SH/ { options = ($0 == ".SH OPTIONS") } options && tagged { print } { tagged = ($0 == ".TP") }' \
  "$manual" | sed -E 's/^\.BI? //; s/\\-/-/g; s/ *" */ /g; s/ +$//' |
  awk '{ print $1 (NF > 1 ? " " toupper($2) : "") }' | sort >manual_options
[ "$(wc -l <help_options)" -ge 14 ] || fail "--help lists only: $(cat help_options)"
diff help_options manual_options >options_differ ||
  fail "the manual's options differ from --help's ('<' only in --help, '>' only in the manual): $(cat options_differ)"

run 0 --version
grep -qE '^karnolith [0-9]+\.[0-9]+\.[0-9]+$' stdout || fail "--version printed: $(cat stdout)"
