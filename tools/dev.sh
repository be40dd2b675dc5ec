#!/usr/bin/env bash
# Set-up, build, play and test, on a fresh Debian 12 machine or an old one.
#   tools/dev.sh play [OPTIONS] [TAIL]   install what the game needs, build it, start it in
#                                        build/play (its files and screenshots go there)
#   tools/dev.sh test                    install everything, build everything, run every test
#   tools/dev.sh build                   install what the game needs, build it and its tools
#                                        (what installing it needs), no tests
#   tools/dev.sh goldens                 build, then write the golden pictures anew from
#                                        what the game draws now (review them before committing)
#   tools/dev.sh web                     install what the page needs, build it into
#                                        build-web/dist and serve it on http://127.0.0.1:8080/
#   tools/dev.sh web-build               the same without serving
#   tools/dev.sh package                 install everything, build the Debian package from the
#                                        last commit (with its tests) into build/package
set -euo pipefail
cd "$(dirname "$0")/.."

# What the game needs to build and run, and what the tests, the packaging and their tools add.
game_packages=(
  cmake g++ make pkg-config
  libsdl2-dev libpng-dev zlib1g-dev libgif-dev console-setup-linux
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-apps imagemagick xdg-user-dirs
  clang libclang-rt-14-dev clang-tidy clang-format
  appstream desktop-file-utils dpkg-dev groff-base man-db file x11-utils
  build-essential debhelper lintian
)

# The browser's build and its tests: emscripten, and Debian's chromium for Playwright. Node
# and npm come with emscripten's dependencies unless the machine has its own already.
web_packages=(emscripten binaryen chromium)

install_missing_packages() {  # install_missing_packages [PACKAGE...]: by default all of them
  local wanted=("$@") missing=()
  [ $# -eq 0 ] && wanted=("${game_packages[@]}" "${test_packages[@]}")
  for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

build() {  # build FOLDER [CMAKE OPTIONS...]: an optimised build of everything, tests included,
           # unless the options say otherwise
  local folder=$1
  shift
  cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release -DKARNOLITH_TESTS=ON \
    -DKARNOLITH_BENCHMARKS=ON "$@" >/dev/null
  cmake --build "$folder" -j "$jobs"
}

build_game() {  # build_game FOLDER [TARGET...]: the game without its tests and benchmarks
  local folder=$1
  shift
  cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release -DKARNOLITH_TESTS=OFF \
    -DKARNOLITH_BENCHMARKS=OFF >/dev/null
  cmake --build "$folder" -j "$jobs" ${1:+--target "$@"}
}

run_tests() {  # run_tests FOLDER
  ctest --test-dir "$1" -j "$jobs" --output-on-failure --timeout 600
}

# The checks of the code itself, each timed: the layout .clang-format gives, and clang-tidy's
# checks (.clang-tidy), one process a core, over a build folder's compile database.
cpp_files=(src tests tools fuzz bench)

format_check() {
  echo "== clang-format: every C++ file laid out as .clang-format says"
  local started=$SECONDS
  find "${cpp_files[@]}" -name node_modules -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -n 32 -P "$jobs" clang-format --dry-run -Werror
  echo "(clang-format: $((SECONDS - started)) s)"
}

tidy_check() {  # tidy_check FOLDER: a configured build folder, whose compile database is read
  echo "== clang-tidy: src/, tests/, tools/ and fuzz/"
  local started=$SECONDS log="$1/clang-tidy.log" ours="^$PWD/(src|tests|tools|fuzz)/"
  if ! run-clang-tidy -p "$1" -j "$jobs" -quiet -header-filter="$ours" "$ours" >"$log" 2>&1; then
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -v -E '^(clang-tidy|[0-9]+ warnings? generated)'
    echo "clang-tidy found the faults above (all of its output: $log)" >&2
    return 1
  fi
  echo "(clang-tidy: $((SECONDS - started)) s)"
}

web_build() {  # the page in build-web/dist and the headless program under node
  local wanted=("${game_packages[@]}" "${web_packages[@]}")
  command -v node >/dev/null || wanted+=(nodejs)
  command -v npm >/dev/null || wanted+=(npm)
  install_missing_packages "${wanted[@]}"
  # The font tables are made by the host's own psf_to_cpp.
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j "$jobs" --target psf_to_cpp
  # Emscripten's JavaScript optimiser needs Debian's acorn, whichever node runs it.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
    -DKARNOLITH_PSF_TO_CPP="$PWD/build/psf_to_cpp" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" >/dev/null
  cmake --build build-web -j "$jobs"
}

web_tests() {  # the node end-to-end run, the page's modules under node, then the page in chromium
  echo "== the browser's build: the end-to-end scripts under node, and node against native"
  bash tests/web/node_end_to_end.sh build-web/karnolith-node build/karnolith
  echo "== the page's modules, each by node's own test runner"
  (cd tests/web && node --test unit/)
  echo "== the page in chromium (Playwright)"
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error &&
    KARNOLITH_WEB_WORKERS=$((jobs < 4 ? jobs : 4)) npx playwright test)
}

command=${1:-play}
[ $# -gt 0 ] && shift
case "$command" in
  play)
    install_missing_packages "${game_packages[@]}"
    build_game build karnolith
    # The game's files (zr.def, zr.tmp) and Alt+S screenshots go to the current folder.
    mkdir -p build/play
    echo "Playing in $PWD/build/play (zr.def, zr.tmp and the Alt+S screenshots go there)"
    cd build/play
    exec ../karnolith "$@"
    ;;
  build)
    install_missing_packages "${game_packages[@]}"
    build_game build
    ;;
  goldens)
    install_missing_packages
    build build
    KARNOLITH_UPDATE_GOLDEN=1 ctest --test-dir build -j "$jobs" --output-on-failure \
      -R '^(Scenes/GoldenScene|SquareSheet)\.'
    git status --short tests/data/golden
    ;;
  web)
    web_build
    exec node tools/web_server.mjs build-web/dist 8080
    ;;
  web-build)
    web_build
    echo "The page is in build-web/dist: any static web host serves it as it is."
    ;;
  package)
    install_missing_packages
    bash tools/make_package.sh build/package
    ;;
  test)
    install_missing_packages
    format_check
    build build
    run_tests build
    web_build
    web_tests
    echo "== the Debian package, installed in a scratch root and played"
    bash tools/package_check.sh build
    echo "== the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, built by clang"
    # Line tables only and light optimisation: the reports name their lines, the build stays
    # quick. Built by clang, so that both compilers hold the code to the warnings.
    build build-sanitize -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -g1" \
      -DCMAKE_C_COMPILER="$(command -v clang)" -DCMAKE_CXX_COMPILER="$(command -v clang++)" \
      -DKARNOLITH_SANITIZE=ON -DKARNOLITH_BENCHMARKS=OFF
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
      run_tests build-sanitize
    tidy_check build-sanitize
    echo "== the readers fuzzed (libFuzzer, ASan, UBSan): 30 s a target in CI, 5 s elsewhere"
    tools/fuzz.sh
    ;;
  *)
    echo "usage: tools/dev.sh play|build|test|goldens|web|web-build|package" >&2
    exit 2
    ;;
esac
