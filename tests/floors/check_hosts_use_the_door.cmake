# The hosts reach the game through its door (app/host_api.hpp) alone: no
# host source calls the engine's services that the door hands over to.
#   cmake -DROOT=<repository> -P check_hosts_use_the_door.cmake
set(reaches "eng::director\\(" "eng::audio\\(" "eng::settings\\(" "eng::setSettings" "eng::setHostBridge"
            "eng::setLogSink" "eng::View::shared")
file(GLOB_RECURSE sources ${ROOT}/hosts/desktop/*.cpp ${ROOT}/hosts/desktop/*.hpp ${ROOT}/hosts/web/*.cpp
     ${ROOT}/hosts/web/*.hpp ${ROOT}/app/jni/*.cpp)
set(found "")
foreach(source IN LISTS sources)
  file(READ ${source} text)
  foreach(reach IN LISTS reaches)
    if(text MATCHES "${reach}")
      file(RELATIVE_PATH name ${ROOT} ${source})
      string(APPEND found "\n  ${name}: ${reach}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "a host reaches past the door:${found}")
endif()
