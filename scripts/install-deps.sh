#!/usr/bin/env bash
# Installs the Debian packages a use of the project needs, each use adding to
# the one before it:
#   play   build the game and play it in a window (make play)
#   test   build and run every test (make test)
#   bench  the benchmarks (make bench)
#   web    the web page and its tests (make web, make web-test): emscripten,
#          GoogleTest's sources, Debian's source-package tools for pugixml's
#          source, and headless Chromium with what its tests drive it with
#   ci     what CI runs besides: the sanitizers and fuzzers, valgrind, a virtual
#          display for the window tests, the Android log, the arm64 set and web
# Idempotent: it installs only what is missing, and does nothing when all is there.
#   scripts/install-deps.sh [play|test|bench|web|ci]   (default: test)
set -euo pipefail
here="$(dirname "$0")"
# shellcheck source=install-lib.sh
source "$here/install-lib.sh"

need="${1:-test}"
case "$need" in
  play|test|bench|web|ci) ;;
  *) echo "usage: $0 [play|test|bench|web|ci]" >&2; exit 2 ;;
esac

play=(
  cmake make g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev zlib1g-dev
  libstb-dev libqoi-dev nlohmann-json3-dev libpugixml-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
)
test=(libgtest-dev libgmock-dev default-jdk-headless fonts-dejavu-core android-platform-frameworks-native-headers)
bench=(libbenchmark-dev time)
web=(emscripten nodejs googletest dpkg-dev chromium python3-websocket python3-pil librsvg2-bin)
ci=(clang valgrind xvfb xauth android-liblog-dev time)

wanted=("${play[@]}")
case "$need" in
  test) wanted+=("${test[@]}") ;;
  bench) wanted+=("${test[@]}" "${bench[@]}") ;;
  web) wanted+=("${test[@]}" "${web[@]}") ;;
  ci) wanted+=("${test[@]}" "${bench[@]}" "${web[@]}" "${ci[@]}") ;;
esac
install_missing "${wanted[@]}"

if [ "$need" = ci ]; then
  # The sanitizers' and libFuzzer's runtimes come in the package named for the
  # clang just installed, whichever version this Debian release carries.
  install_missing "libclang-rt-$(clang_major)-dev"
  bash "$here/install-arm64-deps.sh"
fi
