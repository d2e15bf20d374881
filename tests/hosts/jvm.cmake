# The Java host's checks: a real Java VM loads libtidyrooms.so, drives it
# through its native entry points and sees the host commands arrive in
# openURL and the sound calls in GameAudio; hosts that lack those classes, or
# whose methods are wrong or throw, each in a VM of their own.
# Without a JDK (or without the native library) the test reports itself skipped.

function(tidyrooms_add_jvm_host_test)
  set(skip_reason "")
  find_package(Java 11 COMPONENTS Runtime Development)
  if(NOT Java_FOUND)
    set(skip_reason "no JDK (java and javac) found")
  elseif(NOT TARGET tidyrooms_native)
    set(skip_reason "no JDK with jni.h found, so libtidyrooms.so is not built")
  endif()

  if(skip_reason)
    message(STATUS "Java host check skipped: ${skip_reason}")
    foreach(check jvm_host_check jvm_host_variants)
      add_test(NAME ${check} COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${skip_reason}")
      set_tests_properties(${check} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
    endforeach()
    return()
  endif()

  include(UseJava)
  set(CMAKE_JAVA_COMPILE_FLAGS -Xlint:all -Werror)
  set(host_sources ${PROJECT_SOURCE_DIR}/hosts/jvm/org/tidyrooms/host)
  # The renderer and the helpers every check shares; the host's own classes
  # (its activity and its sound) in a second jar, so that a check can run a
  # host without them or with stand-ins of its own.
  add_jar(tidyrooms_jvm_core
    SOURCES
      ${host_sources}/GameRenderer.java
      ${host_sources}/HostDriver.java
      ${host_sources}/HostFiles.java
      ${host_sources}/HostVariantsCheck.java
    OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/jvm)
  add_jar(tidyrooms_jvm_host
    SOURCES
      ${host_sources}/GameActivity.java
      ${host_sources}/GameAudio.java
      ${host_sources}/HostCheck.java
    INCLUDE_JARS tidyrooms_jvm_core
    OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/jvm)
  # Hosts that lack what the library calls: sound classes of their own.
  foreach(variant wrong-signature throwing)
    add_jar(tidyrooms_jvm_audio_${variant}
      SOURCES ${PROJECT_SOURCE_DIR}/hosts/jvm/variants/${variant}/org/tidyrooms/host/GameAudio.java
      OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/jvm)
    get_target_property(${variant}_jar tidyrooms_jvm_audio_${variant} JAR_FILE)
    add_dependencies(tidyrooms_jvm_host tidyrooms_jvm_audio_${variant})
  endforeach()
  # ctest runs what is built: the check needs the library next to the jars.
  add_dependencies(tidyrooms_jvm_host tidyrooms_native)
  get_target_property(core_jar tidyrooms_jvm_core JAR_FILE)
  get_target_property(host_jar tidyrooms_jvm_host JAR_FILE)

  # The check's own folders, made anew before each run; HOME and
  # XDG_DATA_HOME point at an empty one that must stay empty.
  set(scratch ${CMAKE_CURRENT_BINARY_DIR}/jvm-scratch)
  add_test(NAME jvm_host_scratch
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${scratch})
  add_test(NAME jvm_host_scratch_home
    COMMAND ${CMAKE_COMMAND} -E make_directory ${scratch}/check/home)
  set_tests_properties(jvm_host_scratch PROPERTIES FIXTURES_SETUP jvm_scratch_gone)
  set_tests_properties(jvm_host_scratch_home PROPERTIES FIXTURES_REQUIRED jvm_scratch_gone FIXTURES_SETUP jvm_scratch)

  add_test(NAME jvm_host_check
    COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -XX:ErrorFile=${scratch}/hs_err_%p.log -cp ${host_jar}:${core_jar} org.tidyrooms.host.HostCheck
      $<TARGET_FILE:tidyrooms_native> ${TIDYROOMS_PLACEHOLDER_ASSETS} "${TIDYROOMS_AD_UNIT_ID}" ${scratch}/check)
  add_test(NAME jvm_host_variants
    COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -XX:ErrorFile=${scratch}/hs_err_%p.log -cp ${core_jar} org.tidyrooms.host.HostVariantsCheck
      ${Java_JAVA_EXECUTABLE} $<TARGET_FILE:tidyrooms_native> ${TIDYROOMS_PLACEHOLDER_ASSETS} ${scratch}/variants
      ${core_jar} ${wrong-signature_jar} ${throwing_jar})
  # -Xcheck:jni reports misuse of JNI as warnings; here any of them is a failure.
  set(jvm_environment "HOME=${scratch}/check/home" "XDG_DATA_HOME=${scratch}/check/home")
  set_tests_properties(jvm_host_check PROPERTIES
    FIXTURES_REQUIRED jvm_scratch
    FAIL_REGULAR_EXPRESSION "WARNING in native method"
    TIMEOUT 120)
  set_tests_properties(jvm_host_variants PROPERTIES
    FIXTURES_REQUIRED jvm_scratch
    FAIL_REGULAR_EXPRESSION "WARNING in native method"
    TIMEOUT 180)

  if(TIDYROOMS_SANITIZE)
    # The Java launcher is not instrumented: the sanitizer's runtime must come
    # first, and the VM's own use of SIGSEGV and its never-freed memory are not faults.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
      OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND jvm_environment "LD_PRELOAD=${asan_runtime}"
      "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1")
  endif()
  set_tests_properties(jvm_host_check PROPERTIES ENVIRONMENT "${jvm_environment}")
  # The hosts it starts inherit the environment (the sanitizer's runtime among it).
  set_tests_properties(jvm_host_variants PROPERTIES ENVIRONMENT "${jvm_environment}")
endfunction()

tidyrooms_add_jvm_host_test()
