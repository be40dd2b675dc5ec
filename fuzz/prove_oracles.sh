#!/usr/bin/env bash
# Shows that the fuzz checks catch wrong results: each of seven faults is put into a scratch
# copy of the sources, the fuzz target of that reader is built against the copy and run twice for
# each libFuzzer seed: from the committed seeds, and from only those seeds that do not show the
# fault at once, so that the fuzzer has to reach it by mutation. The time and the executions
# until the first failure are reported.
#   fuzz/prove_oracles.sh [SECONDS] [SEEDS] [FAULT...]   default: 60 s a run, libFuzzer seeds
#                                                        "1 2 3", every fault
# Status 1 when a fault survives a run. Everything goes to build-fuzz/prove/ (the summary in
# build-fuzz/prove/summary.txt); the tree itself is never changed.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=${1:-60}
seeds=(${2:-1 2 3})
chosen=("${@:3}")
out=build-fuzz/prove
jobs=$(($(nproc 2>/dev/null || echo 2) < 6 ? $(nproc 2>/dev/null || echo 2) : 6))

# Each fault: its name, the fuzz target of its reader, the file under src/, then pairs of
# exact texts: each must stand once in the file and is replaced by the next.
faults=(
  "neighbour_count_unchecked|saved_game|persistence/saved_game.cpp"
  "largest_board_refused|saved_game|persistence/saved_game.cpp"
  "halves_rounded_up|setup_file|persistence/number_reader.cpp"
  "first_line_cut_at_200|setup_file|persistence/number_reader.cpp"
  "wait_1_taken_as_0.1_s|script|platform/headless/script.cpp"
  "mines_and_gold_swapped|setup_file|persistence/setup_file.cpp"
  "nul_after_board_accepted|saved_game|persistence/number_reader.cpp"
)
edits() {  # edits FAULT: the replacements of that fault, one text a line, old then new
  case $1 in
    neighbour_count_unchecked)
      printf '%s\n' "if (board.adjacentAt(square) != expected) {" \
        "if (false && board.adjacentAt(square) != expected) {" ;;
    largest_board_refused)
      local largest="options.rows * options.columns == 620"  # 20 x 31, and no other board
      printf '%s\n' "options.rows > rowLimit) {" "options.rows > rowLimit || $largest) {" ;;
    halves_rounded_up)
      printf '%s\n' "(restNonZero || whole % 2 != 0)" \
        "(restNonZero || whole % 2 != 0 || roundDigit == 5)" ;;
    first_line_cut_at_200)
      printf '%s\n' "kLongestLine = 255;" "kLongestLine = 200;" ;;
    wait_1_taken_as_0.1_s)
      printf '%s\n' "us *= kMicrosecondsPerSecond;" "us *= kMicrosecondsPerSecond / 10;" ;;
    mines_and_gold_swapped)
      printf '%s\n' "::mineCount," "::swappedCount," "::goldCount," "::mineCount," \
        "::swappedCount," "::goldCount," ;;
    nul_after_board_accepted)  # NUL bytes after the last line taken for blanks
      printf '%s\n' "if (!isBlank(bytes_[at]) && !isLineEnd(bytes_[at])) return false;" \
        "if (!isBlank(bytes_[at]) && !isLineEnd(bytes_[at]) && bytes_[at] != 0) return false;" ;;
  esac
}

replace_once() {  # replace_once FILE OLD NEW
  python3 - "$@" <<'EOF'
import sys
path, old, new = sys.argv[1:]
text = open(path).read()
if text.count(old) != 1:
    sys.exit(f"{path}: the text {old!r} stands {text.count(old)} times, not once")
open(path, "w").write(text.replace(old, new))
EOF
}

cxx=$(command -v clang++-14 || command -v clang++)
cc=$(command -v clang-14 || command -v clang)
rm -rf "$out"
mkdir -p "$out"
status=0
results=()
for fault in "${faults[@]}"; do
  IFS='|' read -r name target file <<<"$fault"
  if [ ${#chosen[@]} -gt 0 ] && [[ ! " ${chosen[*]} " == *" $name "* ]]; then continue; fi
  dir=$out/$name
  mkdir -p "$dir/tree"
  cp -r src tools "$dir/tree/"
  mapfile -t texts < <(edits "$name")
  for ((i = 0; i < ${#texts[@]}; i += 2)); do
    replace_once "$dir/tree/src/$file" "${texts[$i]}" "${texts[$((i + 1))]}"
  done
  diff -u "src/$file" "$dir/tree/src/$file" >"$dir/fault.diff" || true
  cmake -S fuzz -B "$dir/build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" \
    -DKARNOLITH_FUZZED_TREE="$PWD/$dir/tree" >/dev/null
  cmake --build "$dir/build" -j "$jobs" --target "fuzz_$target" >/dev/null

  binary=$dir/build/fuzz_$target
  dictionary=()
  [ -f "fuzz/$target.dict" ] && dictionary=(-dict="fuzz/$target.dict")
  # The seeds that do not show the fault at once: from them the fuzzer must reach it itself.
  mkdir -p "$dir/seeds_not_showing_it"
  for input in fuzz/corpus/"$target"/*; do
    "$binary" "$input" >/dev/null 2>&1 && cp "$input" "$dir/seeds_not_showing_it/"
  done
  left=$(find "$dir/seeds_not_showing_it" -type f | wc -l)
  all=$(find "fuzz/corpus/$target" -type f | wc -l)

  for seed in "${seeds[@]}"; do
    line=$(printf '%-26s %-10s %4s' "$name" "$target" "$seed")
    for start_from in every_seed seeds_not_showing_it; do
      run=$dir/seed-$seed-$start_from
      mkdir -p "$run/corpus"
      seed_folder=fuzz/corpus/$target
      [ "$start_from" = seeds_not_showing_it ] && seed_folder=$dir/seeds_not_showing_it
      started=$(date +%s.%N)
      if "$binary" -seed="$seed" -max_total_time="$limit" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$run/" "${dictionary[@]}" "$run/corpus" \
        "$seed_folder" >"$run/log" 2>&1; then
        verdict=SURVIVED
        status=1
      else
        verdict=caught
      fi
      seconds=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
      runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log" | tail -1)
      line+=$(printf ' %8s %10s %-8s' "$seconds" "${runs:-?}" "$verdict")
    done
    results+=("$line")
  done
  results+=("    $left of $all seeds do not show it. The first rule broken, from each start:")
  for start_from in every_seed seeds_not_showing_it; do
    rule=$(grep -h -m1 "^$target: " "$dir/seed-${seeds[0]}-$start_from/log" || echo "(none)")
    results+=("    ${rule:0:140}")
  done
done

{
  printf '%-26s %-10s %4s %29s %29s\n' "" "" "" "from every seed" "from the seeds not showing it"
  printf '%-26s %-10s %4s' fault target seed
  printf ' %8s %10s %-8s' seconds executions result seconds executions result
  echo
  printf '%s\n' "${results[@]}"
  echo "(at most $limit s a run, starting from fuzz/corpus/<target>/, under ASan and UBSan)"
} | tee "$out/summary.txt"
exit "$status"
