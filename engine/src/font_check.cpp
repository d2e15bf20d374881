#include "font_check.hpp"

#include <algorithm>
#include <map>

#include "engine/text.hpp"

namespace eng::detail {
namespace {

// Outlines with more points than this are refused: no letter needs them,
// and a glyph built of many copies of large ones could need millions.
constexpr std::uint32_t kMostGlyphPoints = 1u << 16;
// The rasteriser recurses once per level of a composite glyph and expands
// every part of every part: both are bounded for the whole font.
constexpr int kDeepestComposite = kDeepestCompositeGlyph;
constexpr std::uint32_t kMostComponents = kMostGlyphComponents;

// Reads big-endian numbers; a read outside the bytes gives 0 and clears `ok`.
struct Reader {
    std::string_view bytes;
    bool ok = true;

    std::uint32_t read(std::size_t at, std::size_t count) {
        if (at > bytes.size() || bytes.size() - at < count) {
            ok = false;
            return 0;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    }
    std::uint32_t u8(std::size_t at) { return read(at, 1); }
    std::uint32_t u16(std::size_t at) { return read(at, 2); }
    std::uint32_t u32(std::size_t at) { return read(at, 4); }
    int s16(std::size_t at) { return static_cast<std::int16_t>(read(at, 2)); }
    bool fits(std::size_t at, std::uint64_t count) const { return at <= bytes.size() && bytes.size() - at >= count; }
};

struct Table {
    std::size_t offset = 0;
    std::size_t length = 0;
    bool present = false;
};

constexpr std::uint32_t tag(const char (&t)[5]) {
    return (std::uint32_t(std::uint8_t(t[0])) << 24) | (std::uint32_t(std::uint8_t(t[1])) << 16) |
           (std::uint32_t(std::uint8_t(t[2])) << 8) | std::uint32_t(std::uint8_t(t[3]));
}

// The directory's tables, each inside the bytes. A tag listed twice makes
// the font damaged: the rasteriser takes the first record of a tag, and a
// check of any other would not be a check of what it reads.
bool readDirectory(Reader& r, std::size_t start, std::map<std::uint32_t, Table>& found, std::string& error) {
    const std::uint32_t tables = r.u16(start + 4);
    if (!r.ok || tables == 0 || !r.fits(start + 12, std::uint64_t{16} * tables)) return false;
    for (std::uint32_t i = 0; i < tables; ++i) {
        const std::size_t record = start + 12 + 16 * std::size_t{i};
        const std::uint32_t offset = r.u32(record + 8), length = r.u32(record + 12);
        if (!r.fits(offset, length)) return false;
        if (!found.emplace(r.u32(record), Table{offset, length, true}).second) {
            error = "lists a table twice in its directory";
            return false;
        }
    }
    return r.ok;
}

// What the walk found of one glyph; the counts are with repetition.
struct Outline {
    enum class State : std::uint8_t { Unknown, Visiting, Sound, Damaged };
    State state = State::Unknown;
    std::uint8_t height = 0;       // 0 for a simple outline, one more than its deepest part for a composite
    std::uint32_t points = 0;      // of the outline the rasteriser builds
    std::uint32_t components = 0;  // parts, their parts, and so on
};

// Checks every glyph once, each composite after its parts. Depth and parts
// are judged from each glyph's own outline downwards, so a glyph checked on
// the way to another counts at its own height, wherever it was reached from.
// A fault in an outline spoils that glyph; nesting or expansion past the
// bounds is a way to exhaust the rasteriser, and spoils the font (`refusal`).
struct Glyphs {
    Reader& r;
    const Table& glyf;
    const Table& loca;
    bool longOffsets;
    int count;
    std::vector<Outline> outlines;
    std::string refusal;

    bool refuse(std::string why) {
        refusal = std::move(why);
        return false;
    }
    bool nestedTooDeep() {
        return refuse("has composite glyphs nested more than " + std::to_string(kDeepestComposite) + " deep");
    }

    // The glyph's bytes within the glyph table.
    bool span(int glyph, std::size_t& begin, std::size_t& end) {
        const auto g = static_cast<std::size_t>(glyph);
        const std::size_t a = longOffsets ? r.u32(loca.offset + 4 * g) : 2 * std::size_t{r.u16(loca.offset + 2 * g)};
        const std::size_t b =
            longOffsets ? r.u32(loca.offset + 4 * g + 4) : 2 * std::size_t{r.u16(loca.offset + 2 * g + 2)};
        if (!r.ok || a > b || b > glyf.length) return false;
        begin = glyf.offset + a;
        end = glyf.offset + b;
        return true;
    }

