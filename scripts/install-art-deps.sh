#!/usr/bin/env bash
# Installs the Debian packages that make the game's own pictures, sounds and
# font (`make art`) and that the in-step checks of the rendered files need:
# librsvg's rsvg-convert renders the pictures, sox synthesises the sounds and
# decodes them again (with its MP3 format), lame encodes the MP3 tunes, and
# fonts-sil-andika is the game's font. `make play` needs none of them: the
# rendered files are committed.
# Idempotent: it installs only what is missing, and does nothing when all is there.
set -euo pipefail

packages=(librsvg2-bin sox libsox-fmt-mp3 lame fonts-sil-andika python3)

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
