#!/usr/bin/env bash
# Takes the README's picture of the page in Debian's headless chromium: docs/web_page.png.
#   tools/make_web_screenshot.sh [BUILD_WEB_DIR]   (default: build-web; tools/dev.sh web-build)
set -euo pipefail
cd "$(dirname "$0")/.."
dist=${1:-build-web}/dist
[[ -f $dist/karnolith.wasm ]] || { echo "make_web_screenshot: $dist is missing" >&2; exit 2; }
[[ -d tests/web/node_modules ]] ||
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
port=${KARNOLITH_WEB_PORT:-8795}
node tools/web_server.mjs "$dist" "$port" >/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.05
done
(cd tests/web && node page_screenshot.mjs "http://127.0.0.1:$port/" "$PWD/../../docs/web_page.png")
echo "docs/web_page.png"
