#pragma once
// What a frame draws, as a flat list in painting order, and the interface of
// whatever draws it. The engine fills the list (engine/frame_builder.hpp),
// text already turned into glyph quads on the pages of a glyph atlas; a
// backend turns the list into pixels and needs nothing of the scene.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/text.hpp"

namespace eng {

struct CataloguePicture;

struct DrawItem {
    enum class Kind {
        Picture,  // a catalogue picture stretched over the item's box
        Text,     // a label's glyphs: frame.glyphs[firstGlyph, firstGlyph + glyphCount)
        Dot,      // a particle: its picture tinted by its colour, or without one a round spot of colour
        Fill,     // a rectangle of colour (a transition's darkening)
    };
    Kind kind = Kind::Picture;
    // The picture is the catalogue's: it holds while the scene stays as it
    // was when the frame was built, that is until game code or the next
    // frame runs. A frame is drawn before anything else happens.
    const CataloguePicture* picture = nullptr;  // Picture; Dot: its picture, null for the round spot
    std::uint32_t firstGlyph = 0;               // Text
    std::uint32_t glyphCount = 0;
    Vec2 centre;                                // window points, origin at the lower left
    Size size;                                  // box size after scaling (Text: the scale of the label's own size)
    float angle = 0;                            // degrees, counter-clockwise about the centre
    std::uint8_t alpha = 255;
    Color3 color = kWhite;
};

struct Frame {
    Frame() = default;
    Frame(Size window, std::vector<DrawItem> items) : window(window), items(std::move(items)) {}

    Size window;
    std::vector<DrawItem> items;
    // The output's pixels per window point that the glyphs were laid out
    // for; a backend drawing at another scale stretches them.
    Vec2 pixelsPerPoint{1, 1};
    // The window's size in the game's design units (the larger of its two
    // sides' ratios): its pictures are drawn at about this times their size,
    // times the output's pixels per point, which together choose the set of
    // pictures drawn (engine/draw_sources.hpp, pictureSetFor).
    float windowScale = 1;
    // The atlas whose pages the glyphs are on (set by whoever builds the
    // frame; without one, labels draw nothing), and the glyphs, placed in
    // output pixels at pixelsPerPoint with y down from the window's top.
    GlyphAtlas* glyphAtlas = nullptr;
    std::vector<PlacedGlyph> glyphs;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void draw(const Frame& frame) = 0;
    // The output's pixels per window point for a window of this size, for
    // laying out the text of the frames it will draw. Every renderer says:
    // a guess of one pixel a point rasterises text too coarse wherever the
    // output is denser and stretches it soft.
    virtual Vec2 pixelsPerPoint(Size window) const = 0;
};

}  // namespace eng
