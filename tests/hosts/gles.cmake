# The GL ES 2.0 renderer against the software one, on an off-screen EGL
# context that Mesa is told to keep to ES 2.0 and to the extensions a low-end
# phone may lack; llvmpipe with a fixed number of threads draws the same every run.
if(TARGET engine_gles)
  set(TIDYROOMS_GLES_TEST_ENVIRONMENT
    "MESA_GLES_VERSION_OVERRIDE=2.0"
    "MESA_EXTENSION_OVERRIDE=-GL_OES_vertex_array_object -GL_OES_texture_npot -GL_OES_element_index_uint -GL_OES_mapbuffer -GL_EXT_map_buffer_range -GL_EXT_texture_format_BGRA8888 -GL_OES_rgb8_rgba8 -GL_OES_standard_derivatives -GL_OES_depth24 -GL_EXT_blend_minmax -GL_EXT_texture_storage -GL_EXT_discard_framebuffer"
    "LP_NUM_THREADS=2"
    "EGL_PLATFORM=surfaceless"
    "SDL_VIDEODRIVER=dummy"
    "SDL_AUDIODRIVER=dummy")

  add_executable(gles_tests
    ${CMAKE_CURRENT_LIST_DIR}/full_size_pictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gles_native_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gles_tour_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pixel_compare.cpp)
  target_link_libraries(gles_tests PRIVATE host_test_support native_drawing egl_offscreen GTest::gtest_main)
  target_compile_definitions(gles_tests PRIVATE
    DEFAULT_ASSETS_DIR="${TIDYROOMS_PLACEHOLDER_ASSETS}"
    DIFFERENCES_DIR="${CMAKE_CURRENT_BINARY_DIR}/gles-differences")
  # One CTest entry: discovered tests cannot be handed a list of variables.
  add_test(NAME gles_tests COMMAND gles_tests)
  set_tests_properties(gles_tests PROPERTIES ENVIRONMENT "${TIDYROOMS_GLES_TEST_ENVIRONMENT}" TIMEOUT 300)
endif()
