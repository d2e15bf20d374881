#pragma once
// The files the art programs read: the placeholder table and the picture
// sources, each read whole with a bound on its size.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hint_scene.hpp"

namespace hints {

// The whole of a file no larger than `largest` bytes, or nothing.
std::optional<std::string> readBounded(const std::filesystem::path& file, std::uintmax_t largest);

// The picture sizes of a placeholder table, or nothing when it cannot be read.
std::optional<PictureSizes> readSizes(const std::filesystem::path& table);

// The sources in a folder: a picture "a.png" is the file "a.svg" in it.
PictureSource sourcesIn(const std::filesystem::path& folder);

// The SVG file name of a picture ("a.png" -> "a.svg").
std::filesystem::path svgName(const std::string& picture);

// Writes one SVG source into the output folder; false when it cannot.
using SvgWriter = std::function<bool(const std::filesystem::path& file, const std::string& svg)>;
// What an art program makes of one level's scene: it writes its sources
// through `write` and adds what it could not draw to `problems`.
using SceneArt = std::function<bool(const HintScene& scene, const PictureSizes& sizes, const PictureSource& sources,
                                    const SvgWriter& write, std::vector<std::string>& problems)>;

// The whole of an art program run as "PROGRAM PLACEHOLDERS.tsv PICTURES
// FOLDER": reads the table and the sources, makes FOLDER and hands each
// level's scene to `art`. Returns the program's exit status, having said
// every problem on standard error.
int runSceneArt(const char* program, int argc, char** argv, const SceneArt& art);

}  // namespace hints
