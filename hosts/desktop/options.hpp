#pragma once
// The command line of the `tidyrooms` program. Every value is checked here,
// before anything starts: a size the game refuses, an empty file or folder
// name and an option given twice are errors, and a message quotes the value
// it refuses by its start only, with control bytes escaped.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/host_api.hpp"

namespace host {

// What draws the frames: SDL's renderer, or the engine's GL ES 2.0 renderer
// (the phone's). Unchosen, a window draws with GL ES and headless
// screenshots with the software renderer.
enum class Drawing { Unchosen, Software, Gles };

struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool trace = false;
    int width = 1024;
    int height = 768;
    bool sizeGiven = false;
    std::filesystem::path assets;  // empty: the built-in default folder
    std::filesystem::path script;
    std::filesystem::path dump;
    std::filesystem::path screenshot;
    bool help = false;
    Drawing drawing = Drawing::Unchosen;  // --renderer software|gles
    // --shape fill|keep: the window is the surface, or its largest 4:3 box
    // (fill by default, so that scripts and their records keep their meaning).
    app::WindowShape shape = app::WindowShape::Fill;
    // --monkey N [--seed S]: N pseudo-random events instead of a script.
    bool monkey = false;
    std::int64_t monkeyEvents = 0;
    std::uint64_t seed = 0;
    bool seedGiven = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line is good

    bool ok() const { return error.empty(); }
};

// Reads the arguments after the program name.
ParsedOptions parseOptions(const std::vector<std::string>& args);

// "WxH" with both sides whole numbers of at least 1 (whether the game takes
// that size is app::windowSizeProblem's to say).
std::optional<std::pair<int, int>> parseSize(const std::string& text);

const std::string& usageText();

}  // namespace host
