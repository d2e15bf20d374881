# Each folder of the game is a library of its own that links the floors it
# stands on and nothing above them. Its include root, in the build folder,
# shows its own folder alone (a link to it, under its path in the source
# tree), and a library sees the include roots of what it links, so an
# include that reaches up a floor fails to build, and so does a call.
#
#   tidyrooms_game_folder(NAME SOURCES file... LINKS target...)
function(tidyrooms_game_folder name)
  cmake_parse_arguments(PARSE_ARGV 1 FOLDER "" "" "SOURCES;LINKS")
  add_library(${name} STATIC ${FOLDER_SOURCES})
  file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include-roots/${name})
  set(link ${root}/${path})
  if(NOT EXISTS ${link})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${link} SYMBOLIC RESULT failed)
    if(failed)
      # A file system without links: the source tree's root stands in, which
      # builds the same but no longer stops an include from reaching up.
      message(WARNING "no link for ${name}'s include root (${failed}): its floors are not enforced")
      set(root ${PROJECT_SOURCE_DIR})
    endif()
  endif()
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${FOLDER_LINKS})
endfunction()

# The warnings every target of ours is built with; a third party's sources
# compiled here (pugixml for a phone or a page) keep their own.
add_library(tidyrooms_warnings INTERFACE)
target_compile_options(tidyrooms_warnings INTERFACE -Wall -Wextra -Wpedantic
  # g++ 12 at -O2 and above warns falsely of overlapping copies in
  # `"text" + std::string(...)` (a known fault of its -Wrestrict, mended in 13).
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>
  $<$<BOOL:${TIDYROOMS_WERROR}>:-Werror>)
if(TIDYROOMS_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 warns falsely of uninitialised values inside <regex> under the sanitizers.
  target_compile_options(tidyrooms_warnings INTERFACE -Wno-maybe-uninitialized)
endif()

# Gives every target of `dir` and the folders below it our warnings, but a
# target marked TIDYROOMS_THIRD_PARTY. Called once, deferred to the end of
# the top folder, when every target is made.
function(tidyrooms_warn_every_target dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(third_party ${target} TIDYROOMS_THIRD_PARTY)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" AND NOT third_party)
      target_link_libraries(${target} PRIVATE tidyrooms_warnings)
    endif()
  endforeach()
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    tidyrooms_warn_every_target(${folder})
  endforeach()
endfunction()
