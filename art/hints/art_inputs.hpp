#pragma once
// The files the art programs read: the placeholder table and the picture
// sources, each read whole with a bound on its size.

#include <filesystem>
#include <optional>
#include <string>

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

}  // namespace hints
