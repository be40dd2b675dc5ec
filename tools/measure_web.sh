#!/usr/bin/env bash
# Measures the page (not a test: it prints figures), and the native window beside it.
#   tools/measure_web.sh [BUILD_WEB_DIR] [NATIVE_BUILD_DIR]   (default: build-web build)
# The bundle's sizes (raw and gzip -9); then, in Debian's headless chromium, the page and a bare
# page (tools/bare_page/: one canvas of the game's canvas's size, painted once), both served
# from this machine by the project's server, taking turns run by run: the first frame on a
# first visit, unthrottled and with the CPU throttled 4x, and the main thread's CPU while a
# finger slides over the picture with the loupe shown (tests/web/measure_page.mjs says how);
# the desktop page's later visits and CPU; then tools/measure_window.sh's figures of the
# native window, where it can run (Xvfb). RUNS (default 7) runs of each.
set -euo pipefail
cd "$(dirname "$0")/.."
web=${1:-build-web}
native=${2:-build}
dist=$web/dist
[[ -f $dist/karnolith.wasm ]] || { echo "measure_web: $dist is missing (tools/dev.sh web-build)" >&2; exit 2; }

size_line() {  # size_line FILE: raw and gzipped size in KB
  awk -v raw="$(stat -c %s "$1")" -v zipped="$(gzip -9c "$1" | wc -c)" -v name="$(basename "$1")" \
    'BEGIN { printf "%-16s %6.1f KB, %6.1f KB gzipped\n", name, raw / 1024, zipped / 1024 }'
}
echo "== the page's bundle"
size_line "$dist/karnolith.wasm"
size_line "$dist/karnolith.js"
total=$(find "$dist" -type f -exec cat {} + | wc -c)
echo "the whole bundle: $(awk -v b="$total" 'BEGIN { printf "%.1f", b / 1024 }') KB"

port=${KARNOLITH_WEB_PORT:-8790}
source tools/serve_bundle.bash
serve_bundle "$dist" "$port"
bare_server=$bundle_server
serve_bundle tools/bare_page "$((port + 1))"
trap 'kill "$bundle_server" "$bare_server" 2>/dev/null || true' EXIT
echo "== the page in headless chromium, against a bare page served the same way"
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
(cd tests/web && RUNS=${RUNS:-7} node measure_page.mjs "http://127.0.0.1:$port/" \
  "http://127.0.0.1:$((port + 1))/")

if [[ -x $native/tools/bare_window ]] && command -v Xvfb >/dev/null; then
  echo "== the native window, beside it (tools/measure_window.sh)"
  bash tools/measure_window.sh "$native"
fi
