#pragma once
// A scripted run of the game: the options' script read and checked, then
// played in simulated frames, with its dump and screenshot at the end. It is
// what `tidyrooms --headless ...` does, and what a script given to the window
// plays there; callable in-process so tests see exactly what the program prints.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "options.hpp"

namespace eng {
class Renderer;
}

namespace host {

// Where relative dump and screenshot files of the script go (empty: the
// working folder), and where each frame is shown, if anywhere (a window).
struct ScriptRunPlaces {
    std::filesystem::path outputFolder;
    eng::Renderer* show = nullptr;
};

// Returns the program's exit status: 0 when the script ran to its end or the
// game ended, non-zero (with a message on `err`) when nothing could be run
// or a file could not be written.
int runScript(const Options& options, std::ostream& out, std::ostream& err, const ScriptRunPlaces& places = {});

// The asset folder a run uses: the one asked for, else the repository's.
std::filesystem::path assetFolder(const Options& options);

// Why a run cannot use the asset folder (it is not a folder, or cannot be read), or "".
std::string assetFolderProblem(const std::filesystem::path& folder);

}  // namespace host
