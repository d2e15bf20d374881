# The readelf check of the phone build (scripts/check-phone-library.sh) on
# small libraries made to break each of its rules: it must refuse every one,
# and pass the one that breaks none. CI runs the check itself on the real
# phone builds (scripts/phone-ci.sh).
find_program(READELF_PROGRAM readelf)
if(READELF_PROGRAM)
  add_test(NAME phone_library_check_cases
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/test-check-phone-library.sh)
  set_tests_properties(phone_library_check_cases PROPERTIES
    ENVIRONMENT "CXX=${CMAKE_CXX_COMPILER};READELF=${READELF_PROGRAM}"
    PASS_REGULAR_EXPRESSION "every case of the phone library check held")
else()
  add_test(NAME phone_library_check_cases COMMAND ${CMAKE_COMMAND} -E echo "skipped: no readelf")
  set_tests_properties(phone_library_check_cases PROPERTIES SKIP_REGULAR_EXPRESSION "skipped")
endif()
