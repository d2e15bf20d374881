#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 10),
# TIDYROOMS_JOBS of them at once (default: the number of cores, so that each
# has a core of its own), from the seed corpus in tests/fuzz/corpus/<target>/
# (and the dictionary <target>.dict where there is one). New
# inputs the fuzzer finds go to the build folder, never into the repository.
# Prints each target's executions and exits non-zero when one of them broke,
# naming the input that did it. --build-only builds them and runs nothing.
#   tests/fuzz/run.sh [SECONDS | --build-only] [BUILD_DIR]
set -euo pipefail

seconds=${1:-10}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${2:-$root/build-fuzz}
jobs=${TIDYROOMS_JOBS:-$(nproc)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "TIDYROOMS_JOBS must be a whole number above 0, not \"$jobs\""; exit 2; }
targets=(fuzz_script fuzz_particle fuzz_settings fuzz_placeholders fuzz_picture fuzz_font)

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDYROOMS_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j"$jobs" --target "${targets[@]}"
[ "$seconds" = --build-only ] && exit 0

# The targets that read files write them to a temporary folder: in memory
# where there is one, since the settings' every save syncs the disk.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
work="$build/fuzz-runs"
mkdir -p "$work"
pids=()
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  rm -rf "$work/$t/crashes"
  mkdir -p "$work/$t/corpus" "$work/$t/crashes"
  dict=()
  [ -f "$here/$t.dict" ] && dict=(-dict="$here/$t.dict")
  # The working corpus first (where new inputs go), then the seeds, read only.
  "$build/tests/fuzz/$t" "$work/$t/corpus" "$here/corpus/$t" "${dict[@]}" \
    -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/$t/crashes/" \
    -rss_limit_mb=2048 >"$work/$t/log" 2>&1 &
  pids+=($!)
done

status=0
printf '%-18s %14s %10s  %s\n' target executions "exec/s" result
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  result=ok
  if ! wait "${pids[$i]}"; then
    result="BROKEN: $(ls "$work/$t/crashes/" | head -1) (log: $work/$t/log)"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t/log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$t/log" | tail -1)
  printf '%-18s %14s %10s  %s\n' "$t" "${runs:-?}" "${speed:-?}" "$result"
done
exit $status
