#!/usr/bin/env bash
# What can be checked of the Android host without the Android SDK:
#   1. its Java compiles, with every lint warning an error, against the
#      stand-in SDK declarations in standins/ and an R class made from
#      app/src/main/res/values (so a string the code names must exist);
#   2. (its GameRenderer's native methods follow the one list of native
#      entries, which tests/hosts/native_entries_check.py checks) the library's
#      other look-ups (GameActivity.openURL, GameAudio's eight methods) are
#      public static with the signatures the library asks for, in both hosts;
#   3. the manifest names a compiled activity, in landscape and full screen,
#      and only strings and resources that exist (the launcher icon and the
#      drawables it is made of, every resource file well-formed XML); the
#      Gradle build's native part is the phone-only CMake build of the
#      library the renderer loads, for the API level Play asks for, with an
#      NDK that aligns for 16 KB pages; a minified release keeps, by its
#      rules, every class and method only the native library reaches.
# With --java-checks it compiles instead the Java checks in checks/ with the
# host and runs them, against the stand-ins that behave, at API levels 35
# and 21 (the newest and the oldest the host supports).
# Prints each problem and exits with 1 if there is one.
#   hosts/android/check-with-standins.sh [--java-checks]   (JAVAC, JAVAP, JAVA: default from PATH)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
javac="${JAVAC:-javac}"
javap="${JAVAP:-javap}"
java="${JAVA:-java}"
java_checks=0
[ "${1:-}" = --java-checks ] && java_checks=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
problems=()
main="$here/app/src/main"
sources="$main/java/org/tidyrooms/host"

