# The Android host project (hosts/android) as far as it can be checked without
# the Android SDK: its Java compiled against the stand-in SDK declarations,
# its native methods and look-ups compared with what the library and the Java
# host use, its manifest and Gradle build read for the names they must agree on;
# and its Java checks (hosts/android/checks) run against the stand-ins.
find_package(Java 11 COMPONENTS Development)
if(Java_FOUND)
  get_filename_component(java_bin ${Java_JAVAC_EXECUTABLE} DIRECTORY)
  add_test(NAME android_host_standin_compile
    COMMAND bash ${PROJECT_SOURCE_DIR}/hosts/android/check-with-standins.sh)
  set_tests_properties(android_host_standin_compile PROPERTIES
    ENVIRONMENT "JAVAC=${Java_JAVAC_EXECUTABLE};JAVAP=${java_bin}/javap"
    PASS_REGULAR_EXPRESSION "android host check passed"
    TIMEOUT 120)
  # The host's Java driven in a JVM: the sound with players that answer
  # later on another thread, the copy of the assets, the touches, the start.
  add_test(NAME android_host_java_checks
    COMMAND bash ${PROJECT_SOURCE_DIR}/hosts/android/check-with-standins.sh --java-checks)
  set_tests_properties(android_host_java_checks PROPERTIES
    ENVIRONMENT "JAVAC=${Java_JAVAC_EXECUTABLE};JAVAP=${java_bin}/javap;JAVA=${java_bin}/java"
    PASS_REGULAR_EXPRESSION "android host java checks passed"
    FAIL_REGULAR_EXPRESSION "FAILED"
    TIMEOUT 120)
else()
  foreach(name android_host_standin_compile android_host_java_checks)
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "skipped: no JDK (javac) found")
    set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped")
  endforeach()
endif()
