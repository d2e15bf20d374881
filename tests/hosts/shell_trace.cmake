# The shell and the menus through the real program: a traced headless run of
# tests/data/shell/shell.script must print tests/data/shell/shell.trace.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME tidyrooms_shell_trace
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/shell_trace_check.py
      $<TARGET_FILE:tidyrooms>
      ${PROJECT_SOURCE_DIR}/tests/data/shell/shell.script
      ${PROJECT_SOURCE_DIR}/tests/data/shell/shell.trace
      "${TIDYROOMS_AD_UNIT_ID}")
  set_tests_properties(tidyrooms_shell_trace PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/shell-trace-data")
else()
  message(WARNING "tidyrooms_shell_trace is not registered: no Python 3 interpreter was found")
endif()
