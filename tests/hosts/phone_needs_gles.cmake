# The phone library always draws: configured where the GL ES 2.0 headers
# cannot be found (the folder this build found them in hidden from CMake),
# the phone-only build must stop with an error naming them.
if(GLES2_INCLUDE_DIR AND STB_INCLUDE_DIR AND QOI_INCLUDE_DIR AND PUGIXML_INCLUDE_DIR AND TARGET nlohmann_json::nlohmann_json)
  get_target_property(json_include_dirs nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES)
  list(GET json_include_dirs 0 json_include_dir)
  set(scratch ${CMAKE_CURRENT_BINARY_DIR}/phone-without-gles)
  # A fresh folder each run: a cache left from the last would answer instead.
  add_test(NAME phone_build_without_gles_scratch COMMAND ${CMAKE_COMMAND} -E rm -rf ${scratch})
  set_tests_properties(phone_build_without_gles_scratch PROPERTIES FIXTURES_SETUP phone_without_gles)
  add_test(NAME phone_build_stops_without_gles
    COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${scratch} -DTIDYROOMS_PHONE_ONLY=ON
      -DNLOHMANN_JSON_INCLUDE_DIR=${json_include_dir} -DSTB_INCLUDE_DIR=${STB_INCLUDE_DIR}
      -DQOI_INCLUDE_DIR=${QOI_INCLUDE_DIR}
      -DPUGIXML_INCLUDE_DIR=${PUGIXML_INCLUDE_DIR} -DCMAKE_IGNORE_PATH=${GLES2_INCLUDE_DIR})
  set_tests_properties(phone_build_stops_without_gles PROPERTIES
    FIXTURES_REQUIRED phone_without_gles
    PASS_REGULAR_EXPRESSION "The phone-only build needs the GL ES 2\\.0 headers"
    TIMEOUT 120)
endif()