    bool simple(std::size_t at, std::size_t end, int contours, std::uint32_t& total) {
        if (contours == 0) return (total = 0, true);
        const std::size_t ends = at + 10;
        // Each contour ends after the one before it.
        std::uint32_t last = 0, previous = 0;
        for (int c = 0; c < contours; ++c) {
            const std::uint32_t e = r.u16(ends + 2 * static_cast<std::size_t>(c));
            if (c > 0 && e <= last) return false;
            previous = last;
            last = e;
        }
        const bool lastContourIsOnePoint = contours == 1 ? last == 0 : last == previous + 1;
        total = last + 1;
        std::size_t p = ends + 2 * static_cast<std::size_t>(contours);
        p += 2 + r.u16(p);  // the instructions
        // The flags, then the x and y coordinates, whose sizes the flags give.
        std::vector<std::uint8_t> flags;
        flags.reserve(total);
        while (flags.size() < total && r.ok && p < end) {
            const auto flag = static_cast<std::uint8_t>(r.u8(p++));
            std::uint32_t times = 1;
            if (flag & 8) times += r.u8(p++);
            for (std::uint32_t k = 0; k < times && flags.size() < total; ++k) flags.push_back(flag);
        }
        if (flags.size() < total) return false;
        // A last contour of one point off the curve makes the rasteriser look one point past the outline.
        if (lastContourIsOnePoint && !(flags.back() & 1)) return false;
        for (std::uint8_t f : flags) p += (f & 2) ? 1 : (f & 16) ? 0 : 2;
        for (std::uint8_t f : flags) p += (f & 4) ? 1 : (f & 32) ? 0 : 2;
        return r.ok && p <= end;
    }

    bool composite(std::size_t at, std::size_t end, int depth, Outline& out) {
        std::size_t p = at + 10;
        for (bool more = true; more;) {
            const std::uint32_t flags = r.u16(p);
            const int part = static_cast<int>(r.u16(p + 2));
            p += 4;
            // Only offsets given as x and y are understood by the rasteriser.
            if (!(flags & 2)) return false;
            p += (flags & 1) ? 4 : 2;
            p += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
            if (!r.ok || p > end || !check(part, depth + 1)) return false;
            const Outline& o = outlines[static_cast<std::size_t>(part)];
            out.points += o.points;
            out.components += 1 + o.components;
            out.height = std::max<std::uint8_t>(out.height, static_cast<std::uint8_t>(o.height + 1));
            if (out.height > kDeepestComposite) return nestedTooDeep();
            if (out.components > kMostComponents)
                return refuse("has a composite glyph of more than " + std::to_string(kMostComponents) +
                              " parts in all");
            if (out.points > kMostGlyphPoints) return false;
            more = (flags & 32) != 0;
        }
        return true;
    }

