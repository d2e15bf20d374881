# libtidyrooms.so as a phone loads it. Included by the top-level CMakeLists.txt
# in the phone-only build, once the engine, the game and the library target
# tidyrooms_native exist.
#   - It exports only what a Java host looks up: JNI_OnLoad and the
#     Java_org_tidyrooms_host_* entries (tidyrooms.exports); the engine and the
#     game stay inside.
#   - Every symbol must be resolved at link time by the libraries it names,
#     as the phone's loader resolves them when the library is loaded.
#   - Only the libraries it uses are recorded as needed.
#   - The C++ runtime stays the toolchain's: libstdc++ here, and on Android
#     the NDK's libc++, which the Gradle build links statically (ANDROID_STL).
#   - With TIDYROOMS_ANDROID_LOG (always on Android) the engine's log writes
#     to the Android log through liblog.

if(NOT TARGET tidyrooms_native)
  message(FATAL_ERROR "The phone-only build needs app/jni_entry.cpp and jni.h to make libtidyrooms.so")
endif()

set(tidyrooms_exports ${CMAKE_CURRENT_LIST_DIR}/tidyrooms.exports)
target_link_options(tidyrooms_native PRIVATE
  -Wl,--version-script=${tidyrooms_exports}
  -Wl,--no-undefined
  -Wl,--as-needed)
set_property(TARGET tidyrooms_native APPEND PROPERTY LINK_DEPENDS ${tidyrooms_exports})

if(TIDYROOMS_ANDROID_LOG)
  if(ANDROID)
    target_link_libraries(engine PUBLIC log)
  else()
    # Debian's build of the platform's log library (android-liblog-dev),
    # so the Android log path is compiled and linked off the phone too.
    find_path(ANDROID_LOG_INCLUDE_DIR android/log.h PATH_SUFFIXES android REQUIRED)
    find_library(ANDROID_LOG_LIBRARY log PATH_SUFFIXES android REQUIRED)
    target_include_directories(engine PRIVATE ${ANDROID_LOG_INCLUDE_DIR})
    target_link_libraries(engine PUBLIC ${ANDROID_LOG_LIBRARY})
  endif()
  target_compile_definitions(engine PRIVATE TIDYROOMS_ANDROID_LOG=1)
endif()
