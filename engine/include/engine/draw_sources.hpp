#pragma once
// Where the pixels every renderer draws come from, decided once for all of
// them: the size a placeholder is made at and how many new placeholder
// pixels a frame may make, the particle dot, a glyph page as pixels, and the
// frame's pictures taken from the catalogue. A renderer only turns these
// into its own textures and draws them, so two renderers given the same
// frame start from the same pixels.

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/picture.hpp"
#include "engine/renderer.hpp"
#include "engine/text.hpp"

namespace eng {

// New placeholder pixels one frame may make, beyond the first size of each
// picture: two full windows, about 2 ms. A zoom changes every box's size each
// frame; past the budget a box borrows the nearest size made of the same picture.
inline constexpr long kPlaceholderPixelsPerFrame = 2L * 1024 * 768;

struct PixelSize {
    int width = 0;
    int height = 0;
    auto operator<=>(const PixelSize&) const = default;
};

// The pixels a placeholder is made with to be shown over a box of
// `shownWidth` x `shownHeight` output pixels (negative sides mirror): the
// box's size rounded, each side at most `largestSide` (a larger box is drawn
// stretched from it). A side of 0 means nothing is drawn.
PixelSize placeholderPixels(float shownWidth, float shownHeight, int largestSide);

// The same for a real picture drawn as its placeholder (one the screen's
// bound left out): no larger than its listed placeholder size at the
// output's pixels per point, since its own size may be far larger.
PixelSize standInPixels(const CataloguePicture& picture, float shownWidth, float shownHeight, float pixelsPerPointX,
                        float pixelsPerPointY, int largestSide);

// The placeholder sizes a renderer has made, by picture name, and the frame's budget.
class PlaceholderSizes {
public:
    // Before a frame: its budget is full again.
    void startFrame() { pixelsLeft_ = kPlaceholderPixelsPerFrame; }
    // The size to draw the name's placeholder at for a box wanting `wanted`:
    // that size, made now if it is new and the budget allows (or the name
    // has none yet), else the nearest size made of the name. Marks it drawn.
    PixelSize choose(std::string_view name, PixelSize wanted);
    // After a frame: forgets the sizes it did not draw, calling `dropped` for each.
    template <typename Dropped>
    void endFrame(Dropped dropped);

private:
    std::map<std::string, std::map<PixelSize, bool>, std::less<>> sizes_;  // size -> drawn by this frame
    long pixelsLeft_ = 0;
};

// A white disc with a soft edge, 64 texels across, for particles.
Image particleDot();
// A glyph page's coverage as white texels whose alpha is the coverage.
Image glyphPageImage(const GlyphPage& page);

// The set of pictures a frame is drawn with on an output of this many
// pixels per window point: by its pixels per design unit, the frame's window
// scale times the larger of the two.
PictureSet pictureSetFor(const Frame& frame, Vec2 pixelsPerPoint);

// A picture's pixels to take, of one set's file.
struct PictureToTake {
    const CataloguePicture* picture = nullptr;
    PictureSet set = PictureSet::OneX;
};

// The pictures' pixels, in the same order: those the catalogue decoded when
// they were looked up, and the others decoded again, side by side. A 2x file
// that does not decode gives its 1x file's pixels (the image's size says
// which); a picture that does not decode at all gives an empty image and its
// reason in `errors`.
std::vector<Image> takePictures(const std::vector<PictureToTake>& pictures, std::vector<std::string>& errors);

// What a surface larger than the game's window shows around it: the frame's
// first picture, in painting order, whose box covers the whole window (a
// screen's background), drawn over the whole surface with its own shape
// kept (cut at the surface's edges rather than stretched) and dimmed a
// little, so that the game itself stands out. The item is placed with the
// surface as its window (surface pixels, origin at the lower left); nothing
// when the frame has no such picture. A picture drawn as its placeholder is
// stretched from the placeholder its own item in the window is drawn with
// (`source`), so the surround makes no placeholder pixels of its own.
inline constexpr Color3 kSurroundDim{170, 170, 170};
struct Surround {
    DrawItem item;           // on the surface
    const DrawItem* source;  // the frame's item it was made of
};
std::optional<Surround> surroundItem(const Frame& frame, Size surface);

template <typename Dropped>
void PlaceholderSizes::endFrame(Dropped dropped) {
    for (auto name = sizes_.begin(); name != sizes_.end();) {
        for (auto size = name->second.begin(); size != name->second.end();) {
            if (size->second) {
                size->second = false;
                ++size;
                continue;
            }
            dropped(name->first, size->first);
            size = name->second.erase(size);
        }
        name = name->second.empty() ? sizes_.erase(name) : std::next(name);
    }
}

}  // namespace eng