    // `depth`: how far below the glyph the walk started from this one is; it
    // bounds the walk's own recursion, since a path longer than the deepest
    // nesting allowed already proves the font past the bound.
    bool check(int glyph, int depth) {
        if (!refusal.empty() || glyph < 0 || glyph >= count) return false;
        Outline& outline = outlines[static_cast<std::size_t>(glyph)];
        using State = Outline::State;
        if (outline.state == State::Sound || outline.state == State::Damaged) return outline.state == State::Sound;
        if (outline.state == State::Visiting) return false;  // made of itself
        if (depth > kDeepestComposite) return nestedTooDeep();
        outline.state = State::Visiting;
        outline.points = outline.components = outline.height = 0;
        std::size_t begin = 0, end = 0;
        bool sound = span(glyph, begin, end);
        if (sound && end > begin) {
            const int contours = end - begin >= 10 ? r.s16(begin) : 0;
            // The box the bitmap is sized by must not be turned inside out.
            const bool box = r.s16(begin + 2) <= r.s16(begin + 6) && r.s16(begin + 4) <= r.s16(begin + 8);
            sound = end - begin >= 10 && box &&
                    (contours >= 0 ? simple(begin, end, contours, outline.points)
                                   : composite(begin, end, depth, outline));
        }
        sound = sound && r.ok && outline.points <= kMostGlyphPoints;
        r.ok = true;  // a damaged glyph spoils only itself
        outline.state = sound ? State::Sound : State::Damaged;
        return sound;
    }
};

// The character map subtables the rasteriser may choose must have the room
// their counts claim.
bool characterMapFits(Reader& r, const Table& cmap) {
    const std::uint32_t records = r.u16(cmap.offset + 2);
    for (std::uint32_t i = 0; i < records && r.ok; ++i) {
        const std::size_t record = cmap.offset + 4 + 8 * std::size_t{i};
        const std::uint32_t platform = r.u16(record), encoding = r.u16(record + 2);
        if (!(platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))) continue;
        const std::size_t sub = cmap.offset + std::size_t{r.u32(record + 4)};
        const std::uint32_t format = r.u16(sub);
        if (format == 12 || format == 13) {
            if (!r.fits(sub, 16 + std::uint64_t{12} * r.u32(sub + 12))) return false;
        } else if (format == 0) {
            if (!r.fits(sub, 262)) return false;
        } else if ((format != 4 && format != 6) || !r.fits(sub, 16)) {
            return false;  // not one the rasteriser reads
        }
    }
    return r.ok;
}

// Pair kerning by classes reads a record at an index of class one times
// class two: the whole table of them must be inside the bytes.
bool pairPositionsFit(Reader& r, const Table& gpos) {
    if (r.u16(gpos.offset) != 1 || r.u16(gpos.offset + 2) != 0) return r.ok;  // not read at all
    const std::size_t lookups = gpos.offset + std::size_t{r.u16(gpos.offset + 8)};
    const std::uint32_t lookupCount = r.u16(lookups);
    for (std::uint32_t i = 0; i < lookupCount && r.ok; ++i) {
        const std::size_t lookup = lookups + std::size_t{r.u16(lookups + 2 + 2 * std::size_t{i})};
        if (r.u16(lookup) != 2) continue;
        const std::uint32_t subtables = r.u16(lookup + 4);
        for (std::uint32_t s = 0; s < subtables && r.ok; ++s) {
            const std::size_t table = lookup + std::size_t{r.u16(lookup + 6 + 2 * std::size_t{s})};
            if (r.u16(table) != 2 || r.u16(table + 4) != 4 || r.u16(table + 6) != 0) continue;
            const std::uint64_t records = std::uint64_t{r.u16(table + 12)} * r.u16(table + 14);
            if (!r.fits(table, 16 + 2 * records)) return false;
        }
    }
    return r.ok;
}

}  // namespace

bool checkFont(std::string_view bytes, FontTables& out, std::string& error) {
    Reader r{bytes};
    error = "is not a TrueType font, or is damaged";
    std::size_t start = 0;
    if (r.u32(0) == tag("ttcf")) {
        const std::uint32_t version = r.u32(4);
        if ((version != 0x00010000 && version != 0x00020000) || r.u32(8) == 0) return false;
        start = r.u32(12);
    }
    const std::uint32_t version = r.u32(start);
    if (!r.ok) return false;
    if (version == tag("OTTO")) {
        error = "has PostScript outlines; only TrueType outlines are read";
        return false;
    }
    if (version != 0x00010000 && version != tag("true")) return false;

    std::map<std::uint32_t, Table> directory;
    if (!readDirectory(r, start, directory, error)) return false;
    auto table = [&directory](std::uint32_t wanted) {
        const auto found = directory.find(wanted);
        return found == directory.end() ? Table{} : found->second;
    };
    const Table cmap = table(tag("cmap")), head = table(tag("head")), hhea = table(tag("hhea")),
                hmtx = table(tag("hmtx")), maxp = table(tag("maxp")), loca = table(tag("loca")),
                glyf = table(tag("glyf")), gpos = table(tag("GPOS"));
    for (const Table* needed : {&cmap, &head, &hhea, &hmtx, &maxp, &loca, &glyf}) {
        if (!needed->present) {
            error = "lacks one of the tables a TrueType font must have";
            return false;
        }
    }
    if (head.length < 54 || hhea.length < 36 || maxp.length < 6 || cmap.length < 4) return false;

    const int glyphs = static_cast<int>(r.u16(maxp.offset + 4));
    const int locFormat = r.s16(head.offset + 50);
    const std::uint32_t unitsPerEm = r.u16(head.offset + 18);
    const std::uint32_t longMetrics = r.u16(hhea.offset + 34);
    if (glyphs < 1 || (locFormat != 0 && locFormat != 1) || unitsPerEm < 16 || unitsPerEm > 16384 || longMetrics < 1)
        return false;
    const std::uint64_t g = static_cast<std::uint64_t>(glyphs);
    if (loca.length < (g + 1) * (locFormat ? 4 : 2)) return false;
    const std::uint64_t shortMetrics = g > longMetrics ? g - longMetrics : 0;
    if (hmtx.length < 4 * std::min<std::uint64_t>(longMetrics, g) + 2 * shortMetrics) return false;
    if (!characterMapFits(r, cmap)) return false;

    out.start = start;
    out.glyphCount = glyphs;
    Glyphs walk{r, glyf, loca, locFormat == 1, glyphs, std::vector<Outline>(g), {}};
    out.soundGlyphs.assign(g, false);
    for (int i = 0; i < glyphs; ++i) {
        out.soundGlyphs[static_cast<std::size_t>(i)] = walk.check(i, 0);
        if (!walk.refusal.empty()) {
            error = walk.refusal;
            return false;
        }
    }
    out.pairPositionsSound = !gpos.present || pairPositionsFit(r, gpos);
    error.clear();
    return true;
}

}  // namespace eng::detail
