#!/usr/bin/env bash
# Shows that scripts/check-phone-library.sh refuses what a phone cannot load:
# small libraries, each with one fault, must each fail with the message that
# names it, and the same library without the fault must pass.
#   scripts/test-check-phone-library.sh   (CXX as for the check)
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
check="$root/scripts/check-phone-library.sh"
cxx="${CXX:-c++}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Every entry the Java host declares, each doing nothing: a library that a
# JVM host could load. Extra source and link flags make the faulty variants.
entries="$work/entries.cpp"
{
  echo 'extern "C" {'
  bash "$check" --expected-exports | while IFS= read -r entry; do
    if [ "$entry" = JNI_OnLoad ]; then echo 'int JNI_OnLoad(void*, void*) { return 0x10004; }'
    else echo "void $entry() {}"; fi
  done
  echo '}'
} >"$entries"
# Once the engine draws through GLES 2 the library must need libGLESv2:
# every fixture uses it then, but the one that shows that rule.
gles_sources=()
gles_links=()
if [ -d "$root/engine/src/gles" ]; then
  echo 'extern "C" void glFlush(); __attribute__((used)) static void (*volatile keepGles)() = glFlush;' >"$work/gles.cpp"
  gles_sources=("$work/gles.cpp")
  gles_links=(-lGLESv2)
fi

build_from() {  # NAME ENTRIES_SOURCE EXTRA_SOURCE LINK_FLAGS...: builds $work/NAME.so
  local name="$1" entries_source="$2" extra="$3"; shift 3
  printf '%s\n' "$extra" >"$work/$name.extra.cpp"
  "$cxx" -shared -fPIC -o "$work/$name.so" "$entries_source" "${gles_sources[@]}" "$work/$name.extra.cpp" \
    -Wl,-z,max-page-size=16384 "$@" "${gles_links[@]}"
}

build() {  # NAME EXTRA_SOURCE LINK_FLAGS...
  build_from "$1" "$entries" "${@:2}"
}

expect() {  # WHAT pass|fail MESSAGE LIBRARY [--android-log]
  local what="$1" outcome="$2" message="$3" library="$4"; shift 4
  local output rc
  output=$(bash "$check" "$@" "$library" 2>&1); rc=$?
  if [ "$outcome" = pass ] && [ $rc -eq 0 ]; then echo "ok: $what"; return; fi
  if [ "$outcome" = fail ] && [ $rc -eq 1 ] && grep -qF -- "$message" <<<"$output"; then echo "ok: $what"; return; fi
  echo "NOT OK: $what: expected $outcome${message:+ with \"$message\"}, got exit $rc:"
  echo "$output"
  failures=$((failures + 1))
}

build sound '' -Wl,--as-needed
build extra_export 'extern "C" int helper_left_visible() { return 1; }'
# The same entries less the last Java one.
sed '$d' "$entries" | sed '$d' >"$work/fewer.cpp"; echo '}' >>"$work/fewer.cpp"
build_from missing_entry "$work/fewer.cpp" ''
build unresolved 'extern "C" void SDL_Init(unsigned); extern "C" void Java_org_tidyrooms_host_Unused_call() {}' -Wl,--as-needed
build unresolved_only 'extern "C" void SDL_Init(unsigned); static int start = (SDL_Init(0), 0);'
# The last alignment the linker is given wins.
build small_pages '' -Wl,-z,max-page-size=4096
build foreign_library 'extern "C" double cos(double); static volatile double at = 0; static double c = cos(at);' -Wl,--no-as-needed -lz

expect "a library with only the Java entries" pass "" "$work/sound.so"
expect "a symbol left visible" fail "exports more than the Java host looks up: helper_left_visible" "$work/extra_export.so"
expect "a Java native method without its entry" fail "does not export: Java_org_tidyrooms_host_" "$work/missing_entry.so"
expect "an entry of a class the host does not have" fail "exports more than the Java host looks up: Java_org_tidyrooms_host_Unused_call" "$work/unresolved.so"
expect "a symbol nothing provides" fail "undefined and defined by no needed library: SDL_Init" "$work/unresolved_only.so"
expect "LOAD segments aligned for 4 KB pages only" fail "aligned to 0x1000, less than 16 KB" "$work/small_pages.so"
expect "a library a phone does not have" fail "needs libz.so.1, which a phone does not give it" "$work/foreign_library.so"
if [ ${#gles_sources[@]} -gt 0 ]; then
  "$cxx" -shared -fPIC -o "$work/no_gles.so" "$entries" -Wl,-z,max-page-size=16384
  expect "a library that cannot draw" fail "does not need libGLESv2" "$work/no_gles.so"
fi
# Debian's build of the Android log (android-liblog-dev), where it is installed.
log_library=$("$cxx" -print-file-name=android/liblog.so)
if [ -e /usr/include/android/android/log.h ] && [ -e "$log_library" ]; then
  log_dir=$(dirname "$log_library")
  build with_log '#include <android/log.h>
static void say() { __android_log_write(ANDROID_LOG_INFO, "t", "x"); }
static int said = (say(), 0);' -I/usr/include/android -L"$log_dir" -llog
  export LIBRARY_DIRS="$log_dir"
  expect "liblog in the Android-log build" pass "" "$work/with_log.so" --android-log
  expect "liblog in the plain build" fail "needs liblog.so" "$work/with_log.so"
  unset LIBRARY_DIRS
fi

if [ $failures -gt 0 ]; then
  echo "$failures case(s) of the phone library check went wrong"
  exit 1
fi
echo "every case of the phone library check held"
