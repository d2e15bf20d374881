#!/usr/bin/env bash
# The robustness checks of CI, in a few minutes on a machine of many cores:
#   1. the sanitizer build (AddressSanitizer with LeakSanitizer, and
#      UndefinedBehaviorSanitizer) and the whole test suite under it;
#   2. the monkey on that build: MONKEY_EVENTS events (default 100000) for
#      each of four fixed seeds on four window sizes, and two runs of half as
#      many from fresh seeds, which each print their seed to replay them;
#   3. the valgrind walk on a plain build;
#   4. every fuzz target tests/fuzz/run.sh builds (fonts among them),
#      FUZZ_SECONDS each (default 30).
# TIDYROOMS_JOBS (default: the number of cores) sizes everything: the
# compiles, and how many monkeys, valgrind walks and fuzzers run at once, so
# that each has a core of its own.
# Every step runs; the script fails if any of them did, and says which.
#   tests/robust/ci.sh
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
jobs=${TIDYROOMS_JOBS:-$(nproc)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "TIDYROOMS_JOBS must be a whole number above 0, not \"$jobs\""; exit 2; }
events=${MONKEY_EVENTS:-100000}
fuzz_seconds=${FUZZ_SECONDS:-30}
logs="$root/build-sanitize/robust-logs"
failed=()

step() { echo; echo "=== $*"; }

# Starts a command in the background once fewer than $jobs are running.
startWhenFree() {
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  "$@" &
}

step "sanitizer build and tests"
if ! make --no-print-directory sanitize JOBS="$jobs"; then failed+=("sanitizer tests"); fi
mkdir -p "$logs"

# The README's build folder, which CI's `make test` has just built: reused
# rather than building the game a second time in a folder of its own.
step "plain build for valgrind"
plain=${TIDYROOMS_PLAIN_BUILD:-build}
{ [ -f "$plain/CMakeCache.txt" ] ||
    cmake -S . -B "$plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$logs/robust.configure.log" 2>&1; } &&
  cmake --build "$plain" -j"$jobs" --target tidyrooms >"$logs/robust.build.log" 2>&1 ||
  { tail -n 30 "$logs/robust.build.log"; failed+=("plain build"); }

step "fuzz targets"
if ! bash tests/fuzz/run.sh --build-only >"$logs/fuzz-build.log" 2>&1; then
  tail -n 30 "$logs/fuzz-build.log"
  failed+=("fuzz build")
fi

step "monkey ($events events a seed) and valgrind walk, $jobs at once"
monkey="$root/build-sanitize/hosts/desktop/tidyrooms"
runs=("1 1024x768 $events" "2 800x600 $events" "3 2048x1536 $events" "4 640x960 $events"
      "random 1024x768 $((events / 2))" "random 1366x768 $((events / 2))")
pids=()
startWhenFree bash tests/robust/valgrind.sh "$plain" >"$logs/valgrind.log" 2>&1
valgrindPid=$!
for i in "${!runs[@]}"; do
  read -r seed size count <<<"${runs[$i]}"
  seedArgs=()
  [ "$seed" != random ] && seedArgs=(--seed "$seed")
  startWhenFree env XDG_DATA_HOME="$logs/data" "$monkey" --headless --monkey "$count" "${seedArgs[@]}" --size "$size" \
    >"$logs/monkey-$i.log" 2>&1
  pids+=($!)
done

monkeyEvents=0
for i in "${!runs[@]}"; do
  if ! wait "${pids[$i]}"; then failed+=("monkey run $i"); fi
  head -n 1 "$logs/monkey-$i.log"
  grep -E "^monkey: (broken|replay)" "$logs/monkey-$i.log" || true
  tail -n 1 "$logs/monkey-$i.log"
  done=$(tail -n 1 "$logs/monkey-$i.log" | sed -n 's/^monkey: events \([0-9]*\),.*/\1/p')
  monkeyEvents=$((monkeyEvents + ${done:-0}))
done
echo "monkey: $monkeyEvents events in all"
if ! wait "$valgrindPid"; then failed+=("valgrind walk"); fi
cat "$logs/valgrind.log"

step "fuzzing (${fuzz_seconds} s a target), $jobs at once"
if ! TIDYROOMS_JOBS=$jobs bash tests/fuzz/run.sh "$fuzz_seconds" >"$logs/fuzz.log" 2>&1; then failed+=("fuzzing"); fi
sed -n '/^target /,$p' "$logs/fuzz.log"

echo
if [ ${#failed[@]} -gt 0 ]; then
  echo "robust checks FAILED: ${failed[*]} (logs in $logs)"
  exit 1
fi
echo "robust checks passed"
