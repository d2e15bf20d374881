#pragma once
// A folder of real pictures for the benchmarks: a PNG for every picture the
// game names, at the size its placeholder has. With it the renderer takes the
// path it takes with the finished art (decoded textures copied with
// SDL_RenderCopyEx) instead of drawing placeholder shapes, and set-up reads
// real picture headers from disk.

#include <filesystem>
#include <string>

namespace bench {

// Fills `to` from the pictures the game asks for in the asset folder `from`,
// writing only the ones that are missing or of the wrong size. Returns an
// error text, or "" when the folder is ready.
std::string preparePictureFolder(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace bench
