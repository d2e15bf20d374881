#!/usr/bin/env bash
# Installs what the arm64 build and its run under emulation need: Debian's
# cross toolchain for aarch64, qemu's user-mode emulator, and the arm64 builds
# of the libraries the game and its tests link (as multiarch packages, which
# first needs arm64 as a foreign architecture of dpkg). Also the phone's C++
# library build: clang with LLVM's libc++ and libc++abi, and dpkg-source
# (dpkg-dev) to unpack pugixml's source package for it.
# Idempotent: it installs only what is missing, and does nothing when all is there.
set -euo pipefail
# shellcheck source=install-lib.sh
source "$(dirname "$0")/install-lib.sh"

host_packages=(g++-aarch64-linux-gnu qemu-user)
arm64_packages=(libgtest-dev:arm64 libgmock-dev:arm64 libpugixml-dev:arm64 libgles-dev:arm64)
# The libc++ build of the phone-only library (scripts/phone-ci.sh).
libcxx_packages=(clang libc++-dev libc++abi-dev dpkg-dev googletest)

missing_arm64=()
for p in "${arm64_packages[@]}"; do package_installed "$p" || missing_arm64+=("$p"); done
if [ ${#missing_arm64[@]} -gt 0 ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "Adding arm64 as a foreign architecture"
  as_root dpkg --add-architecture arm64
fi
install_missing "${host_packages[@]}" "${arm64_packages[@]}" "${libcxx_packages[@]}"
