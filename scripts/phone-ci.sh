#!/usr/bin/env bash
# The phone's checks of CI:
#   1. the phone-only build (TIDYROOMS_PHONE_ONLY=ON, what an NDK build sets)
#      for the build machine, plain and with the Android log, each checked
#      with readelf (scripts/check-phone-library.sh), and shown to configure
#      without SDL and to make nothing but the library;
#   2. the same library cross-compiled for arm64, checked the same way;
#   3. the engine and game tests cross-compiled for arm64 and run under
#      qemu's user-mode emulator.
# Installs what it needs first (scripts/install-deps.sh ci, which takes in
# scripts/install-arm64-deps.sh). Every step runs; the script fails if any of
# them did, says which, and prints how long each took.
#   scripts/phone-ci.sh
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)
logs="$root/build-phone-logs"
mkdir -p "$logs"
failed=()
timings=()

step() { echo; echo "=== $*"; }

# Runs a step's command with its output in a log, shown only when it fails.
logged() {  # NAME COMMAND...
  local name="$1"; shift
  if ! "$@" >"$logs/$name.log" 2>&1; then
    tail -n 40 "$logs/$name.log"
    return 1
  fi
}

timed() {  # LABEL COMMAND...: runs the command, records its time, notes a failure
  local label="$1"; shift
  local start=$SECONDS
  if ! "$@"; then failed+=("$label"); fi
  timings+=("$label: $((SECONDS - start)) s")
}

configure_and_build() {  # FOLDER CMAKE_ARGS...
  local folder="$1"; shift
  logged "$(basename "$folder").configure" cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTIDYROOMS_WERROR=ON "$@" &&
    logged "$(basename "$folder").build" cmake --build "$folder" -j"$jobs"
}

# The phone-only build must not look for SDL, and makes one program or
# library only: libtidyrooms.so.
only_the_library() {  # FOLDER
  local folder="$1" made
  if grep -qi '^SDL2' "$folder/CMakeCache.txt"; then
    echo "the phone-only build looked for SDL2"; return 1
  fi
  made=$(find "$folder" -type f \( -name '*.so*' -o -perm -u+x \) ! -path '*/CMakeFiles/*' | sort)
  if [ "$made" != "$folder/libtidyrooms.so" ]; then
    echo "the phone-only build makes more than libtidyrooms.so:" $made; return 1
  fi
}

phone_library() {  # FOLDER CXX [--android-log] CMAKE_ARGS...
  local folder="$1" cxx="$2"; shift 2
  local check_args=()
  if [ "${1:-}" = --android-log ]; then check_args=(--android-log); shift; fi
  configure_and_build "$folder" -DTIDYROOMS_PHONE_ONLY=ON "$@" &&
    only_the_library "$folder" &&
    CXX="$cxx" LIBRARY_DIRS="$(dirname "$("$cxx" -print-file-name=android/liblog.so)")" \
      bash scripts/check-phone-library.sh "${check_args[@]}" "$folder/libtidyrooms.so"
}

arm64_tests() {
  configure_and_build build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DTIDYROOMS_DESKTOP=OFF &&
    (cd build-arm64 && ctest -j"$jobs" --timeout 300 --output-on-failure >"$logs/arm64.ctest.log" 2>&1; rc=$?
     grep -E "tests passed|tests failed|^[[:space:]]*[0-9]+ - " "$logs/arm64.ctest.log"; exit $rc)
}

step "installing what the phone builds need"
timed "install" bash scripts/install-deps.sh ci

step "phone-only library for $(uname -m)"
timed "phone library ($(uname -m))" phone_library build-phone g++
step "phone-only library for $(uname -m), logging to the Android log"
timed "phone library with the Android log ($(uname -m))" \
  phone_library build-phone-log g++ --android-log -DTIDYROOMS_ANDROID_LOG=ON
step "phone-only library for arm64"
timed "phone library (arm64)" phone_library build-arm64-phone aarch64-linux-gnu-g++ \
  -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
step "engine and game tests for arm64, under qemu"
timed "arm64 tests under qemu" arm64_tests

echo
printf '%s\n' "${timings[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "phone checks FAILED: ${failed[*]} (logs in $logs)"
  exit 1
fi
echo "phone checks passed"