# 1. The R class a build would generate, for the string resources only (the
#    code names no other kind).
strings=$(sed -n 's/.*<string name="\([A-Za-z0-9_]*\)".*/\1/p' "$main"/res/values/*.xml)
mkdir -p "$work/gen/org/tidyrooms/host"
{
  echo 'package org.tidyrooms.host;'
  echo 'public final class R {'
  echo '    public static final class string {'
  id=$((0x7f0f0000))
  for name in $strings; do
    echo "        public static final int $name = $id;"
    id=$((id + 1))
  done
  echo '    }'
  echo '}'
} >"$work/gen/org/tidyrooms/host/R.java"

mapfile -t android_sources < <(find "$here/standins" "$main/java" "$work/gen" -name '*.java' | sort)
if ! "$javac" --release 11 -Xlint:all -Werror -encoding UTF-8 -d "$work/android" "${android_sources[@]}"; then
  echo "android host check FAILED: its Java does not compile against the stand-ins"
  exit 1
fi

if [ $java_checks -eq 1 ]; then
  mapfile -t check_sources < <(find "$here/checks" -name '*.java' | sort)
  if ! "$javac" --release 11 -Xlint:all -Werror -encoding UTF-8 -cp "$work/android" -d "$work/checks" "${check_sources[@]}"; then
    echo "android host java checks FAILED: the checks do not compile"
    exit 1
  fi
  failed=0
  for level in 35 21; do
    "$java" -Dandroid.standin.sdk=$level -cp "$work/android:$work/checks" org.tidyrooms.host.HostChecks || failed=1
  done
  [ $failed -eq 0 ] || { echo "android host java checks FAILED"; exit 1; }
  echo "android host java checks passed"
  exit 0
fi

mapfile -t jvm_sources < <(find "$root/hosts/jvm/org" -name '*.java' | sort)
"$javac" --release 11 -encoding UTF-8 -d "$work/jvm" "${jvm_sources[@]}"

# 2. The methods the library calls or implements are held against the one
#    list of native entries by tests/hosts/native_entries_check.py.

static_method() {  # CLASSES_FOLDER CLASS NAME DESCRIPTOR: true when declared public static with that descriptor
  "$javap" -p -s -cp "$1" "org.tidyrooms.host.$2" 2>/dev/null |
    awk -v name="$3" -v descriptor="$4" '
      index($0, " " name "(") && /public/ && /static/ { getline; if ($2 == descriptor) found = 1 }
      END { exit found ? 0 : 1 }'
}
lookups=("GameActivity openURL (Ljava/lang/String;)V"
         "GameAudio playMusic (Ljava/lang/String;Z)V" "GameAudio stopMusic ()V"
         "GameAudio pauseMusic ()V" "GameAudio resumeMusic ()V"
         "GameAudio playEffect (Ljava/lang/String;)V" "GameAudio stopAllEffects ()V"
         "GameAudio pauseAllEffects ()V" "GameAudio resumeAllEffects ()V")
for lookup in "${lookups[@]}"; do
  read -r class name descriptor <<<"$lookup"
  static_method "$work/android" "$class" "$name" "$descriptor" ||
    problems+=("the Android host has no public static $class.$name $descriptor")
  if [ -e "$root/hosts/jvm/org/tidyrooms/host/$class.java" ]; then
    static_method "$work/jvm" "$class" "$name" "$descriptor" ||
      problems+=("the Java host has no public static $class.$name $descriptor")
  fi
done

# 3. The manifest and the Gradle build.
manifest="$main/AndroidManifest.xml"
activity=$(sed -n 's/.*<activity[^>]*android:name="\([^"]*\)".*/\1/p; s/^ *android:name="\(\.[A-Za-z]*\)".*/\1/p' "$manifest" | head -n 1)
activity_class="org.tidyrooms.host${activity}"
if ! "$javap" -cp "$work/android" "$activity_class" 2>/dev/null | grep -q "extends android.app.Activity"; then
  problems+=("the manifest's activity \"$activity\" is not a compiled Activity of org.tidyrooms.host")
fi
grep -q 'android:screenOrientation="[a-zA-Z]*[lL]andscape"' "$manifest" || problems+=("the activity is not in landscape")
grep -q 'android:theme="@android:style/[A-Za-z.]*Fullscreen"' "$manifest" || problems+=("the activity is not full screen")
for used in $(grep -o '@string/[A-Za-z0-9_]*' "$manifest" | sed 's|@string/||' | sort -u); do
  grep -qx "$used" <<<"$strings" || problems+=("the manifest names @string/$used, which res/values does not define")
done
res="$main/res"
resource_exists() {  # KIND NAME: a resource file of that kind (drawable, mipmap) in any qualified folder
  compgen -G "$res/$1/$2.xml" >/dev/null || compgen -G "$res/$1-*/$2.xml" >/dev/null ||
    compgen -G "$res/$1/$2.png" >/dev/null || compgen -G "$res/$1-*/$2.png" >/dev/null
}
grep -q 'android:icon="@mipmap/[a-z_]*"' "$manifest" || problems+=("the application has no launcher icon")
for file in "$manifest" "$res"/*/*.xml; do
  for used in $(grep -o '@\(mipmap\|drawable\)/[a-z0-9_]*' "$file" | sort -u); do
    kind="${used%%/*}"; kind="${kind#@}"
    resource_exists "$kind" "${used#*/}" || problems+=("$(basename "$file") names $used, which res/ does not hold")
  done
done
if command -v python3 >/dev/null; then
  for file in "$manifest" "$res"/*/*.xml; do
    python3 -c 'import sys, xml.dom.minidom as m; m.parse(sys.argv[1])' "$file" 2>/dev/null ||
      problems+=("$(basename "$(dirname "$file")")/$(basename "$file") is not well-formed XML")
  done
fi

gradle="$here/app/build.gradle"
for sdk in compileSdk targetSdk; do
  level=$(sed -n "s/^ *$sdk \([0-9]*\).*/\1/p" "$gradle")
  [ -n "$level" ] && [ "$level" -ge 35 ] || problems+=("$sdk is \"$level\": Play takes new apps and updates only for API 35 and later")
done
ndk=$(sed -n "s/^ *ndkVersion '\([0-9]*\)\..*/\1/p" "$gradle")
[ -n "$ndk" ] && [ "$ndk" -ge 28 ] || problems+=("the NDK is not pinned to r28 or later (ndkVersion), which aligns for 16 KB pages")
grep -q "'-DANDROID_SUPPORT_FLEXIBLE_PAGE_SIZES=ON'" "$gradle" || problems+=("the Gradle build does not ask for flexible page sizes")
rules="$here/app/proguard-rules.pro"
kept_block() {  # CLASS: the members the rules keep for that class
  sed -n "/^-keep[a-z,]* class org\.tidyrooms\.host\.$1 *{/,/^}/p" "$rules" 2>/dev/null
}
if grep -q 'minifyEnabled true' "$gradle"; then
  for lookup in "${lookups[@]}"; do
    read -r class name descriptor <<<"$lookup"
    kept_block "$class" | grep -q "public static [a-z]* $name(" ||
      problems+=("a minified release may rename $class.$name, which the library calls: proguard-rules.pro does not keep it")
  done
  kept_block GameRenderer | grep -q 'native <methods>;' ||
    problems+=("a minified release may rename GameRenderer's native methods: proguard-rules.pro does not keep them")
