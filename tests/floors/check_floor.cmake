# Compiles one include line with a game folder's include path, as its own
# sources are compiled, and checks the result: a header of a floor it stands
# on must be found, one of a floor above it must not.
#   cmake -DCOMPILER=... -DINCLUDES="a;b" -DHEADER=menus/HelloWorld.hpp -DEXPECT=found|missing -DWORK=dir -P check_floor.cmake
file(MAKE_DIRECTORY ${WORK})
string(MAKE_C_IDENTIFIER ${HEADER} name)
set(source ${WORK}/${name}.cpp)
file(WRITE ${source} "#include \"${HEADER}\"\n")
set(flags -std=c++20 -fsyntax-only)
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags -I${dir})
endforeach()
execute_process(COMMAND ${COMPILER} ${flags} ${source} RESULT_VARIABLE failed ERROR_VARIABLE errors OUTPUT_QUIET)
if(EXPECT STREQUAL "found" AND failed)
  message(FATAL_ERROR "${HEADER} should compile on this floor:\n${errors}")
elseif(EXPECT STREQUAL "missing")
  if(NOT failed)
    message(FATAL_ERROR "${HEADER} is a floor above, yet it was found")
  elseif(NOT errors MATCHES "No such file|file not found")
    message(FATAL_ERROR "${HEADER} failed for another reason than not being found:\n${errors}")
  endif()
endif()
