# Cross-compiling for 64-bit ARM (the phones' processor) with Debian's cross
# toolchain (g++-aarch64-linux-gnu) and arm64 multiarch packages
# (libgtest-dev:arm64, libpugixml-dev:arm64, ...), which Debian installs under
# /usr/lib/aarch64-linux-gnu beside the build machine's own.
# Programs built here run under qemu's user-mode emulator: CTest and the
# discovery of GoogleTest cases start them through CMAKE_CROSSCOMPILING_EMULATOR,
# with the arm64 C runtime of the cross toolchain (/usr/aarch64-linux-gnu).
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries and CMake packages of the target only; programs (and the
# architecture-independent headers in /usr/include) of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

set(TIDYROOMS_ARM64_SYSROOT /usr/aarch64-linux-gnu)
find_program(TIDYROOMS_QEMU_AARCH64 qemu-aarch64)
if(TIDYROOMS_QEMU_AARCH64)
  # The C and C++ runtimes come from the cross toolchain's sysroot, the ones
  # the programs were linked against; its loader works only with its own libc
  # (the multiarch libc6:arm64 is another build, and mixing the two hangs
  # pthread_create). The other arm64 libraries of multiarch packages are
  # found through the loader's cache, as on a native arm64 machine.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TIDYROOMS_QEMU_AARCH64} -L ${TIDYROOMS_ARM64_SYSROOT}
      -E LD_LIBRARY_PATH=${TIDYROOMS_ARM64_SYSROOT}/lib)
endif()
