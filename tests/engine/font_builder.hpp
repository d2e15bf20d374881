#pragma once
// Small TrueType files made in memory, for tests that need a font with one
// particular fault and nothing else in it. A built font has the tables every
// TrueType font must have (cmap, head, hhea, hmtx, maxp, loca, glyf), long
// glyph offsets, 1000 units to the em, and maps every code point from the
// space up to one glyph; further directory records can be added, before or
// after the font's own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

class FontBuilder {
public:
    // Glyph 0, the missing glyph, is an empty outline; glyphs are added after it.
    FontBuilder();

    // A square outline of four points on the curve; returns its index.
    int addSquare();
    // An outline with no contours.
    int addEmpty();
    // A glyph made of the parts given (by index, repeats allowed), each placed by x and y offsets of 0.
    int addComposite(const std::vector<int>& parts);

    // Every code point from U+0020 up is drawn with this glyph number,
    // whether the font has it or not (default: the last glyph added).
    void mapEverythingTo(std::uint32_t glyph) { mapped_ = glyph; }

    // A table of the given bytes under the tag, listed in the directory
    // before (or after) the font's own records.
    void addRecord(const std::string& tag, std::string bytes, bool beforeTheFontsOwn);

    int glyphCount() const { return static_cast<int>(glyphs_.size()); }
    std::string build() const;

private:
    struct Record {
        std::string tag;
        std::string bytes;
    };
    std::vector<Record> ownTables() const;

    std::vector<std::string> glyphs_;
    std::vector<Record> before_, after_;
    std::optional<std::uint32_t> mapped_;
};

// Big-endian numbers appended to a string of bytes.
void appendU16(std::string& out, std::uint32_t value);
void appendU32(std::string& out, std::uint32_t value);

}  // namespace test_support
