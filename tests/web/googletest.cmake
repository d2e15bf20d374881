# GoogleTest for the WebAssembly build of the engine and game suites: built
# from Debian's googletest sources (a browser build has no installed
# libraries), without threads, and each suite run by node with the real file
# system (NODERAWFS), so that its data folders are read where they are.
set(TIDYROOMS_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian: googletest)")
if(NOT EXISTS ${TIDYROOMS_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "The web tests need GoogleTest's sources in ${TIDYROOMS_GOOGLETEST_SOURCE} (Debian: googletest)")
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TIDYROOMS_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Not our code: its warnings are not ours to fix.
target_compile_options(gtest PRIVATE -w)
set_target_properties(gtest gtest_main PROPERTIES TIDYROOMS_THIRD_PARTY ON)
target_compile_options(gtest_main PRIVATE -w)
# googletest makes GTest::gtest and GTest::gtest_main itself.
set(GTest_FOUND TRUE)

find_program(NODE_PROGRAM node REQUIRED)
# Node 20 cannot fetch the .wasm file asynchronously from a program run as a
# script, so the module is compiled in line; emcmake's default emulator line
# carries an option Node 20 refuses, so each suite names node itself.
function(tidyrooms_web_test target)
  target_link_options(${target} PRIVATE -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${NODE_PROGRAM} SUFFIX ".js")
endfunction()

# The tests write pictures with stb_image_write, included as <stb/...>; a
# browser build may not see /usr/include, so the header is staged in a folder
# of its own.
find_file(STB_IMAGE_WRITE_HEADER stb_image_write.h PATHS ${TIDYROOMS_THIRD_PARTY_DIR} /usr/include/stb
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${STB_IMAGE_WRITE_HEADER} DESTINATION ${CMAKE_BINARY_DIR}/test-headers/stb)
include_directories(SYSTEM ${CMAKE_BINARY_DIR}/test-headers)
