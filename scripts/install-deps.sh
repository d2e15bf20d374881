#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the desktop host need.
# Idempotent: it installs only what is missing, and does nothing when all is there.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libstb-dev nlohmann-json3-dev libpugixml-dev
  fonts-dejavu-core default-jdk-headless android-liblog-dev
  clang libclang-rt-14-dev valgrind xvfb xauth time
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO=sudo; else
    echo "Missing packages: ${missing[*]} (run this script as root to install them)" >&2
    exit 1
  fi
fi
echo "Installing: ${missing[*]}"
${SUDO:-} apt-get update -qq
DEBIAN_FRONTEND=noninteractive ${SUDO:-} apt-get install -y -qq --no-install-recommends "${missing[@]}"
