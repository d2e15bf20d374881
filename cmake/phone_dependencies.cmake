# The phone-only build's dependencies, found the way an Android NDK build can
# find them: no pkg-config, no SDL, no Java runtime, no installed CMake
# packages. It needs
#   - jni.h: in an NDK's sysroot; elsewhere from a JDK (JAVA_HOME);
#   - the header-only libraries nlohmann/json.hpp, stb_image.h and qoi.h;
#   - pugixml: its header, and either its source pugixml.cpp (compiled into
#     the library) or a static libpugixml.a.
# Each is looked for first in TIDYROOMS_THIRD_PARTY_DIR (a folder a studio
# fills for its NDK build: nlohmann/json.hpp, stb_image.h, qoi.h, pugixml.hpp,
# pugiconfig.hpp, pugixml.cpp), then where Debian's packages put them.
# Sets what the engine's CMake files read: JNI_FOUND and JNI_INCLUDE_DIRS,
# STB_INCLUDE_DIR, QOI_INCLUDE_DIR, PUGIXML_INCLUDE_DIR and PUGIXML_LIBRARY, and the target
# nlohmann_json::nlohmann_json.

set(TIDYROOMS_THIRD_PARTY_DIR "" CACHE PATH
  "Folder with nlohmann/json.hpp, stb_image.h, qoi.h and pugixml's sources, for builds without Debian's packages")

# A lookup that tries the third-party folder before the system, and says
# plainly what is missing.
function(tidyrooms_phone_find_header variable header)
  if(TIDYROOMS_THIRD_PARTY_DIR AND EXISTS ${TIDYROOMS_THIRD_PARTY_DIR}/${header})
    set(${variable} ${TIDYROOMS_THIRD_PARTY_DIR} CACHE PATH "" FORCE)
    return()
  endif()
  find_path(${variable} ${header} ${ARGN})
  if(NOT ${variable})
    message(FATAL_ERROR "The phone-only build needs ${header}: put it in TIDYROOMS_THIRD_PARTY_DIR "
                        "(now \"${TIDYROOMS_THIRD_PARTY_DIR}\") or install its Debian package")
  endif()
endfunction()

# jni.h, and jni_md.h beside it in the JDK's platform folder. A web page has no Java.
if(TIDYROOMS_WEB)
  set(JNI_FOUND FALSE)
else()
set(jdk_include_hints)
if(DEFINED ENV{JAVA_HOME})
  set(jdk_include_hints $ENV{JAVA_HOME}/include)
endif()
tidyrooms_phone_find_header(JNI_HEADER_DIR jni.h HINTS ${jdk_include_hints})
set(JNI_FOUND TRUE)
set(JNI_INCLUDE_DIRS ${JNI_HEADER_DIR})
# The NDK's jni.h stands alone; only a JDK's needs jni_md.h from its
# platform folder. An Android build never looks for one, so a JDK on the
# build machine cannot slip its headers into the phone's library.
if(NOT ANDROID)
  find_path(JNI_MD_HEADER_DIR jni_md.h HINTS ${JNI_HEADER_DIR} ${JNI_HEADER_DIR}/linux)
  if(JNI_MD_HEADER_DIR)
    list(APPEND JNI_INCLUDE_DIRS ${JNI_MD_HEADER_DIR})
  endif()
endif()
list(REMOVE_DUPLICATES JNI_INCLUDE_DIRS)
endif()

tidyrooms_phone_find_header(NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${NLOHMANN_JSON_INCLUDE_DIR})

tidyrooms_phone_find_header(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb)
tidyrooms_phone_find_header(QOI_INCLUDE_DIR qoi.h)
tidyrooms_phone_find_header(PUGIXML_INCLUDE_DIR pugixml.hpp)

# pugixml goes inside the library: a phone has no shared libpugixml.
if(EXISTS ${PUGIXML_INCLUDE_DIR}/pugixml.cpp)
  add_library(tidyrooms_pugixml STATIC ${PUGIXML_INCLUDE_DIR}/pugixml.cpp)
  target_include_directories(tidyrooms_pugixml PUBLIC ${PUGIXML_INCLUDE_DIR})
  # Not our code: its warnings are not ours to fix.
  target_compile_options(tidyrooms_pugixml PRIVATE -w)
  set_target_properties(tidyrooms_pugixml PROPERTIES TIDYROOMS_THIRD_PARTY ON)
  set(PUGIXML_LIBRARY tidyrooms_pugixml)
else()
  find_library(PUGIXML_LIBRARY NAMES libpugixml.a)
  if(NOT PUGIXML_LIBRARY)
    message(FATAL_ERROR "The phone-only build needs pugixml.cpp beside pugixml.hpp or a static libpugixml.a")
  endif()
endif()

# pkg-config is not needed here; where it exists, code that asks for it finds it.
find_package(PkgConfig QUIET)
