/*
 * Turns SDL surfaces into plain RGBA and counts where two such images differ by more than a
 * tolerance. Each pixel over the tolerance is sorted by its surroundings in both images: near a
 * sharp change it counts as an edge difference, elsewhere as a flat one. The caller can then judge
 * the two counts separately. comparePixels gives numbers and text, and differenceMap applies the
 * same test to paint a picture. Alpha plays no part in either comparison.
 */
#include "pixel_compare.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace host_test {
namespace {

// A change of exactly 12 in a channel is still flat; 13 makes an edge.
constexpr int kEdgeStep = 12;
// Two pixels: a picture drawn larger than its size is filtered across its
// own edges over about as many pixels as it is scaled.
constexpr int kEdgeReach = 2;
// Keeps a failure message short when large areas differ.
constexpr int kPlacesShown = 5;

int channel(const Rgba& image, int x, int y, int c) {
    // Four bytes a pixel, row after row: in an image 10 wide, channel 1 of (3, 2) is byte (2 * 10
    // + 3) * 4 + 1 = 93. The casts come before the multiplication so that it is done in size_t.
    // The caller must keep x and y inside the image.
    return image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                         static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(c)];
}

// Looks at the 5 x 5 square around the pixel, one colour channel at a time. Red values from 100 to
// 113 in it make an edge, since 13 is over the step, but a change of 10 in red and 10 in green
// does not, because channels are not added up.
bool atEdge(const Rgba& image, int x, int y) {
    for (int c = 0; c < 3; ++c) {
        int lowest = 255, highest = 0;
        for (int dy = -kEdgeReach; dy <= kEdgeReach; ++dy) {
            for (int dx = -kEdgeReach; dx <= kEdgeReach; ++dx) {
                const int nx = x + dx, ny = y + dy;
                // At the border of the image the square is cut off, so the border itself is not
                // taken for an edge.
                if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
                lowest = std::min(lowest, channel(image, nx, ny, c));
                highest = std::max(highest, channel(image, nx, ny, c));
            }
        }
        if (highest - lowest > kEdgeStep) return true;
    }
    return false;
}

}  // namespace

// Reads four bytes for each pixel, so the surface must have a 32-bit format; the order of its
// channels may be any, as SDL_GetRGBA sorts them out.
Rgba fromSurface(const SDL_Surface& surface) {
    Rgba out{surface.w, surface.h, std::vector<std::uint8_t>(static_cast<std::size_t>(surface.w * surface.h) * 4)};
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            Uint32 value = 0;
            // Rows are found by pitch, which may be larger than the width times 4.
            std::memcpy(&value, static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * 4, 4);
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(value, surface.format, &r, &g, &b, &a);
            auto* p = &out.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.w) +
                                   static_cast<std::size_t>(x)) * 4];
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = a;
        }
    }
    return out;
}

PixelDifference comparePixels(const Rgba& expected, const Rgba& actual, int flatTolerance) {
    PixelDifference d;
    if (expected.width != actual.width || expected.height != actual.height) {
        // Images of different sizes cannot be paired up, so one flat difference is recorded to
        // make a check for zero fail, while pixels stays 0.
        d.flatOff = 1;
        d.where = "sizes differ: " + std::to_string(expected.width) + "x" + std::to_string(expected.height) + " and " +
                  std::to_string(actual.width) + "x" + std::to_string(actual.height);
        return d;
    }
    std::ostringstream places;
    int shown = 0;
    // The box starts inside out, so the first differing pixel sets all four sides, and maxX still
    // at -1 later means that none differed.
    int minX = expected.width, minY = expected.height, maxX = -1, maxY = -1;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            ++d.pixels;
            int off = 0;
            for (int c = 0; c < 3; ++c) off = std::max(off, std::abs(channel(expected, x, y, c) - channel(actual, x, y, c)));
            if (off <= flatTolerance) continue;
            // Either image may hold the edge: a glyph drawn a pixel aside can leave this spot flat
            // in one of them. It is worked out only for pixels already over the tolerance, as it
            // reads up to 25 neighbours a channel.
            const bool edge = atEdge(expected, x, y) || atEdge(actual, x, y);
            if (edge) {
                ++d.edgeOff;
            } else {
                ++d.flatOff;
                d.largestFlat = std::max(d.largestFlat, off);
            }
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
            // Only flat differences are listed, though the box around them covers edge differences
            // too.
            if (shown < kPlacesShown && !edge) {
                ++shown;
                places << " (" << x << "," << y << ") expected " << channel(expected, x, y, 0) << "/"
                       << channel(expected, x, y, 1) << "/" << channel(expected, x, y, 2) << " got "
                       << channel(actual, x, y, 0) << "/" << channel(actual, x, y, 1) << "/" << channel(actual, x, y, 2)
                       << ";";
            }
        }
    }
    if (maxX >= 0) {
        places << " differing pixels within x " << minX << ".." << maxX << ", y " << minY << ".." << maxY
               << " (from the top left)";
    }
    d.where = places.str();
    return d;
}

}  // namespace host_test

namespace host_test {

// Images of different sizes give back the expected one as it is, not dimmed.
Rgba differenceMap(const Rgba& expected, const Rgba& actual, int flatTolerance) {
    Rgba map = expected;
    if (expected.width != actual.width || expected.height != actual.height) return map;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            auto* p = &map.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(map.width) +
                                   static_cast<std::size_t>(x)) * 4];
            int off = 0;
            for (int c = 0; c < 3; ++c) off = std::max(off, std::abs(channel(expected, x, y, c) - channel(actual, x, y, c)));
            // A quarter of the brightness leaves 63 at most, so the full red and yellow marks
            // stand out.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(p[c] / 4);
            if (off > flatTolerance) {
                const bool edge = atEdge(expected, x, y) || atEdge(actual, x, y);
                p[0] = 255;
                p[1] = edge ? 255 : 0;
                p[2] = 0;
            }
            p[3] = 255;
        }
    }
    return map;
}

}  // namespace host_test
