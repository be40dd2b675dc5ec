#!/usr/bin/env bash
# Writes the toolkit's picture sheets, one PNG per adapter, to docs/toolkit/.
#   tools/make_toolkit_sheets.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target toolkit_sheet
mkdir -p docs/toolkit
for adapter in vga ega cga; do
  "$build/tools/toolkit_sheet" "$adapter" "docs/toolkit/$adapter.png"
  echo "docs/toolkit/$adapter.png"
done
