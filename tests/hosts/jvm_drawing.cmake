# The native library's drawing checked in a real Java VM: a small native
# helper makes a GL ES 2.0 context current for the Java thread, and the check
# drives the library's entry points with drawing switched on. Without a JDK,
# the native library or EGL it reports itself skipped.

function(tidyrooms_add_jvm_drawing_test)
  set(skip_reason "")
  find_package(Java 11 COMPONENTS Runtime Development)
  if(NOT Java_FOUND)
    set(skip_reason "no JDK (java and javac) found")
  elseif(NOT TARGET tidyrooms_native OR NOT TARGET egl_offscreen)
    set(skip_reason "no libtidyrooms.so or no EGL")
  endif()
  if(skip_reason)
    add_test(NAME jvm_drawing_check COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${skip_reason}")
    set_tests_properties(jvm_drawing_check PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
    return()
  endif()

  add_library(tidyrooms_egl_helper SHARED ${CMAKE_CURRENT_LIST_DIR}/jvm_drawing/egl_helper.cpp)
  target_include_directories(tidyrooms_egl_helper PRIVATE ${JNI_INCLUDE_DIRS})
  target_link_libraries(tidyrooms_egl_helper PRIVATE egl_offscreen)

  include(UseJava)
  set(CMAKE_JAVA_COMPILE_FLAGS -Xlint:all -Werror)
  set(host_sources ${PROJECT_SOURCE_DIR}/hosts/jvm/org/tidyrooms/host)
  set(check_sources ${CMAKE_CURRENT_LIST_DIR}/jvm_drawing/org/tidyrooms/host)
  add_jar(tidyrooms_jvm_drawing
    SOURCES
      ${host_sources}/GameActivity.java
      ${host_sources}/GameRenderer.java
      ${check_sources}/TestSurface.java
      ${check_sources}/DrawingCheck.java
    OUTPUT_DIR ${CMAKE_CURRENT_BINARY_DIR}/jvm_drawing)
  add_dependencies(tidyrooms_jvm_drawing tidyrooms_native tidyrooms_egl_helper)
  get_target_property(check_jar tidyrooms_jvm_drawing JAR_FILE)

  add_test(NAME jvm_drawing_check
    COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -cp ${check_jar} org.tidyrooms.host.DrawingCheck
      $<TARGET_FILE:tidyrooms_native> $<TARGET_FILE:tidyrooms_egl_helper> ${TIDYROOMS_PLACEHOLDER_ASSETS})
  set_tests_properties(jvm_drawing_check PROPERTIES
    PASS_REGULAR_EXPRESSION "drawing check passed|skipped: no EGL"
    SKIP_REGULAR_EXPRESSION "skipped: no EGL"
    FAIL_REGULAR_EXPRESSION "WARNING in native method|FAILED"
    ENVIRONMENT "MESA_GLES_VERSION_OVERRIDE=2.0;LP_NUM_THREADS=2;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/jvm_drawing/data"
    TIMEOUT 120)
  if(TIDYROOMS_SANITIZE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
      OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    set_tests_properties(jvm_drawing_check PROPERTIES ENVIRONMENT
      "LD_PRELOAD=${asan_runtime};ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1;MESA_GLES_VERSION_OVERRIDE=2.0;LP_NUM_THREADS=2")
  endif()
endfunction()

tidyrooms_add_jvm_drawing_test()
