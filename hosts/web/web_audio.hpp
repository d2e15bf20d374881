#pragma once
// The game's sound in a browser: the engine's eight audio operations played
// through the page's WebAudio context (hosts/web/page/audio.js). Files are
// read from the page's preloaded asset folder and decoded once each.
// Browsers start audio only after a gesture: until the first touch or click
// the calls are remembered (the music the game wants, not the effects) and
// the music starts when the page unlocks. A file that is missing or does not
// decode is silent, with one console line.

#include <memory>

#include "engine/audio.hpp"

namespace web {

std::unique_ptr<eng::AudioBackend> makeWebAudio();

// Keeps every call the game makes of its sound in the page's record
// (tidyAudio.calls), as the desktop runner's trace lists them.
void recordAudioCalls();

}  // namespace web
