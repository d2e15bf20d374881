#pragma once
// Checks a TrueType file before the rasteriser reads it. The rasteriser
// trusts every count and offset in the file; a damaged one would make it read
// far past the bytes, loop for ever through glyphs made of themselves,
// recurse through composite glyphs past its stack, expand a glyph into
// billions of parts, or build outlines of millions of points. What it reads
// through 16-bit offsets stays within kFontReadSlack zero bytes kept after
// the file; everything that can reach further is checked here: the table
// directory (each tag once, since the rasteriser takes a tag's first record),
// the tables' sizes, the glyph index, every glyph's outline with its nesting
// and its parts, the character map's groups and the pair-kerning class tables.
// A font past a bound is refused whole; a glyph whose own outline is
// damaged is marked unsound and the rest of the font stays usable.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::detail {

// Zero bytes kept after a font's own, so that reads through chains of 16-bit
// offsets from inside the file stay inside memory the font owns.
inline constexpr std::size_t kFontReadSlack = 3u << 19;

struct FontTables {
    std::size_t start = 0;  // of the font in the file (a collection holds several)
    int glyphCount = 0;
    // Whether each glyph's outline can be rasterised safely.
    std::vector<bool> soundGlyphs;
    // False when the pair-kerning positions are damaged: kerning then comes
    // from the older kerning table alone.
    bool pairPositionsSound = true;
};

// Checks the file's bytes (without the slack). False with the reason in `error`.
bool checkFont(std::string_view bytes, FontTables& tables, std::string& error);

// Whether the character map's choice for a glyph may be used: in range and sound.
inline bool usableGlyph(const FontTables& t, int glyph) {
    return glyph >= 0 && glyph < t.glyphCount && t.soundGlyphs[static_cast<std::size_t>(glyph)];
}

}  // namespace eng::detail
