#pragma once
// Text as glyphs, for every drawing backend alike. A line of text is laid out
// with its font's advances and kerning; its glyphs are rasterised once into
// the pages of a glyph atlas (8-bit coverage) that a backend uploads as
// textures and samples; the layout is a list of glyph quads, each a box of
// pixels and the texels that fill it. No graphics API appears here.
//
// Units: a font size is the em in pixels (a 20-pixel font's em is 20
// pixels). Layout boxes are in pixels from the top left of the text's box,
// y growing downwards. Text is UTF-8; '\n' starts a new line, lines are
// left-aligned; a byte sequence that is not UTF-8 reads as U+FFFD.
//
// Fonts: a font file that is missing, unreadable or damaged is replaced by
// the fallback font, with one warning per file; an empty path asks for the
// fallback itself. The fallback is kFallbackFontFile in the asset folder, or
// where the folder has none the copy in the source tree's assets. When no
// font can be read at all, text is measured by an estimate and draws nothing.
// A font is damaged when anything the rasteriser would read is out of its
// bounds, or when its composite glyphs (glyphs made of other glyphs) nest
// more than kDeepestCompositeGlyph deep or expand to more than
// kMostGlyphComponents parts, counted with repetition; a glyph whose own
// outline is damaged is drawn as nothing and the rest of its font is used.
//
// Bounds: at most kLongestText code points of a text are laid out or
// measured (the rest is left out); glyphs are rasterised at 1 to
// kLargestGlyphPixels pixels; the atlas holds at most kMaxGlyphPages pages.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"

namespace eng {

inline constexpr const char* kFallbackFontFile = "fonts/DejaVuSans.ttf";  // in the asset folder
inline constexpr std::size_t kLongestText = 2000;                          // code points
inline constexpr int kLargestGlyphPixels = 192;                             // em size in pixels
inline constexpr int kGlyphPageSide = 512;                                  // texels, square pages
inline constexpr int kMaxGlyphPages = 16;
// Real fonts stay far inside these: DejaVu nests composites four deep with
// at most ten parts to a glyph, Andika one deep with five.
inline constexpr int kDeepestCompositeGlyph = 8;
inline constexpr int kMostGlyphComponents = 256;

// Looks for the fallback font at `file` only, read afresh (tests); an empty
// path restores the search above.
void setFallbackFont(std::filesystem::path file);
// A font file, and the fallback, are read when text is first measured or
// laid out in them, and kept. This looks both up again: the fallback is
// searched for anew, and a file that appeared, went or was written since it
// was read is read afresh (a damaged one still warns only once). Text measured
// or laid out after it uses what it found; glyphs already laid out stay valid.
void lookUpFontFileAgain(const std::filesystem::path& file);
// The fallback font file that is used, or an empty path when there is none.
std::filesystem::path fallbackFont();

// The size of the text's box at a font size, in pixels: the widest line's
// advance (kerning included) by the lines' height (ascent to descent, plus
// the font's line gap between lines). Empty text is one empty line: 0 wide,
// one line high. Without any font: 0.55 of the size per code point by the
// size per line.
Size measureText(const std::filesystem::path& font, float fontSize, std::string_view text);

// The size in pixels to rasterise a font size at when it is shown `scale`
// output pixels per pixel: rounded, kept within 1..kLargestGlyphPixels.
int glyphPixelsFor(float fontSize, float scale);

// One glyph of a layout.
struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // its box in the text's box, whole pixels
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // its texels in the page, 0..1 (v down, as the rows)
    int texX = 0, texY = 0;                 // the same as whole texels: top left; the size is the box's
    int page = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;  // in text order; blank glyphs (spaces) have none
    Size size;                     // the text's box, whole pixels (as measureText at pixelSize, rounded up)
    int pixelSize = 0;             // the font size the glyphs were rasterised at
};

// A page of the atlas as a backend reads it.
struct GlyphPage {
    int width = 0;
    int height = 0;
    const std::uint8_t* coverage = nullptr;  // width * height bytes, rows from the top, 0 = empty
    // Changes whenever glyphs are written into the page; never the same for
    // two different contents of a page index, so a backend re-uploads a page
    // when the revision it holds differs.
    std::uint64_t revision = 0;
};

// The glyphs a backend has rasterised, and the layouts that use them. Each
// backend owns one; the pixels stay in memory, so a backend that lost its
// textures uploads the pages again.
class GlyphAtlas {
public:
    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Call before the first layout of each frame: an atlas that filled up
    // empties all its pages here (never in the middle of a frame, so every
    // quad of one frame stays valid until it is drawn).
    void startFrame();
    // Lays out the text in the font at `pixelSize` (clamped as above),
    // rasterising the glyphs that are not in the atlas yet. Glyphs that find
    // no room once the atlas is full are left out (one warning).
    void layout(const std::filesystem::path& font, int pixelSize, std::string_view text, TextLayout& out);

    int pageCount() const;
    GlyphPage page(int index) const;
    // Expires with the atlas: a backend that holds it tells this atlas from
    // a later one made at the same address, whose revisions start over.
    std::weak_ptr<const void> lifetime() const;
    // The pixels the pages hold, in bytes.
    std::size_t bytes() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A glyph placed on the output: its corners in output pixels (y down), in
// the order top left, top right, bottom right, bottom left of the glyph, and its texels.
struct PlacedGlyph {
    std::array<Vec2, 4> corners;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int page = 0;
};

// Places a layout of a label's text on the output, centred on `centre`
// (output pixels, y down), `scaleX` and `scaleY` output pixels per pixel of
// the label's own font size (`fontSize`; negative mirrors), turned
// counter-clockwise on screen by `angle` degrees. Unturned text drawn at its
// rasterised size has its box's corner on a whole pixel, so each texel
// lands on one pixel. Every backend places text through this, so a label
// covers the same pixels in all of them.
void placeText(const TextLayout& layout, float fontSize, Vec2 centre, float scaleX, float scaleY, float angle,
               std::vector<PlacedGlyph>& out);

}  // namespace eng
