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
  # The same drawing on the context Mesa offers of itself (ES 3), whose
  # textures may have any size: the pages' rows are rounded the other way.
  set(any_texture_size ${TIDYROOMS_GLES_TEST_ENVIRONMENT})
  list(FILTER any_texture_size EXCLUDE REGEX "^MESA_")
  add_test(NAME gles_renderer_tests_any_texture_size
    COMMAND gles_renderer_tests --gtest_filter=-GlesRendering.RunsOnAPlainEs2Context)
  set_tests_properties(gles_renderer_tests_any_texture_size PROPERTIES ENVIRONMENT "${any_texture_size}" TIMEOUT 300)
endif()
