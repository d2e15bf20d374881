#!/usr/bin/env bash
# Installs the Debian packages that make the game's own pictures, sounds and
# font (`make art`) and that the in-step checks of the rendered files need
# (`make test`): librsvg's rsvg-convert renders the pictures (qoiconv, of
# the qoi package, turns the 2x set into QOI), sox synthesises
# the noises and decodes the sounds again (with its MP3 format), FluidSynth
# plays the score's instruments from the FluidR3 General MIDI sound font
# (fluid-soundfont-gm), lame encodes the MP3 tunes, and fonts-sil-andika is
# the game's font. `make play` needs none
# of them: the rendered files are committed.
# Idempotent: it installs only what is missing, and does nothing when all is there.
set -euo pipefail
# shellcheck source=install-lib.sh
source "$(dirname "$0")/install-lib.sh"

install_missing librsvg2-bin qoi sox libsox-fmt-mp3 lame fonts-sil-andika python3 fluidsynth fluid-soundfont-gm