fi
grep -q "'-DTIDYROOMS_PHONE_ONLY=ON'" "$gradle" || problems+=("the Gradle build does not make the phone-only CMake build")
# The library is made where its JNI entries are.
library_cmake=app/jni/CMakeLists.txt
target=$(sed -n "s/.*targets '\([A-Za-z_]*\)'.*/\1/p" "$gradle")
grep -q "add_library($target SHARED" "$root/$library_cmake" ||
  problems+=("the Gradle build asks for CMake target \"$target\", which $library_cmake does not make as a shared library")
library=$(sed -n 's/.*String LIBRARY = "\([a-z_]*\)".*/\1/p' "$sources/GameActivity.java")
grep -q 'System.loadLibrary(LIBRARY)' "$sources/GameActivity.java" ||
  problems+=("GameActivity does not load the library it names (System.loadLibrary(LIBRARY))")
grep -q "OUTPUT_NAME $library)" "$root/$library_cmake" ||
  problems+=("GameRenderer loads lib$library.so, which $library_cmake does not name as the library's output")

# 4. What a review of an application for children looks for, and what the
#    host and the library must agree on.
grep -q 'android:name="com.google.android.gms.permission.AD_ID" tools:node="remove"' "$manifest" ||
  problems+=("the manifest does not remove the advertising ID permission (tools:node=\"remove\")")
grep -q 'android:appCategory="game"' "$manifest" || problems+=("the application's category is not game")
grep -q 'android:dataExtractionRules="@xml/' "$manifest" || problems+=("the manifest names no dataExtractionRules")
for used in $(grep -o '@xml/[a-z_]*' "$manifest" | sed 's|@xml/||' | sort -u); do
  [ -f "$res/xml/$used.xml" ] || problems+=("the manifest names @xml/$used, which res/xml does not hold")
done
for suffix in wav ogg mp3; do
  grep -q "noCompress.*'$suffix'" "$gradle" ||
    problems+=("the build compresses .$suffix files, which the sound players open as descriptors (noCompress)")
done
grep -q "debugSymbolLevel 'FULL'" "$gradle" || problems+=("a release keeps no native debug symbols for Play (ndk.debugSymbolLevel)")
grep -q 'useLegacyPackaging false' "$gradle" || problems+=("the build does not say how native libraries are packed (jniLibs.useLegacyPackaging)")
packed=$(sed -n 's/.*String PACKED_FOLDER = "\([a-z]*\)".*/\1/p' "$sources/GameRenderer.java")
grep -q "it.dir('$packed')" "$gradle" || problems+=("the build does not pack the assets under \"$packed/\", where the renderer points the library")
effects_in_game=$(sed -n 's/^inline constexpr const char\* k[A-Za-z0-9]*Effect = "\([^"]*\)";.*/\1/p' "$root/shell/sound.hpp" | sort | tr '\n' ' ')
effects_in_host=$(sed -n 's/.*GAME_EFFECTS = {\(.*\)};.*/\1/p' "$sources/GameAudio.java" | tr -d '" ' | tr ',' '\n' | sort | tr '\n' ' ')
[ -n "$effects_in_game" ] && [ "$effects_in_game" = "$effects_in_host" ] ||
  problems+=("GameAudio preloads \"$effects_in_host\", the game's effects are \"$effects_in_game\" (shell/sound.hpp)")

echo "compiled: ${#android_sources[@]} Java files (Android host, stand-ins, R) and ${#jvm_sources[@]} of the Java host"
echo "activity $activity_class; loads lib$library.so"
if [ ${#problems[@]} -gt 0 ]; then
  printf 'android host check FAILED: %s\n' "${problems[@]}"
  exit 1
fi
echo "android host check passed"
