# The monkey's own tests, which link the monkey's library, and the monkey run
# as a user runs it.
add_executable(monkey_tests
  ${CMAKE_CURRENT_LIST_DIR}/monkey_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/monkey_watch_test.cpp)
target_link_libraries(monkey_tests PRIVATE monkey GTest::gtest GTest::gtest_main)
target_compile_definitions(monkey_tests PRIVATE ASSETS_DIR="${TIDYROOMS_PLACEHOLDER_ASSETS}")
gtest_discover_tests(monkey_tests TEST_PREFIX "monkey." DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

add_test(NAME tidyrooms_monkey COMMAND tidyrooms --headless --monkey 20000 --seed 4)
set_tests_properties(tidyrooms_monkey PROPERTIES
  PASS_REGULAR_EXPRESSION "^monkey: seed 4 \\(20000 events on 1024x768\\)\nmonkey: events 20000, [^\n]*screens visited 7 of 7"
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
