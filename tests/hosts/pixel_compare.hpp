#pragma once
// Two drawings of the same frame compared pixel by pixel, with the
// allowances two rasterisers need: where they disagree, and by how much.

#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

namespace host_test {

// RGBA, rows from the top down.
struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

Rgba fromSurface(const SDL_Surface& surface);

struct PixelDifference {
    long long pixels = 0;        // pixels compared
    long long flatOff = 0;       // away from any edge, off by more than the flat tolerance
    long long edgeOff = 0;       // next to an edge, off by more than the flat tolerance
    int largestFlat = 0;         // the largest difference away from edges
    std::string where;           // the first few places that differ, and the box around them
};

// A pixel is at an edge when either drawing changes by more than a small
// step within two pixels of it (the border of a picture, a glyph, a band).
PixelDifference comparePixels(const Rgba& expected, const Rgba& actual, int flatTolerance);

// A picture of where they differ: the expected drawing dimmed, with pixels
// off near an edge in yellow and those off away from edges in red.
Rgba differenceMap(const Rgba& expected, const Rgba& actual, int flatTolerance);

}  // namespace host_test
