# libtidyrooms.so as a phone loads it. Included by the top-level CMakeLists.txt
# in every build, once the engine, the game and the library target
# tidyrooms_native exist, so that the Java host check on the desktop loads a
# library linked as the phone's is.
#   - It exports only what a Java host looks up: JNI_OnLoad and the native
#     entries of app/jni/native_entries.txt; the engine and the game stay
#     inside.
#   - Every symbol must be resolved at link time by the libraries it names,
#     as the phone's loader resolves them when the library is loaded.
#   - Only the libraries it uses are recorded as needed.
#   - Its LOAD segments are aligned to 16 KB, so that it loads on phones
#     whose kernel uses 16 KB pages as well as on those with 4 KB pages.
#   - The C++ runtime stays the toolchain's: libstdc++ here, and on Android
#     the NDK's libc++, which the Gradle build links statically (ANDROID_STL).
#   - The engine's own CMake file links liblog where its log writes to the
#     Android log (on Android, or here with TIDYROOMS_ANDROID_LOG=ON).

if(NOT TARGET tidyrooms_native)
  if(TIDYROOMS_PHONE_ONLY)
    message(FATAL_ERROR "The phone-only build needs app/jni/jni_entry.cpp and jni.h to make libtidyrooms.so")
  endif()
  return()
endif()

# The version script, written from the one list of the native entries: the
# JNI load hook and Java_org_tidyrooms_host_GameRenderer_<method> for each.
set(tidyrooms_entries ${PROJECT_SOURCE_DIR}/app/jni/native_entries.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tidyrooms_entries})
file(STRINGS ${tidyrooms_entries} entry_lines REGEX "^[A-Za-z]")
set(exported "    JNI_OnLoad;\n")
foreach(line IN LISTS entry_lines)
  string(REGEX REPLACE "^[A-Za-z]+ +([A-Za-z0-9]+)\\(.*$" "\\1" method "${line}")
  string(APPEND exported "    Java_org_tidyrooms_host_GameRenderer_${method};\n")
endforeach()
set(tidyrooms_exports ${PROJECT_BINARY_DIR}/tidyrooms.exports)
file(WRITE ${tidyrooms_exports}
  "/* Written by cmake/phone_library.cmake from app/jni/native_entries.txt: what\n"
  "   libtidyrooms.so shows a Java host. Everything else stays inside. */\n"
  "{\n  global:\n${exported}  local:\n    *;\n};\n")
target_link_options(tidyrooms_native PRIVATE
  -Wl,--version-script=${tidyrooms_exports}
  -Wl,--as-needed
  -Wl,-z,max-page-size=16384)
if(NOT TIDYROOMS_SANITIZE)
  # A sanitizer's runtime may come from the process (clang links it only into
  # programs), so a sanitized library is allowed symbols it does not resolve.
  target_link_options(tidyrooms_native PRIVATE -Wl,--no-undefined)
endif()
set_property(TARGET tidyrooms_native APPEND PROPERTY LINK_DEPENDS ${tidyrooms_exports})


# The phone-only build makes the library alone. The engine's separate check
# of its Android log path is not needed there: the Android-log variant of the
# library compiles and links that path itself.
if(TIDYROOMS_PHONE_ONLY AND TARGET engine_android_log_check)
  set_target_properties(engine_android_log_check PROPERTIES EXCLUDE_FROM_ALL ON)
endif()
