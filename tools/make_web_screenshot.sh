#!/usr/bin/env bash
# Takes the README's pictures of the page in Debian's headless chromium: docs/web_page.png (a
# laptop's window) and docs/web_phone.png (a phone on its side, a finger aiming by the loupe).
#   tools/make_web_screenshot.sh [BUILD_WEB_DIR]   (default: build-web; tools/dev.sh web-build)
set -euo pipefail
cd "$(dirname "$0")/.."
dist=${1:-build-web}/dist
[[ -f $dist/karnolith.wasm ]] || { echo "make_web_screenshot: $dist is missing" >&2; exit 2; }
port=${KARNOLITH_WEB_PORT:-8795}
source tools/serve_bundle.bash
serve_bundle "$dist" "$port"
(cd tests/web && node page_screenshot.mjs "http://127.0.0.1:$port/" "$PWD/../../docs/web_page.png")
(cd tests/web && node phone_screenshot.mjs "http://127.0.0.1:$port/" "$PWD/../../docs/web_phone.png")
echo "docs/web_page.png docs/web_phone.png"
