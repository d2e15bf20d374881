#pragma once
// TrueType fonts read into memory, and the pages their glyphs are packed
// into: the engine's only contact with the font rasteriser, so the text
// layout and the placeholders never see its types.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "font_check.hpp"

namespace eng::detail {

// The font's vertical metrics, in font units.
struct VerticalMetrics {
    int ascent = 0;   // above the baseline, positive
    int descent = 0;  // below it, negative
    int lineGap = 0;
};

class FontFace {
public:
    // The face of a font file, read when it is first asked for. An empty
    // path, or a file that cannot be read or is damaged (warned about once),
    // gives the fallback font; null when not even that can be read. A face
    // handed out stays whole while it is held, even once its file is read again.
    static std::shared_ptr<const FontFace> find(const std::filesystem::path& file);
    // Looks the file and the fallback up again: one that changed (appeared,
    // went, or was written) since it was read is read afresh.
    static void lookUpAgain(const std::filesystem::path& file);
    // The file read and checked, as the face numbered `serial`; null, with
    // the reason in `error`, when the bytes are no font the rasteriser can read safely.
    static std::shared_ptr<const FontFace> load(const std::filesystem::path& file, std::uint64_t serial,
                                                std::string& error);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Font units to pixels for an em of `emPixels`.
    float scaleForEm(float emPixels) const;
    const VerticalMetrics& vertical() const { return vertical_; }
    // The glyph the character map gives (0, the missing glyph, when it gives none or one past the glyphs).
    int glyphIndex(char32_t codePoint) const;
    // Whether the code point's glyph may be rasterised: the checks found its outline sound.
    bool drawable(char32_t codePoint) const;
    // Advance width and kerning between two glyphs, in font units.
    int advance(int glyph) const;
    int kerning(int left, int right) const;

    // The file's bytes, followed by the zero bytes that keep reads in bounds.
    const std::string& bytes() const { return bytes_; }
    // Different for every face read in the process, so that glyphs kept for
    // one are never taken for another's read from the same file or at the same address.
    std::uint64_t serial() const { return serial_; }

    struct Info;

private:
    FontFace() = default;

    std::string bytes_;
    std::unique_ptr<Info> info_;
    VerticalMetrics vertical_;
    FontTables tables_;
    std::uint64_t serial_ = 0;
};

// Where one glyph went in a page.
struct PackedGlyph {
    bool packed = false;  // false: no room left in the page
    int x = 0, y = 0;     // its texels' top left
    int width = 0, height = 0;
    int xOffset = 0, yOffset = 0;  // its box's top left from the pen on the baseline, in pixels
};

// One square page of 8-bit coverage that glyphs are packed into, with one
// empty texel between neighbours.
class GlyphPacker {
public:
    explicit GlyphPacker(int side);
    ~GlyphPacker();
    GlyphPacker(const GlyphPacker&) = delete;
    GlyphPacker& operator=(const GlyphPacker&) = delete;

    // Rasterises the code points at an em of `emPixels` into the page's free
    // room; `out[i]` says where code point i went (or that it found no room).
    void pack(const FontFace& face, float emPixels, std::span<const int> codePoints, std::span<PackedGlyph> out);

    int side() const { return side_; }
    const std::vector<std::uint8_t>& coverage() const { return coverage_; }

    struct Context;

private:
    int side_;
    std::vector<std::uint8_t> coverage_;
    std::unique_ptr<Context> context_;
};

}  // namespace eng::detail
