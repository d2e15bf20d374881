# The Android host project (hosts/android) as far as it can be checked without
# the Android SDK: its Java compiled against the stand-in SDK declarations,
# its native methods and look-ups compared with what the library and the Java
# host use, its manifest and Gradle build read for the names they must agree on.
find_package(Java 11 COMPONENTS Development)
if(Java_FOUND)
  get_filename_component(java_bin ${Java_JAVAC_EXECUTABLE} DIRECTORY)
  add_test(NAME android_host_standin_compile
    COMMAND bash ${PROJECT_SOURCE_DIR}/hosts/android/check-with-standins.sh)
  set_tests_properties(android_host_standin_compile PROPERTIES
    ENVIRONMENT "JAVAC=${Java_JAVAC_EXECUTABLE};JAVAP=${java_bin}/javap"
    PASS_REGULAR_EXPRESSION "android host check passed"
    TIMEOUT 120)
else()
  add_test(NAME android_host_standin_compile COMMAND ${CMAKE_COMMAND} -E echo "skipped: no JDK (javac) found")
  set_tests_properties(android_host_standin_compile PROPERTIES SKIP_REGULAR_EXPRESSION "skipped")
endif()
