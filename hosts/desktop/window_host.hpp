#pragma once
// The windowed game: SDL2 window and renderer, real-time frames, mouse and
// touch-screen input, the device keys, and sound. Without a display it plays
// the scripted tour headless instead.

#include <iosfwd>
#include <string>

#include "options.hpp"

namespace host {

// Why no window can be opened from the environment alone, or "" when one may be.
std::string missingDisplayReason();

int runWindow(const Options& options, std::ostream& out, std::ostream& err);

// Plays the tour script headless, writing a screenshot of each screen; says where they are.
int playTour(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace host
