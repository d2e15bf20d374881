#include "font_builder.hpp"

#include <utility>

namespace test_support {

void appendU16(std::string& out, std::uint32_t value) {
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

void appendU32(std::string& out, std::uint32_t value) {
    appendU16(out, value >> 16);
    appendU16(out, value & 0xFFFF);
}

namespace {

constexpr std::uint32_t kUnitsPerEm = 1000;
constexpr int kSquareSide = 500;

// The outline's header: its contours (-1 for a composite) and its box.
std::string glyphHeader(int contours, int side) {
    std::string g;
    appendU16(g, static_cast<std::uint16_t>(contours));
    for (int v : {0, 0, side, side}) appendU16(g, static_cast<std::uint16_t>(v));
    return g;
}

std::string head() {
    std::string t;
    appendU32(t, 0x00010000);  // version
    appendU32(t, 0x00010000);  // the font's revision
    appendU32(t, 0);           // checksum adjustment
    appendU32(t, 0x5F0F3CF5);  // magic number
    appendU16(t, 0);           // flags
    appendU16(t, kUnitsPerEm);
    t.append(16, '\0');        // created, modified
    for (int v : {0, 0, kSquareSide, kSquareSide}) appendU16(t, static_cast<std::uint16_t>(v));
    appendU16(t, 0);  // style
    appendU16(t, 8);  // smallest readable size
    appendU16(t, 2);  // direction hint
    appendU16(t, 1);  // long glyph offsets
    appendU16(t, 0);  // glyph data format
    return t;
}

std::string hhea(int glyphs) {
    std::string t;
    appendU32(t, 0x00010000);
    appendU16(t, 800);                              // ascent
    appendU16(t, static_cast<std::uint16_t>(-200));  // descent
    appendU16(t, 0);                                // line gap
    appendU16(t, 600);                              // widest advance
    t.append(22, '\0');                             // bearings, extent, caret, reserved, metric format
    appendU16(t, static_cast<std::uint32_t>(glyphs));
    return t;
}

std::string maxp(int glyphs) {
    std::string t;
    appendU32(t, 0x00005000);  // the short version: the glyph count alone
    appendU16(t, static_cast<std::uint32_t>(glyphs));
    return t;
}

std::string hmtx(int glyphs) {
    std::string t;
    for (int i = 0; i < glyphs; ++i) {
        appendU16(t, 600);  // advance
        appendU16(t, 0);    // left bearing
    }
    return t;
}

// One subtable of many code points to one glyph.
std::string cmap(std::uint32_t glyph) {
    std::string t;
    appendU16(t, 0);   // version
    appendU16(t, 1);   // subtables
    appendU16(t, 3);   // Windows ...
    appendU16(t, 10);  // ... full Unicode
    appendU32(t, 12);  // where the subtable starts
    appendU16(t, 13);  // format: ranges to one glyph
    appendU16(t, 0);
    appendU32(t, 28);  // its length
    appendU32(t, 0);   // language
    appendU32(t, 1);   // groups
    appendU32(t, 0x20);
    appendU32(t, 0x10FFFF);
    appendU32(t, glyph);
    return t;
}

}  // namespace

FontBuilder::FontBuilder() { glyphs_.emplace_back(); }

int FontBuilder::addSquare() {
    std::string g = glyphHeader(1, kSquareSide);
    appendU16(g, 3);  // the contour's last point
    appendU16(g, 0);  // no instructions
    g.append(4, '\x01');  // four points on the curve, coordinates as 16-bit steps
    for (int x : {0, kSquareSide, 0, -kSquareSide}) appendU16(g, static_cast<std::uint16_t>(x));
    for (int y : {0, 0, kSquareSide, 0}) appendU16(g, static_cast<std::uint16_t>(y));
    if (g.size() % 2) g += '\0';
    glyphs_.push_back(std::move(g));
    return glyphCount() - 1;
}

int FontBuilder::addEmpty() {
    glyphs_.emplace_back();
    return glyphCount() - 1;
}

int FontBuilder::addComposite(const std::vector<int>& parts) {
    std::string g = glyphHeader(-1, kSquareSide);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool more = i + 1 < parts.size();
        appendU16(g, 0x0001 | 0x0002 | (more ? 0x0020 : 0));  // 16-bit offsets, as x and y, more to come
        appendU16(g, static_cast<std::uint32_t>(parts[i]));
        appendU16(g, 0);
        appendU16(g, 0);
    }
    glyphs_.push_back(std::move(g));
    return glyphCount() - 1;
}

void FontBuilder::addRecord(const std::string& tag, std::string bytes, bool beforeTheFontsOwn) {
    (beforeTheFontsOwn ? before_ : after_).push_back({tag, std::move(bytes)});
}

std::vector<FontBuilder::Record> FontBuilder::ownTables() const {
    std::string loca, glyf;
    for (const std::string& g : glyphs_) {
        appendU32(loca, static_cast<std::uint32_t>(glyf.size()));
        glyf += g;
    }
    appendU32(loca, static_cast<std::uint32_t>(glyf.size()));
    const int glyphs = glyphCount();
    return {{"cmap", cmap(mapped_.value_or(static_cast<std::uint32_t>(glyphs - 1)))},
            {"glyf", glyf},
            {"head", head()},
            {"hhea", hhea(glyphs)},
            {"hmtx", hmtx(glyphs)},
            {"loca", loca},
            {"maxp", maxp(glyphs)}};
}

std::string FontBuilder::build() const {
    std::vector<Record> records = before_;
    for (Record& r : ownTables()) records.push_back(std::move(r));
    records.insert(records.end(), after_.begin(), after_.end());

    std::string out;
    appendU32(out, 0x00010000);
    appendU16(out, static_cast<std::uint32_t>(records.size()));
    out.append(6, '\0');  // search hints, which no reader needs
    std::size_t offset = 12 + 16 * records.size();
    for (const Record& r : records) {
        out += r.tag;
        appendU32(out, 0);  // checksum
        appendU32(out, static_cast<std::uint32_t>(offset));
        appendU32(out, static_cast<std::uint32_t>(r.bytes.size()));
        offset += (r.bytes.size() + 3) / 4 * 4;
    }
    for (const Record& r : records) {
        out += r.bytes;
        out.append((4 - r.bytes.size() % 4) % 4, '\0');
    }
    return out;
}

}  // namespace test_support
