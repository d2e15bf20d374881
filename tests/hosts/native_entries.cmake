# Every place that names the native entries follows their one list
# (app/jni/native_entries.txt).
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME native_entries_in_step
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/native_entries_check.py ${PROJECT_SOURCE_DIR})
