#!/usr/bin/env bash
# Fills FOLDER as a studio fills the third-party folder of a build that has
# no Debian packages to link (TIDYROOMS_THIRD_PARTY_DIR: the NDK's, the
# web's): the header-only libraries copied from Debian's packages, and
# pugixml's sources from Debian's source package in the version of its
# installed headers (scripts/fetch-debian-source.sh), never committed.
#   scripts/fill-third-party.sh FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] && [ -n "$1" ] || { echo "usage: $0 FOLDER" >&2; exit 2; }
folder="$1"
rm -rf "$folder/nlohmann"
mkdir -p "$folder"
cp -r /usr/include/nlohmann "$folder/"
cp /usr/include/stb/stb_image.h /usr/include/stb/stb_truetype.h /usr/include/stb/stb_rect_pack.h /usr/include/qoi.h "$folder/"
pugixml=$(bash scripts/fetch-debian-source.sh pugixml "$folder/sources" | tail -n 1)
cp "$pugixml/src/pugixml.hpp" "$pugixml/src/pugiconfig.hpp" "$pugixml/src/pugixml.cpp" "$folder/"
cmp -s "$folder/pugixml.hpp" /usr/include/pugixml.hpp ||
  { echo "pugixml's fetched header differs from the installed one" >&2; exit 1; }
