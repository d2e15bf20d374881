#!/usr/bin/env bash
# Runs the benchmarks of a build configured with -DTIDYROOMS_BENCH=ON (what
# `make bench` builds in build-bench, in Release) and prints the six groups
# of figures against their aims (and a seventh: the GL ES renderer).
#
#   bench/run.sh BUILD_DIR
#
#   BENCH_REPETITIONS  runs of each benchmark, interleaved (default 5); a time on its own is the
#                      fastest, a figure drawn in turns with a rival the median run's
#   BENCH_FILTER       a regular expression naming the benchmarks to run (default: all)
#   BENCH_STARTS       runs of the program for the start-up figure (default 21)
#
# Everything lands in BUILD_DIR/bench/results; table.md there is the README's table.
set -euo pipefail

build=$(cd "${1:?usage: bench/run.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
bin="$build/bench"
program="$build/hosts/desktop/tidyrooms"
results="$bin/results"
work="$results/work"
reps=${BENCH_REPETITIONS:-5}
starts=${BENCH_STARTS:-21}

for tool in "$bin/tidyrooms_bench" "$bin/startup_probe" "$bin/bench_report" "$program"; do
  [ -x "$tool" ] || { echo "run.sh: $tool is missing; build with -DTIDYROOMS_BENCH=ON first" >&2; exit 1; }
done
rm -rf "$results"
mkdir -p "$work"
# No display, no sound device, and the runner's stored settings kept out of the home folder.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data"
# The GL ES figures: an ES 2.0 context on llvmpipe, as many rasteriser threads as cores unless told otherwise.
export MESA_GLES_VERSION_OVERRIDE=2.0 LP_NUM_THREADS=${LP_NUM_THREADS:-$(nproc)}

cpu_field() { grep -m1 "^$1" /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'; }
mhz=$(cpu_field 'cpu MHz' | cut -d. -f1)
machine="$(nproc) x $(cpu_field 'model name') at $mhz MHz, $(cpu_field 'cache size') L2 each"
echo "Machine: $machine; load average $(cut -d' ' -f1-3 /proc/loadavg)"

echo
echo "== Groups 1 to 5 and 7: drawing, update, touch, set-up, growth, GL ES ($reps interleaved runs each)"
"$bin/tidyrooms_bench" \
  --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$results/benchmarks.json" --benchmark_out_format=json \
  ${BENCH_FILTER:+--benchmark_filter="$BENCH_FILTER"}

echo
echo "== Group 6: start-up and memory of the headless runner"
# The benchmarks made this folder of full-size pictures (the game's own, and
# any it lacks painted at their placeholder's size).
pictures="$bin/pictures"
if [ ! -d "$pictures" ]; then
  echo "(no picture folder yet: run the benchmarks once; using the repository's asset folder)"
  pictures="$here/../assets"
fi
"$bin/startup_probe" "$starts" "$work" first_frame.png -- \
  "$program" --headless --script "$here/first_frame.script" --assets "$pictures" > "$results/startup_first_frame.json"
printf 'frames 1\n' > "$work/one_frame.script"
"$bin/startup_probe" "$starts" "$work" - -- \
  "$program" --headless --script "$work/one_frame.script" --assets "$pictures" > "$results/startup_no_drawing.json"

# Peak resident memory of the whole walk, in KiB.
if [ -x /usr/bin/time ]; then
  measured_with="/usr/bin/time -v"
  peak_kib() {
    (cd "$work" && /usr/bin/time -v "$program" --headless --script "$here/five_levels_walk.script" --assets "$1" \
      > /dev/null 2> "$work/time.txt")
    awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt"
  }
else
  echo "(/usr/bin/time is missing: install Debian's \"time\" package; taking the peak from wait4() instead)"
  measured_with="wait4"
  peak_kib() {
    "$bin/startup_probe" 1 "$work" - -- "$program" --headless --script "$here/five_levels_walk.script" --assets "$1" |
      sed -n 's/.*"peak_rss_kib": {"median": \([0-9]*\).*/\1/p'
  }
fi
# Against the same walk with no picture files at all (the tests' copy of the
# asset folder without the game's pictures, sounds and font): every picture a placeholder.
placeholders="$build/placeholder-assets"
if [ -d "$placeholders" ]; then
  printf '{"measured_with": "%s", "walk_pictures_kib": %s, "walk_placeholders_kib": %s}\n' \
    "$measured_with" "$(peak_kib "$pictures")" "$(peak_kib "$placeholders")" > "$results/memory.json"
else
  echo "(no $placeholders: the walk with placeholders only is left out)"
  printf '{"measured_with": "%s", "walk_pictures_kib": %s}\n' "$measured_with" "$(peak_kib "$pictures")" > "$results/memory.json"
fi

echo
"$bin/bench_report" "$results" "$machine"
