# Each floor of the game sees the floors below it and none above: an include
# that reaches up fails to build. One case a line: the folder's target, a
# header, and whether its include path must find it.
set(floor_cases
  "shell|engine/director.hpp|found"       "shell|navigation/navigation.hpp|missing"
  "shell|level/LevelScreen.hpp|missing"   "navigation|shell/Screen.hpp|missing"
  "level|shell/Screen.hpp|found"          "level|navigation/navigation.hpp|found"
  "level|levels/level_tables.hpp|missing" "level|menus/HelloWorld.hpp|missing"
  "level1|level/LevelScreen.hpp|found"    "level1|levels/level_tables.hpp|missing"
  "level1|levels/level2/level2.hpp|missing"
  "levels|levels/level5/level5.hpp|found" "levels|menus/Select_Levels.hpp|missing"
  "menus|levels/level_tables.hpp|found"   "menus|app/host_api.hpp|missing"
  "app|menus/HelloWorld.hpp|found"        "aiming|level/touch_oracle.hpp|found"
  "aiming|app/host_api.hpp|missing")
foreach(floor_case IN LISTS floor_cases)
  string(REPLACE "|" ";" parts ${floor_case})
  list(GET parts 0 target)
  list(GET parts 1 header)
  list(GET parts 2 expect)
  string(MAKE_C_IDENTIFIER "${target}_${header}" name)
  add_test(NAME floors.${name}
    COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER}
      "-DINCLUDES=$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>"
      -DHEADER=${header} -DEXPECT=${expect} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/floors/${target}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/floors/check_floor.cmake)
endforeach()

# The hosts hand over and ask through the door alone.
add_test(NAME floors.hosts_use_the_door
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/floors/check_hosts_use_the_door.cmake)
