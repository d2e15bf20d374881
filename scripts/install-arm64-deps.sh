#!/usr/bin/env bash
# Installs what the arm64 build and its run under emulation need: Debian's
# cross toolchain for aarch64, qemu's user-mode emulator, and the arm64 builds
# of the libraries the game and its tests link (as multiarch packages, which
# first needs arm64 as a foreign architecture of dpkg). Also the phone's C++
# library build: clang with LLVM's libc++ and libc++abi, and dpkg-source
# (dpkg-dev) to unpack pugixml's source package for it.
# Idempotent: it installs only what is missing, and does nothing when all is there.
set -euo pipefail

host_packages=(g++-aarch64-linux-gnu qemu-user)
arm64_packages=(libgtest-dev:arm64 libgmock-dev:arm64 libpugixml-dev:arm64 libgles-dev:arm64)
# The libc++ build of the phone-only library (scripts/phone-ci.sh).
libcxx_packages=(clang libc++-dev libc++abi-dev dpkg-dev)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

missing=()
for p in "${host_packages[@]}" "${arm64_packages[@]}" "${libcxx_packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO=sudo; else
    echo "Missing packages: ${missing[*]} (run this script as root to install them)" >&2
    exit 1
  fi
fi
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "Adding arm64 as a foreign architecture"
  ${SUDO:-} dpkg --add-architecture arm64
fi
echo "Installing: ${missing[*]}"
${SUDO:-} apt-get update -qq
DEBIAN_FRONTEND=noninteractive ${SUDO:-} apt-get install -y -qq --no-install-recommends "${missing[@]}"
