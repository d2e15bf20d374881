# The phone's packed-file source (engine/src/jni/packed_files.cpp), built
# here against Debian's headers of the NDK's asset manager and run over a
# stand-in of its calls; the phone's build links the real libandroid.
if(TARGET engine_packed_files)
  add_executable(packed_files_tests hosts/packed_files/packed_files_test.cpp hosts/packed_files/fake_asset_manager.cpp)
  target_include_directories(packed_files_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${ANDROID_ASSET_MANAGER_INCLUDE_DIR})
  target_link_libraries(packed_files_tests PRIVATE engine_packed_files GTest::gtest GTest::gtest_main)
  gtest_discover_tests(packed_files_tests DISCOVERY_TIMEOUT 60)
endif()
