#!/usr/bin/env bash
# Builds the fuzz targets with clang-14 (libFuzzer, ASan, UBSan) and runs each for a bounded time.
#   tools/fuzz.sh [SECONDS] [TARGET...]   default: 30 s each with CI=true, else 5 s; every target
# (FUZZ_SECONDS sets the default; 0 skips the fuzzing)
# The committed seeds (fuzz/corpus/<target>/), the regression inputs (fuzz/regressions/<target>/)
# and a target's words (fuzz/<target>.dict) are read, never written: what the fuzzer adds goes to
# build-fuzz/corpus/<target>/, and an input that breaks a reader to build-fuzz/findings/ (copy it
# into fuzz/regressions/<target>/).
# The figures go to standard output and build-fuzz/summary.txt. Status 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${CI:-}" = true ]; then default_seconds=30; else default_seconds=5; fi
seconds=${1:-${FUZZ_SECONDS:-$default_seconds}}
[ $# -gt 0 ] && shift
targets=("$@")
if [ "$seconds" = 0 ]; then
  echo "fuzz: skipped (FUZZ_SECONDS=0)"
  exit 0
fi
[ ${#targets[@]} -eq 0 ] && targets=(setup_file saved_game script psf_font)

build=build-fuzz
cxx=$(command -v clang++-14 || command -v clang++ || true)
cc=$(command -v clang-14 || command -v clang || true)
if [ -z "$cxx" ] || [ -z "$cc" ]; then
  echo "fuzz: clang++-14 is not installed (apt-get install clang libclang-rt-14-dev)" >&2
  exit 1
fi
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

mkdir -p "$build/findings"
run_target() {  # run_target NAME: one bounded run; its log in build-fuzz/NAME.log
  local name=$1
  mkdir -p "$build/corpus/$name"
  # Only the new inputs are kept between runs; the seeds stay in the tree.
  local corpora=("$build/corpus/$name" "fuzz/corpus/$name")
  [ -d "fuzz/regressions/$name" ] && corpora+=("fuzz/regressions/$name")
  local dictionary=()
  [ -f "fuzz/$name.dict" ] && dictionary=(-dict="fuzz/$name.dict")
  "$build/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$name-" "${dictionary[@]}" \
    "${corpora[@]}" >"$build/$name.log" 2>&1
}

pids=()
for name in "${targets[@]}"; do
  run_target "$name" &
  pids+=($!)
done
status=0
results=()
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then results+=(ok); else results+=(FOUND); status=1; fi
done

{
  printf '%-12s %12s %10s %8s  %s\n' target executions exec/s corpus result
  for i in "${!targets[@]}"; do
    name=${targets[$i]}
    log="$build/$name.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    corpus=$(find "fuzz/corpus/$name" "$build/corpus/$name" -type f | wc -l)
    printf '%-12s %12s %10s %8s  %s\n' "$name" "${runs:-?}" "${speed:-?}" "$corpus" "${results[$i]}"
  done
  echo "($seconds s a target under ASan and UBSan)"
} | tee "$build/summary.txt"

if [ "$status" -ne 0 ]; then
  for i in "${!targets[@]}"; do
    [ "${results[$i]}" = FOUND ] || continue
    echo "== ${targets[$i]}: the end of $build/${targets[$i]}.log" >&2
    tail -40 "$build/${targets[$i]}.log" >&2
  done
  ls "$build/findings" >&2
fi
exit "$status"
