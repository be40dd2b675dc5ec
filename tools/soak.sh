#!/usr/bin/env bash
# A long soak: the six soak tests (three profiles, with and without a mouse) with many more
# inputs, in parallel, under AddressSanitizer and UndefinedBehaviorSanitizer.
#   tools/soak.sh [INPUTS_PER_TEST] [SEED]     default 200000 inputs a test, seed 0
# KARNOLITH_BUILD names the build folder (default build-sanitize, as the test command's).
# A failed run leaves its files, its script and the command that plays it again in
# BUILD/tests/robustness-data/soak-NAME-failed/.
set -euo pipefail
cd "$(dirname "$0")/.."

inputs=${1:-200000}
seed=${2:-0}
build=${KARNOLITH_BUILD:-build-sanitize}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARNOLITH_SANITIZE=ON \
  -DKARNOLITH_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target test_robustness karnolith >/dev/null

cd "$build/tests"
names=(VgaWithMouse EgaWithMouse CgaWithMouse VgaWithoutMouse EgaWithoutMouse CgaWithoutMouse)
pids=()
start=$(date +%s)
for name in "${names[@]}"; do
  KARNOLITH_SOAK_INPUTS=$inputs KARNOLITH_SOAK_SEED=$seed \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ./test_robustness --gtest_filter="EveryProfile/Soak.*/$name" >"soak-$name.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!names[@]}"; do
  wait "${pids[$i]}" || status=1
done
for name in "${names[@]}"; do
  grep -h '^soak ' "soak-$name.log" || echo "soak $name: no figures (see $build/tests/soak-$name.log)"
  grep -h -A3 'Failure' "soak-$name.log" || true
done
echo "($(($(date +%s) - start)) s, seed $seed)"
exit "$status"
