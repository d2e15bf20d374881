# The game's own art against its sources: pictures, hint pictures, sounds and
# font. These need the art tools (scripts/install-art-deps.sh).
set(ART_HINT_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/art-hints)
set(ART_ROOM_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/art-rooms)

add_test(NAME art_hint_sources
  COMMAND hint_pictures ${PROJECT_SOURCE_DIR}/assets/placeholders.tsv ${PROJECT_SOURCE_DIR}/art/pictures
    ${ART_HINT_SOURCES})
set_tests_properties(art_hint_sources PROPERTIES FIXTURES_SETUP art_hints)
# The rooms with their homes' silhouettes stand in for the bare rooms' sources.
add_test(NAME art_room_sources
  COMMAND room_pictures ${PROJECT_SOURCE_DIR}/assets/placeholders.tsv ${PROJECT_SOURCE_DIR}/art/pictures
    ${ART_ROOM_SOURCES})
set_tests_properties(art_room_sources PROPERTIES FIXTURES_SETUP art_hints)

add_executable(art_tests ${CMAKE_CURRENT_LIST_DIR}/art_files.cpp ${CMAKE_CURRENT_LIST_DIR}/art_test.cpp)
target_include_directories(art_tests PRIVATE ${PUGIXML_INCLUDE_DIR})
target_link_libraries(art_tests PRIVATE engine ${PUGIXML_LIBRARY} GTest::gtest GTest::gtest_main)
target_compile_definitions(art_tests PRIVATE
  ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
  ART_README="${PROJECT_SOURCE_DIR}/art/README.md"
  PICTURE_SOURCES="${PROJECT_SOURCE_DIR}/art/pictures"
  HINT_SOURCES="${ART_HINT_SOURCES}"
  ROOM_SOURCES="${ART_ROOM_SOURCES}"
  TIDYROOMS_RUNNER="$<TARGET_FILE:tidyrooms>")
add_dependencies(art_tests tidyrooms)
gtest_discover_tests(art_tests TEST_PREFIX "art." DISCOVERY_TIMEOUT 60 PROPERTIES FIXTURES_REQUIRED art_hints
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

add_test(NAME art_sounds
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_sounds.py ${PROJECT_SOURCE_DIR}/assets
    ${PROJECT_SOURCE_DIR}/art/sounds/score.txt ${PROJECT_SOURCE_DIR}/art/tools/make_sounds.py)

add_test(NAME art_walks_find_every_file
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_walk.py $<TARGET_FILE:tidyrooms>
    ${PROJECT_SOURCE_DIR}/assets "${PROJECT_SOURCE_DIR}/art/pictures:${ART_HINT_SOURCES}:${ART_ROOM_SOURCES}"
    ${PROJECT_SOURCE_DIR}/hosts/desktop/tour.script ${PROJECT_SOURCE_DIR}/bench/five_levels_walk.script)
set_tests_properties(art_walks_find_every_file PROPERTIES FIXTURES_REQUIRED art_hints
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)
add_executable(art_mixer_check ${CMAKE_CURRENT_LIST_DIR}/mixer_check.cpp)
target_link_libraries(art_mixer_check PRIVATE SDL2::SDL2 SDL2_mixer::SDL2_mixer)
add_test(NAME art_sounds_play_through_sdl_mixer COMMAND art_mixer_check ${PROJECT_SOURCE_DIR}/assets)
set_tests_properties(art_sounds_play_through_sdl_mixer PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
