# A script played in a real window, on a virtual display where xvfb-run is there.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME tidyrooms_window_script
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24"
            $<TARGET_FILE:tidyrooms> --script ${CMAKE_CURRENT_SOURCE_DIR}/data/window/level_two.script --trace)
  set_tests_properties(tidyrooms_window_script PROPERTIES
    PASS_REGULAR_EXPRESSION "0\\.000 scene HelloWorld\n.*scene Select_Levels\n.*scene Level_Screen_2"
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/window_script_data"
    TIMEOUT 120)
  # The window draws with GL ES unless told otherwise; SDL's renderer plays the same script.
  add_test(NAME tidyrooms_window_script_sdl_renderer
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24"
            $<TARGET_FILE:tidyrooms> --renderer software --script ${CMAKE_CURRENT_SOURCE_DIR}/data/window/level_two.script --trace)
  set_tests_properties(tidyrooms_window_script_sdl_renderer PROPERTIES
    PASS_REGULAR_EXPRESSION "0\\.000 scene HelloWorld\n.*scene Select_Levels\n.*scene Level_Screen_2"
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/window_script_data"
    TIMEOUT 120)
  # Where no GL ES context can be had (here: SDL finds no EGL library), the
  # window says so once and plays through SDL's renderer.
  add_test(NAME tidyrooms_window_script_without_gles
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24"
            $<TARGET_FILE:tidyrooms> --script ${CMAKE_CURRENT_SOURCE_DIR}/data/window/level_two.script --trace)
  set_tests_properties(tidyrooms_window_script_without_gles PROPERTIES
    PASS_REGULAR_EXPRESSION "tidyrooms: no OpenGL ES 2 context \\([^)]+\\): drawing with SDL's renderer\n.*0\\.000 scene HelloWorld\n.*scene Level_Screen_2"
    FAIL_REGULAR_EXPRESSION "drawing with SDL's renderer.*drawing with SDL's renderer"
    ENVIRONMENT "SDL_VIDEO_X11_FORCE_EGL=1;SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so;SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/window_script_data"
    TIMEOUT 120)
else()
  add_test(NAME tidyrooms_window_script COMMAND ${CMAKE_COMMAND} -E echo "skipped: no xvfb-run")
  set_tests_properties(tidyrooms_window_script PROPERTIES SKIP_REGULAR_EXPRESSION "skipped")
endif()

# A full screen larger than the game takes (8192x4608): the game is given a
# size within its bound with the screen's shape, and the window shows it scaled.
if(XVFB_RUN)
  add_test(NAME tidyrooms_window_fullscreen_fits
    COMMAND ${XVFB_RUN} -a -s "-screen 0 8192x4608x24"
            $<TARGET_FILE:tidyrooms> --fullscreen --script ${CMAKE_CURRENT_SOURCE_DIR}/data/window/fullscreen.script --trace)
  set_tests_properties(tidyrooms_window_fullscreen_fits PROPERTIES
    PASS_REGULAR_EXPRESSION "^0\\.000 log Width=4096\\.000000\n0\\.000 log Height=2304\\.000000\n"
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/window_fullscreen_data"
    TIMEOUT 120)
endif()
