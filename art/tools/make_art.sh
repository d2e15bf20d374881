#!/usr/bin/env bash
# `make art`: renders every picture source (art/pictures/*.svg and the hint
# pictures generated from the levels' tables) into assets/, makes the sounds
# from their score, copies the game font beside its licence, and writes the
# contact sheet to out/art/contact_sheet.html.
#   art/tools/make_art.sh [BUILD-FOLDER]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
tools="$root/art/tools"
hints="$root/out/art/hints"
rooms="$root/out/art/rooms"
andika=/usr/share/fonts/truetype/andika/Andika-Regular.ttf

bash "$root/scripts/install-art-deps.sh"

cmake --build "$build" --target hint_pictures -j6 >/dev/null
"$build/art/hints/hint_pictures" "$root/assets/placeholders.tsv" "$root/art/pictures" "$hints"

# Each room's background with a silhouette of every home drawn in: these
# sources stand in for the bare backgrounds of art/pictures when rendering.
cmake --build "$build" --target room_pictures -j6 >/dev/null
"$build/art/tools/rooms/room_pictures" "$root/assets/placeholders.tsv" "$root/art/pictures" "$rooms"

python3 "$tools/render_pictures.py" --table "$root/assets/placeholders.tsv" --out "$root/assets" \
  "$root/art/pictures" "$hints" "$rooms"
python3 "$tools/make_sounds.py" --score "$root/art/sounds/score.txt" --out "$root/assets"
# The sounds' instruments are FluidR3's samples, under the MIT licence: its terms go beside them.
zcat -f /usr/share/doc/fluid-soundfont-gm/copyright > "$root/assets/LICENSE-FluidR3_GM.txt"

# The game names its font SnowForSanta; Andika, made for young readers, is it.
cp "$andika" "$root/assets/fonts/SnowForSanta.ttf"
zcat -f /usr/share/doc/fonts-sil-andika/copyright > "$root/assets/fonts/LICENSE-Andika.txt"

python3 "$tools/contact_sheet.py" --table "$root/assets/placeholders.tsv" --assets "$root/assets" \
  --out "$root/out/art/contact_sheet.html"
