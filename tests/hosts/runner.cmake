# The desktop host's tests: the scripted runner, the SDL drawing and the real program.
add_library(host_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/host_test_support.cpp)
target_link_libraries(host_test_support PUBLIC tidyrooms_host GTest::gtest)

add_executable(runner_tests
  ${CMAKE_CURRENT_LIST_DIR}/runner_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/runner_files_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surface_fit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tour_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_session_test.cpp)
target_link_libraries(runner_tests PRIVATE host_test_support nlohmann_json::nlohmann_json GTest::gtest_main)
target_compile_definitions(runner_tests PRIVATE
  DEFAULT_ASSETS_DIR="${TIDYROOMS_PLACEHOLDER_ASSETS}"
  TIDYROOMS_PROGRAM="$<TARGET_FILE:tidyrooms>")
add_dependencies(runner_tests tidyrooms)
gtest_discover_tests(runner_tests TEST_PREFIX "host." DISCOVERY_TIMEOUT 60)

add_executable(render_tests ${CMAKE_CURRENT_LIST_DIR}/render_test.cpp ${CMAKE_CURRENT_LIST_DIR}/png_encoder_test.cpp)
target_link_libraries(render_tests PRIVATE host_test_support GTest::gtest_main)
target_compile_definitions(render_tests PRIVATE DEFAULT_ASSETS_DIR="${TIDYROOMS_PLACEHOLDER_ASSETS}")
gtest_discover_tests(render_tests TEST_PREFIX "host." DISCOVERY_TIMEOUT 60)

# The program as a user runs it: a traced script shows the host command at its time.
add_test(NAME tidyrooms_headless_trace
  COMMAND tidyrooms --headless --script ${CMAKE_CURRENT_LIST_DIR}/data/smoke.script --trace)
set_tests_properties(tidyrooms_headless_trace PROPERTIES
  PASS_REGULAR_EXPRESSION "(^|\n)1\\.500 host more(\n|$)"
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/host-test-data")

# A surface made again at another size (portrait) shows the game's first
# window fitted into it, and a tap on the drawn Play button takes it.
add_test(NAME tidyrooms_portrait_surface
  COMMAND tidyrooms --headless --script ${CMAKE_CURRENT_LIST_DIR}/data/portrait_surface.script --trace)
set_tests_properties(tidyrooms_portrait_surface PROPERTIES
  PASS_REGULAR_EXPRESSION "log X==>902\\.000000,Y==295\\.000000\n.*scene Select_Levels"
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/host-test-data")
