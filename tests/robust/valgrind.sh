#!/usr/bin/env bash
# A valgrind memcheck run of the walk in popups_and_level3_walk.script beside
# this file (the menus, the tips, part of Level 1 and the whole of Level 3,
# their popups and the end of the game) with the real headless runner. It
# fails on any memory error or any block definitely lost, and when the walk
# did not get where it should (a walk that goes astray proves nothing).
#   tests/robust/valgrind.sh BUILD_DIR   (a build without sanitizers)
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
program="$build/hosts/desktop/tidyrooms"
if [ ! -x "$program" ]; then
  echo "valgrind.sh: no $program; build the tidyrooms target first" >&2
  exit 2
fi
if ldd "$program" | grep -q 'libasan\|libubsan'; then
  echo "valgrind.sh: $program is built with sanitizers; valgrind needs a plain build" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The hint the walk uses is saved here, not in the user's own settings.
export XDG_DATA_HOME="$work/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

status=0
valgrind --tool=memcheck --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
  --track-origins=yes --log-file="$work/memcheck" \
  "$program" --headless --script "$here/popups_and_level3_walk.script" --trace >"$work/trace" || status=$?

if [ "$status" -ne 0 ]; then
  cat "$work/memcheck"
  echo "valgrind.sh: memcheck found errors (exit status $status)" >&2
  exit 1
fi
for step in "scene Level_Screen_1" "scene Level_Screen_3" "log you win" "host share" "scene Level_Screen_4" "end"; do
  if ! grep -q " $step\$" "$work/trace"; then
    echo "valgrind.sh: the walk went astray: no \"$step\" in its trace" >&2
    tail -n 20 "$work/trace" >&2
    exit 1
  fi
done
grep -E "ERROR SUMMARY|definitely lost|in use at exit" "$work/memcheck" | sed 's/^==[0-9]*== /valgrind: /'
echo "valgrind.sh: the walk ran clean ($(wc -l <"$work/trace") trace lines)"
