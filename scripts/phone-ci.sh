#!/usr/bin/env bash
# The phone's checks of CI:
#   1. the phone-only build (TIDYROOMS_PHONE_ONLY=ON, what an NDK build sets)
#      for the build machine, plain and with the Android log, each checked
#      with readelf (scripts/check-phone-library.sh), and shown to configure
#      without SDL and to make nothing but the library;
#   2. the same library cross-compiled for arm64, checked the same way;
#   3. the engine and game tests cross-compiled for arm64 and run under
#      qemu's user-mode emulator;
#   4. the packed-file source (the NDK's asset manager) compiled for arm64;
#   5. the phone-only library with clang and LLVM's libc++ (the C++ library
#      the Android NDK ships; Debian's is older than the NDK's, so a part of
#      the C++ library the game uses and an older libc++ lacks fails here),
#      over a third-party folder filled as a studio fills it: the header-only
#      libraries copied in, pugixml's sources from Debian's source package
#      (scripts/fetch-debian-source.sh, in the build folder), since Debian's
#      libpugixml is built for libstdc++; and the engine's decimal reader's
#      tests with libc++.
# Every library is also searched for paths of the build machine, which a
# shipped library must not hold.
# Installs what it needs first (scripts/install-deps.sh ci, which takes in
# scripts/install-arm64-deps.sh). Every step runs; the script fails if any of
# them did, says which, and prints how long each took.
#   scripts/phone-ci.sh
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${TIDYROOMS_JOBS:-$(nproc)}  # TIDYROOMS_JOBS caps the parallel jobs on a shared machine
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

# A shipped library names no folder of the machine it was built on: not the
# repository's, not the build folder's (debug information, __FILE__, a
# fallback font's path).
no_build_machine_paths() {  # LIBRARY
  local found patterns=(-e "$root")
  [ -n "${HOME:-}" ] && [ "$HOME" != / ] && patterns+=(-e "$HOME/")
  found=$(strings -a "$1" | grep -F "${patterns[@]}" | sort -u | head -n 5)
  if [ -n "$found" ]; then
    echo "$1 holds paths of the build machine:"; echo "$found"; return 1
  fi
}

phone_library() {  # FOLDER CXX [--android-log] CMAKE_ARGS...
  local folder="$1" cxx="$2"; shift 2
  local check_args=()
  if [ "${1:-}" = --android-log ]; then check_args=(--android-log); shift; fi
  configure_and_build "$folder" -DTIDYROOMS_PHONE_ONLY=ON "$@" &&
    only_the_library "$folder" &&
    no_build_machine_paths "$folder/libtidyrooms.so" &&
    CXX="$cxx" LIBRARY_DIRS="$(dirname "$("$cxx" -print-file-name=android/liblog.so)")" \
      bash scripts/check-phone-library.sh "${check_args[@]}" "$folder/libtidyrooms.so"
}

arm64_tests() {
  configure_and_build build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DTIDYROOMS_DESKTOP=OFF &&
    (cd build-arm64 && ctest -j"$jobs" --timeout 300 --output-on-failure >"$logs/arm64.ctest.log" 2>&1; rc=$?
     grep -E "tests passed|tests failed|^[[:space:]]*[0-9]+ - " "$logs/arm64.ctest.log"; exit $rc)
}

libcxx_library() {
  local folder=build-phone-libcxx
  # The folder a studio fills for its NDK build (hosts/android/third_party/README.md).
  logged libcxx.third-party bash scripts/fill-third-party.sh "$root/$folder-third-party" &&
    phone_library "$folder" clang++ -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_SHARED_LINKER_FLAGS=-stdlib=libc++ \
      -DTIDYROOMS_THIRD_PARTY_DIR="$root/$folder-third-party" &&
    uses_libcxx "$folder/libtidyrooms.so"
}

# The engine's decimal reader leans on the C++ library's stream conversion,
# whose answers at the edges of a double's range differ between libraries:
# its tests run with libc++ too, GoogleTest compiled from Debian's source
# for it (Debian's libgtest is built for libstdc++).
libcxx_decimal_tests() {
  local out=build-phone-libcxx-tests/decimal_number_tests gtest=/usr/src/googletest/googletest
  mkdir -p build-phone-libcxx-tests
  logged libcxx.decimal-build clang++ -std=c++20 -stdlib=libc++ -O1 -pthread -Wall -Wextra -Werror \
    -I"$gtest/include" -I"$gtest" -Iengine/include "$gtest/src/gtest-all.cc" "$gtest/src/gtest_main.cc" \
    engine/src/decimal_number.cpp tests/engine/decimal_number_test.cpp -o "$out" &&
    logged libcxx.decimal-run "$out" && grep -E '^\[  PASSED  \]' "$logs/libcxx.decimal-run.log"
}

# The phone's packed-file source is built only by the NDK (it links
# libandroid); here it is compiled for arm64 against Debian's headers of the
# NDK's asset manager, so that it cannot rot between studio builds.
packed_files_arm64() {
  local jdk_include
  jdk_include="$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")/include"
  logged packed-files.arm64 aarch64-linux-gnu-g++ -std=c++20 -Wall -Wextra -Wpedantic -Werror -c \
    -Iengine/include -I/usr/include/android -I"$jdk_include" -I"$jdk_include/linux" \
    engine/src/jni/packed_files.cpp -o "$logs/packed_files.arm64.o"
}

# The library must be linked with libc++ and not with libstdc++.
uses_libcxx() {  # LIBRARY
  local needed
  needed=$(readelf -d -W "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
  if ! grep -q '^libc++\.so' <<<"$needed" || grep -q '^libstdc++' <<<"$needed"; then
    echo "the libc++ build is not linked with libc++ alone: $(echo $needed)"; return 1
  fi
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
step "phone-only library with clang and libc++, over a filled third-party folder"
timed "phone library with libc++" libcxx_library
step "the packed-file source for arm64, against the NDK's asset-manager headers"
timed "packed files (arm64)" packed_files_arm64
step "the decimal reader's tests with libc++"
timed "decimal reader with libc++" libcxx_decimal_tests
step "engine and game tests for arm64, under qemu"
timed "arm64 tests under qemu" arm64_tests

echo
printf '%s\n' "${timings[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "phone checks FAILED: ${failed[*]} (logs in $logs)"
  exit 1
fi
echo "phone checks passed"
