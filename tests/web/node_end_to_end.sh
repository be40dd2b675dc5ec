#!/usr/bin/env bash
# The same core under node: the project's end-to-end scripts (tests/scripts/*.sh) run against
# the node build of the headless program, then every golden scene and a saving game are run by
# both programs, which must give the same exit statuses, standard streams, traces, dumps and
# files, byte for byte (PNG dumps pixel for pixel).
#   tests/web/node_end_to_end.sh NODE_PROGRAM NATIVE_PROGRAM
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scripts=$(cd "$here/../scripts" && pwd)
scenes=$(cd "$here/../golden/scenes" && pwd)
node_program=$(realpath "$1")
native_program=$(realpath "$2")
passed=0
failed=0

result() {  # result NAME STATUS [LOG]
  if [ "$2" -eq 0 ]; then
    passed=$((passed + 1))
    echo "ok   $1"
  else
    failed=$((failed + 1))
    echo "FAIL $1"
    [ -n "${3:-}" ] && sed 's/^/     /' "$3"
  fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The end-to-end scripts, two at a time.
run_script() {
  local name
  name=$(basename "$1" .sh)
  (cd "$scripts" && KARNOLITH_SCRIPTS="$scripts" KARNOLITH_HOST=node bash "$1" "$node_program") \
    >"$work/$name.log" 2>&1
  echo $? >"$work/$name.status"
}
export -f run_script
export scripts node_program work
printf '%s\n' "$scripts"/*.sh | xargs -P 2 -I{} bash -c 'run_script "$@"' _ {}
for script in "$scripts"/*.sh; do
  name=$(basename "$script" .sh)
  result "script $name (node)" "$(cat "$work/$name.status")" "$work/$name.log"
done

# run_both NAME SCRIPT ARGS...: the script played by both programs, each in a fresh folder
# (holding the files of $work/files, if any); everything they leave must be equal.
run_both() {
  local name=$1 script=$2
  shift 2
  local side
  for side in native node; do
    rm -rf "$work/$side" && mkdir "$work/$side"
    [ -d "$work/files" ] && cp "$work/files"/* "$work/$side/"
    cp "$script" "$work/$side/script.txt"
    local program=$native_program
    [ $side = node ] && program=$node_program
    (cd "$work/$side" && "$program" --headless --script script.txt --trace trace.txt "$@" \
      >stdout 2>stderr; echo $? >status)
  done
  # PNGs are compared by their pixels: the browser's build stores its rows unpacked.
  local same=0 picture
  diff -r -x '*.png' "$work/native" "$work/node" >"$work/diff.log" 2>&1 || same=1
  for picture in "$work/native"/*.png; do
    [ -e "$picture" ] || continue
    node "$here/same_pixels.mjs" "$picture" "$work/node/$(basename "$picture")" \
      >>"$work/diff.log" 2>&1 || same=1
  done
  result "$name: node = native" $same "$work/diff.log"
}

for scene in "$scenes"/*.txt; do
  read -r -a args <<<"$(sed -n 's/^# args: //p' "$scene")"
  run_both "scene $(basename "$scene" .txt)" "$scene" "${args[@]}"
done

# A game saved, loaded, played on and saved again; then a bad setup file.
cat >"$work/saving.txt" <<'SCRIPT'
wait 0.5
click left 111 236
wait 0.5
text hhhhh
click right 300 200
wait 0.3
key s
wait 0.5
key e
wait 0.5
click left 111 350
wait 0.5
text hh
key s
wait 0.5
dump screen.pgm
dump screen.png
wait 0.5
key F12
SCRIPT
run_both "a saved game" "$work/saving.txt" --seed 3
mkdir "$work/files" && printf 'line\r\nnot a number\r\n' >"$work/files/zr.def"
run_both "an unreadable setup file" "$work/saving.txt"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
