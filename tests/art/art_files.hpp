#pragma once
// The game's own art as its checks see it: the picture sources, the rendered
// pictures in the asset folder and their rows in the placeholder table.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/picture.hpp"

namespace art_test {

using Sizes = std::map<std::string, eng::Size, std::less<>>;

struct Source {
    std::string picture;  // the name the game asks for ("Hide_Box.png")
    std::filesystem::path file;
};

Sizes listedSizes(const std::filesystem::path& assets);

// Every *.svg in the folders, as the pictures they are the sources of, by
// picture name; a later folder's source stands in for an earlier one's of the
// same name (a room drawn with its homes for the bare room), as in make art.
std::vector<Source> sourcesIn(const std::vector<std::filesystem::path>& folders);

// The source's width, height and viewBox against its listed size: what is
// wrong, or nothing.
std::string sizeProblem(const Source& source, const Sizes& sizes);

// rsvg-convert's rendering of a source at a size into `png`: false, with
// what it said, when it fails.
bool render(const Source& source, eng::Size size, const std::filesystem::path& png, std::string& error);

// Decoded pixels of a file, or nothing (with the reason).
std::optional<eng::Image> decoded(const std::filesystem::path& file, std::string& error);

// How many different RGBA values a picture has, counted up to `enough`.
int coloursUpTo(const eng::Image& image, int enough);
bool hasTransparentPixels(const eng::Image& image);

// Pictures named together in a line "- `a.png`, `b.png`: why" of the
// section "Pictures that are the same by design" of art/README.md.
std::vector<std::set<std::string>> sameByDesign(const std::filesystem::path& readme);

}  // namespace art_test
