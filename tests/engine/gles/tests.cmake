# The GL ES 2.0 renderer against the software one, on the off-screen EGL
# context of the GL ES host tests (tests/hosts/gles.cmake, whose environment
# keeps Mesa to ES 2.0 and to what a low-end phone offers).
if(TARGET engine_gles)
  add_executable(gles_renderer_tests
    ${CMAKE_CURRENT_LIST_DIR}/gles_renderer_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/hosts/pixel_compare.cpp)
  target_include_directories(gles_renderer_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/hosts)
  target_link_libraries(gles_renderer_tests PRIVATE host_test_support engine_gles egl_offscreen GTest::gtest_main)
  add_test(NAME gles_renderer_tests COMMAND gles_renderer_tests)
  set_tests_properties(gles_renderer_tests PROPERTIES ENVIRONMENT "${TIDYROOMS_GLES_TEST_ENVIRONMENT}" TIMEOUT 300)
endif()
