#!/usr/bin/env bash
# Fetches and unpacks the Debian source package SOURCE into DEST, in the
# version of its binary packages installed here, so that sources compiled
# from it match the headers Debian installed (pugixml's pugixml.cpp beside
# its pugixml.hpp, for builds whose C++ library cannot link Debian's binary).
#
# The system's apt configuration and state are left untouched: a private
# sources list with "deb-src" lines for the archive the installed package
# came from, a private lists folder and a private cache, all inside DEST's
# work folder. Nothing fetched belongs in the repository: DEST should be in a
# build folder. Does nothing when DEST already holds that version.
#   scripts/fetch-debian-source.sh SOURCE DEST
# Prints the folder of the unpacked source tree (DEST/SOURCE-VERSION) last.
# Needs apt-get and dpkg-source (dpkg-dev); no root.
set -euo pipefail

if [ $# -ne 2 ] || [ -z "$1" ] || [ -z "$2" ]; then
  echo "usage: $0 SOURCE DEST (a Debian source package with a binary package installed here, and a folder)" >&2
  exit 2
fi
source_name="$1"
dest="$2"
[[ "$source_name" =~ ^[a-z0-9][a-z0-9.+-]*$ ]] || { echo "\"$source_name\" is not a Debian source package name" >&2; exit 2; }

# The installed binary package built from SOURCE, and its source version.
installed=$(dpkg-query -W -f='${db:Status-Status} ${binary:Package} ${source:Package} ${source:Version}\n' 2>/dev/null |
  awk -v src="$source_name" '$1 == "installed" && $3 == src && !found { found = $2 " " $4 } END { if (found) print found }')
if [ -z "$installed" ]; then
  echo "no installed package is built from the source package \"$source_name\": install its -dev package first" >&2
  exit 1
fi
read -r binary version <<<"$installed"
upstream="${version#*:}"
upstream="${upstream%-*}"
unpacked="$dest/$source_name-$upstream"
stamp="$dest/.fetched-$source_name"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ] && [ -d "$unpacked" ]; then
  echo "$unpacked"
  exit 0
fi

# The archives (URI, suite, component) that offer the installed version of
# the binary package, as apt's policy lists them under that version.
mapfile -t archives < <(apt-cache policy "$binary" | awk -v version="$version" '
  $1 == "***" && NF == 3 { current = ($2 == version); next }
  NF == 2 && $2 ~ /^[0-9]+$/ { current = ($1 == version); next }
  current && $2 ~ /^[a-z]+:\/\// && NF >= 4 { split($3, where, "/"); print $2, where[1], (where[2] ? where[2] : "main") }' |
  sort -u)
if [ ${#archives[@]} -eq 0 ]; then
  echo "apt knows no archive that offers $binary $version; cannot fetch its source" >&2
  exit 1
fi

# The keyring the system's own sources name for that archive, if any.
signed_by() {  # URI
  local uri="$1" file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] || continue
    awk -v uri="$uri" '
      /^[[:space:]]*$/ { if (match_uri && key) { print key; exit } match_uri = 0; key = ""; next }
      /^URIs:/ { for (i = 2; i <= NF; ++i) if ($i == uri || $i == uri "/") match_uri = 1 }
      /^Signed-By:/ { key = $2 }
      END { if (match_uri && key) print key }' "$file"
  done | head -n 1
}

work="$dest/.apt"
mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$dest"
: >"$work/sources.list"
for archive in "${archives[@]}"; do
  read -r uri suite component <<<"$archive"
  key=$(signed_by "$uri")
  echo "deb-src ${key:+[signed-by=$key] }$uri $suite $component" >>"$work/sources.list"
done
apt_private=(-o "Dir::Etc::SourceList=$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache"
             -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")

echo "fetching $source_name $version from: $(cut -d' ' -f2- "$work/sources.list" | tr '\n' ';')" >&2
apt-get "${apt_private[@]}" -qq update
rm -rf "$unpacked"
(cd "$dest" && apt-get "${apt_private[@]}" -qq source "$source_name=$version" >/dev/null)
if [ ! -d "$unpacked" ]; then
  echo "apt-get source did not unpack $source_name $version into $unpacked" >&2
  exit 1
fi
echo "$version" >"$stamp"
echo "$unpacked"
