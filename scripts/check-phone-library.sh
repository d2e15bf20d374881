#!/usr/bin/env bash
# Checks a phone build of libtidyrooms.so with readelf, the way a phone's
# loader will see it:
#   1. needed libraries: only the C runtime (libc and its loader), the C++
#      runtime (libstdc++ with libgcc_s, the NDK's libc++_shared, or LLVM's
#      libc++ with libc++abi and libunwind as Debian names them; the NDK
#      links its unwinder into the library), libm,
#      libdl and libGLESv2; liblog too with --android-log. libGLESv2 is
#      required once the engine has its GLES backend, and liblog with
#      --android-log once the engine's log has its Android path;
#   2. exports: exactly JNI_OnLoad (and JNI_OnUnload if present) and one
#      Java_org_tidyrooms_host_GameRenderer_<method> for every native entry
#      of app/jni/native_entries.txt, no more and no fewer;
#   3. undefined symbols: each one that is not weak must be defined by one of
#      the needed libraries, found the way the toolchain finds them
#      ($CXX -print-file-name, after LIBRARY_DIRS). A weak undefined symbol
#      may stay unresolved: the loader sets it to null, and the code that
#      refers to it (the C runtime's start-up hooks) expects that;
#   4. page alignment: every LOAD segment aligned to at least 16 KB, or a
#      phone whose kernel uses 16 KB pages refuses to load the library.
# Prints what it found and exits with 1 naming every rule that did not hold.
#   scripts/check-phone-library.sh [--android-log] LIBRARY
#   scripts/check-phone-library.sh --expected-exports   (prints rule 2's list)
# Environment: CXX (default c++), READELF (default readelf), LIBRARY_DIRS
# (colon-separated folders searched first).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cxx="${CXX:-c++}"
readelf="${READELF:-readelf}"
problems=()

# Symbol names without their version (name@VERSION or name@@VERSION).
dynamic_symbols() {  # FILE WHICH: WHICH is "defined" or "undefined-strong" or "undefined-weak"
  "$readelf" --dyn-syms -W "$1" | awk -v which="$2" '
    NF >= 8 && $1 ~ /^[0-9]+:$/ && $8 != "" {
      name = $8; sub(/@.*/, "", name)
      if (which == "defined" && $7 != "UND" && $5 != "LOCAL") print name
      if (which == "undefined-strong" && $7 == "UND" && $5 == "GLOBAL") print name
      if (which == "undefined-weak" && $7 == "UND" && $5 == "WEAK") print name
    }' | sort -u
}

find_library_file() {  # NAME: prints the path of the library the toolchain would use
  local name="$1" dir found
  IFS=: read -r -a dirs <<<"${LIBRARY_DIRS:-}"
  for dir in "${dirs[@]}"; do
    [ -n "$dir" ] && [ -e "$dir/$name" ] && { echo "$dir/$name"; return; }
  done
  found=$("$cxx" -print-file-name="$name")
  [ "$found" != "$name" ] && [ -e "$found" ] && echo "$found"
}

# The JNI names of every native entry of the one list.
expected_exports() {
  echo JNI_OnLoad
  sed -n 's/^[A-Za-z][A-Za-z]*[[:space:]][[:space:]]*\(native[A-Za-z0-9]*\)(.*/Java_org_tidyrooms_host_GameRenderer_\1/p' \
    "$root/app/jni/native_entries.txt"
}

if [ "${1:-}" = --expected-exports ]; then expected_exports; exit 0; fi
android_log=0
if [ "${1:-}" = --android-log ]; then android_log=1; shift; fi
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 [--android-log] LIBRARY (an existing file), or $0 --expected-exports" >&2
  exit 2
fi
library="$1"

allowed='^(libc\.so(\.[0-9]+)?|ld-linux-[a-z0-9_-]+\.so\.[0-9]+|libstdc\+\+\.so\.6|libgcc_s\.so\.1|libc\+\+_shared\.so|libc\+\+\.so\.1|libc\+\+abi\.so\.1|libunwind\.so\.1|libm\.so(\.[0-9]+)?|libdl\.so(\.[0-9]+)?|libGLESv2\.so(\.[0-9]+)?'
[ $android_log -eq 1 ] && allowed+='|liblog\.so(\.[0-9]+)?'
allowed+=')$'

