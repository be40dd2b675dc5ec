#!/usr/bin/env bash
# Draws the program's icons from the game's square artwork into data/icons/hicolor/.
#   tools/make_icons.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target make_icons
"$build/make_icons" data/icons/hicolor
