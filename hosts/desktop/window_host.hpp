#pragma once
// The windowed game: SDL2 window and renderer, real-time frames, mouse and
// touch-screen input, the device keys, and sound. Without a display it plays
// the script it was given headless (saying so in one line), or, given none,
// the scripted tour.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <utility>

#include "options.hpp"

namespace host {

// Why no window can be opened from the environment alone, or "" when one may be.
std::string missingDisplayReason();

int runWindow(const Options& options, std::ostream& out, std::ostream& err);

// The size the game is given in a window of width x height: the window's own
// when the game takes it, else the largest whole size within
// app::kLargestWindowSide a side with the window's shape (a full
// screen larger than that), which the window then shows scaled to fill it.
std::pair<int, int> gameSizeInWindow(int width, int height);

// Plays the tour script headless and quietly, writing a screenshot of each
// screen into `folder`; then says where they are.
int playTour(const Options& options, std::ostream& out, std::ostream& err, const std::filesystem::path& folder);

// The tour script, and the repository's out/tour/ where the tour of `tidyrooms` goes.
std::filesystem::path tourScript();
std::filesystem::path tourFolder();

}  // namespace host