# 1. Needed libraries.
mapfile -t needed < <("$readelf" -d -W "$library" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
for lib in "${needed[@]}"; do
  [[ "$lib" =~ $allowed ]] || problems+=("needs $lib, which a phone does not give it")
done
log_needed=0
for lib in "${needed[@]}"; do [[ "$lib" == liblog.so* ]] && log_needed=1; done
if [ $android_log -eq 1 ] && grep -q TIDYROOMS_ANDROID_LOG "$root/engine/src/log.cpp" && [ $log_needed -eq 0 ]; then
  problems+=("the Android-log build does not need liblog: its log does not reach the Android log")
fi

# The engine draws through GLES 2 where it has that backend: without
# libGLESv2 the library would show nothing.
gles_needed=0
for lib in "${needed[@]}"; do [[ "$lib" == libGLESv2.so* ]] && gles_needed=1; done
if [ -d "$root/engine/src/gles" ] && [ $gles_needed -eq 0 ]; then
  problems+=("does not need libGLESv2, though the engine draws with it: the library would draw nothing")
fi

# 2. Exports.
exported=$(dynamic_symbols "$library" defined)
expected=$(expected_exports | sort -u)
missing=$(comm -13 <(echo "$exported") <(echo "$expected"))
extra=$(comm -23 <(echo "$exported") <(echo "$expected") | grep -vx JNI_OnUnload || true)
[ -n "$missing" ] && problems+=("does not export: $(echo $missing)")
[ -n "$extra" ] && problems+=("exports more than the Java host looks up: $(echo $extra | cut -c1-400)")

# 3. Undefined symbols against what the needed libraries define.
provided=$(mktemp)
trap 'rm -f "$provided"' EXIT
for lib in "${needed[@]}"; do
  path=$(find_library_file "$lib" || true)
  if [ -z "$path" ]; then
    problems+=("cannot find $lib to see what it defines (set LIBRARY_DIRS)")
    continue
  fi
  dynamic_symbols "$path" defined | sed "s|\$| $lib|" >>"$provided"
done
strong=$(dynamic_symbols "$library" undefined-strong)
unresolved=$(comm -23 <(echo "$strong") <(cut -d' ' -f1 "$provided" | sort -u) | sed '/^$/d')
[ -n "$unresolved" ] && problems+=("undefined and defined by no needed library: $(echo $unresolved | cut -c1-400)")
if [ $log_needed -eq 1 ]; then
  from_log=$(echo "$strong" | grep -c '^__android_log_' || true)
  [ "$from_log" -eq 0 ] && problems+=("needs liblog but calls none of its __android_log_ functions")
fi
weak=$(dynamic_symbols "$library" undefined-weak)

# 4. Page alignment of the LOAD segments (readelf's last column, in hex).
min_alignment=16384
mapfile -t alignments < <("$readelf" -l -W "$library" | awk '$1 == "LOAD" { print $NF }')
[ ${#alignments[@]} -eq 0 ] && problems+=("has no LOAD segments")
for alignment in "${alignments[@]}"; do
  if [[ ! "$alignment" =~ ^0x[0-9a-fA-F]{1,16}$ ]] || [ $((alignment)) -lt $min_alignment ]; then
    problems+=("a LOAD segment is aligned to $alignment, less than 16 KB (link with -Wl,-z,max-page-size=16384)")
    break
  fi
done

echo "library:    $library"
echo "needs:      ${needed[*]}"
echo "exports:    $(echo "$exported" | wc -l) symbols ($(echo "$expected" | wc -l) expected from app/jni/native_entries.txt)"
echo "alignment:  ${alignments[*]} (${#alignments[@]} LOAD segments)"
echo "undefined:  $(echo "$strong" | sed '/^$/d' | wc -l) strong, each checked against the needed libraries;" \
  "$(echo "$weak" | sed '/^$/d' | wc -l) weak ($(echo $weak))"
if [ ${#problems[@]} -gt 0 ]; then
  printf 'phone library check FAILED: %s\n' "${problems[@]}"
  exit 1
fi
echo "phone library check passed"
