/*
 * Measures text, lays it out as glyph quads and keeps the glyphs' pixels in atlas pages.
 * measureText() and GlyphAtlas::layout() share the same steps: decode to code points, walk the pen
 * along them, take the size. layout() then rasterises glyphs the atlas lacks and emits quads,
 * which placeText() turns into corners on the output. A full atlas is emptied in startFrame() and
 * not during a layout, so quads made within a frame keep pointing at their glyphs; after that the
 * text must be laid out again.
 */
#include "engine/text.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "engine/log.hpp"
#include "font_face.hpp"

namespace eng {
namespace {

using detail::FontFace;

constexpr char32_t kReplacement = 0xFFFD;
constexpr float kEstimatedAdvance = 0.55f;  // of the size, per code point, when no font can be read

// Decodes UTF-8 into code points, at most kLongestText of them.
std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(std::min(text.size(), kLongestText));
    std::size_t i = 0;
    while (i < text.size() && out.size() < kLongestText) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The number of leading one bits gives the sequence length; 0 marks a byte that cannot
        // start one.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        char32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // A sequence cut off by the end of the text is invalid, and its missing bytes are not
        // read.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // The least value each length may encode, indexed by length. It refuses overlong forms: C0
        // 80 decodes to 0, below 0x80.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && cp >= kLeast[length] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        out.push_back(valid ? cp : kReplacement);
        // After a bad sequence one byte is skipped, so decoding picks up at the next good
        // character: E2 28 41 gives a replacement, "(" and "A".
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

// The pen's walk along the text: where each glyph's origin falls on its line.
struct PenStop {
    char32_t codePoint;
    float x;   // pixels from the line's start
    int line;  // from 0
};

struct Walk {
    std::vector<PenStop> stops;  // one per glyph, newlines left out
    float widest = 0;            // the widest line's advance, pixels
    // Empty text still counts as one line, and a trailing newline adds another.
    int lines = 1;
};

Walk walk(const FontFace& face, float scale, const std::vector<char32_t>& text) {
    Walk w;
    w.stops.reserve(text.size());
    float pen = 0;
    // -1 means there is no glyph to the left, so no kerning is applied at the start of a line.
    int previous = -1;
    for (char32_t cp : text) {
        if (cp == U'\n') {
            w.widest = std::max(w.widest, pen);
            pen = 0;
            previous = -1;
            ++w.lines;
            continue;
        }
        const int glyph = face.glyphIndex(cp);
        // Kerning moves the pen before the stop is recorded, so it shifts this glyph and those
        // after it on the line.
        if (previous >= 0) pen += static_cast<float>(face.kerning(previous, glyph)) * scale;
        // The position stays fractional; rounding is left to layout(), so errors do not build up
        // along the line.
        w.stops.push_back({cp, pen, w.lines - 1});
        pen += static_cast<float>(face.advance(glyph)) * scale;
        previous = glyph;
    }
    // The last line has no newline to close it, so it is compared here.
    w.widest = std::max(w.widest, pen);
    return w;
}

float lineHeight(const FontFace& face, float scale) {
    const auto& v = face.vertical();
    // Descent is negative below the baseline, so subtracting it adds: 800 and -200 make 1000 font
    // units.
    return static_cast<float>(v.ascent - v.descent) * scale;
}

float lineStep(const FontFace& face, float scale) {
    const auto& v = face.vertical();
    return static_cast<float>(v.ascent - v.descent + v.lineGap) * scale;
}

// Takes the longest line by code points: "ab\nabcd" at size 20 gives 0.55 * 20 * 4 = 44 wide and
// 40 high.
Size estimate(float fontSize, const std::vector<char32_t>& text) {
    int lines = 1;
    std::size_t longest = 0, current = 0;
    for (char32_t cp : text) {
        if (cp == U'\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    return {kEstimatedAdvance * fontSize * static_cast<float>(longest), fontSize * static_cast<float>(lines)};
}

Size measured(const FontFace& face, float scale, const Walk& w) {
    // The gap between lines is counted between them and not after the last.
    return {w.widest, lineHeight(face, scale) + static_cast<float>(w.lines - 1) * lineStep(face, scale)};
}

}  // namespace

Size measureText(const std::filesystem::path& font, float fontSize, std::string_view text) {
    // Written as a negation so that NaN is refused too.
    if (!(fontSize > 0)) return {};
    const std::vector<char32_t> points = codePoints(text);
    const auto face = FontFace::find(font);
    if (!face) return estimate(fontSize, points);
    const float scale = face->scaleForEm(fontSize);
    return measured(*face, scale, walk(*face, scale, points));
}

// The sign of the scale is ignored, since mirrored text uses the same glyph bitmaps.
int glyphPixelsFor(float fontSize, float scale) {
    const float pixels = fontSize * std::fabs(scale);
    if (!(pixels >= 1)) return 1;
    // Cut to the limit before rounding, so a huge or infinite size does not overflow the
    // conversion.
    return static_cast<int>(std::lround(std::min(pixels, static_cast<float>(kLargestGlyphPixels))));
}

// --- the atlas -------------------------------------------------------------

struct GlyphAtlas::State {
    // An entry is made even for a glyph with nothing to draw, which stops it from being rasterised
    // again in each layout.
    struct Slot {
        int page = -1;  // -1: rasterised to nothing (a space), or too big for any page
        detail::PackedGlyph glyph;
    };
    using Key = std::tuple<std::uint64_t, int, char32_t>;  // the face's serial, the pixel size, the code point

    std::vector<std::unique_ptr<detail::GlyphPacker>> pages;
    // Runs parallel to pages. A page's number changes when pixels are added, so a holder of a copy
    // can tell that it is out of date.
    std::vector<std::uint64_t> revisions;
    std::map<Key, Slot> slots;
    // Not reset by clear(), so a page made afterwards cannot repeat a number an earlier page had.
    std::uint64_t nextRevision = 1;
    bool full = false;
    bool warnedFull = false;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);

    void clear() {
        pages.clear();
        revisions.clear();
        slots.clear();
        full = false;
    }

    bool addPage() {
        if (static_cast<int>(pages.size()) >= kMaxGlyphPages) return false;
        pages.push_back(std::make_unique<detail::GlyphPacker>(kGlyphPageSide));
        revisions.push_back(nextRevision++);
        return true;
    }

    // Packs the code points into the newest page, then into fresh ones. What
    // an empty page cannot take is larger than a page, and is never drawn.
    void rasterise(const FontFace& face, int pixels, std::vector<int> missing) {
        // True while the newest page was empty before the current pass, which is what tells "too
        // big for a page" from "no room left".
        bool freshPage = false;
        if (pages.empty()) {
            if (!addPage()) return;
            freshPage = true;
        }
        while (!missing.empty()) {
            std::vector<detail::PackedGlyph> placed(missing.size());
            pages.back()->pack(face, static_cast<float>(pixels), missing, placed);
            const int page = static_cast<int>(pages.size()) - 1;
            std::vector<int> left;
            bool wrote = false;
            for (std::size_t i = 0; i < missing.size(); ++i) {
                const auto cp = static_cast<char32_t>(missing[i]);
                if (!placed[i].packed) {
                    left.push_back(missing[i]);
                    continue;
                }
                // A blank glyph is stored with page -1 and does not count as a change to the page.
                const bool blank = placed[i].width <= 0 || placed[i].height <= 0;
                slots[{face.serial(), pixels, cp}] = {blank ? -1 : page, placed[i]};
                wrote = wrote || !blank;
            }
            if (wrote) revisions[static_cast<std::size_t>(page)] = nextRevision++;
            // An empty page took none of them, so another would not either. Without this exit the
            // loop would use up all the pages.
            if (freshPage && left.size() == missing.size()) {
                for (int cp : left) slots[{face.serial(), pixels, static_cast<char32_t>(cp)}] = {-1, {}};
                return;
            }
            missing = std::move(left);
            if (missing.empty()) return;
            if (!addPage()) {
                // The glyphs left over get no slot, so they are skipped for now and a later layout
                // tries them again.
                full = true;
                if (!warnedFull) log("warning: the glyph atlas is full; some text is left out until it starts over");
                warnedFull = true;
                return;
            }
            freshPage = true;
        }
    }
};

GlyphAtlas::GlyphAtlas() : state_(std::make_unique<State>()) {}
GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::startFrame() {
    // Emptying happens between frames because it invalidates the page numbers and texture
    // positions of earlier layouts.
    if (state_->full) state_->clear();
}

void GlyphAtlas::layout(const std::filesystem::path& font, int pixelSize, std::string_view text, TextLayout& out) {
    State& s = *state_;
    const int pixels = std::clamp(pixelSize, 1, kLargestGlyphPixels);
    out.quads.clear();
    out.pixelSize = pixels;
    const std::vector<char32_t> points = codePoints(text);
    const auto face = FontFace::find(font);
    if (!face) {
        const Size guess = estimate(static_cast<float>(pixels), points);
        out.size = {std::ceil(guess.width), std::ceil(guess.height)};
        return;
    }
    const float scale = face->scaleForEm(static_cast<float>(pixels));
    const Walk w = walk(*face, scale, points);
    const Size size = measured(*face, scale, w);
    out.size = {std::ceil(size.width), std::ceil(size.height)};

    // Gathered first so that the new glyphs are packed together, each once however often it occurs
    // in the text.
    std::vector<int> missing;
    for (const PenStop& stop : w.stops) {
        const int cp = static_cast<int>(stop.codePoint);
        if (s.slots.count({face->serial(), pixels, stop.codePoint}) ||
            std::find(missing.begin(), missing.end(), cp) != missing.end())
            continue;
        if (face->drawable(stop.codePoint)) missing.push_back(cp);
        else s.slots[{face->serial(), pixels, stop.codePoint}] = {};  // a damaged outline: drawn as nothing
    }
    // Must come before the quads are built, since they read the slots it fills.
    if (!missing.empty()) s.rasterise(*face, pixels, std::move(missing));

    const float ascent = static_cast<float>(face->vertical().ascent) * scale;
    const float step = lineStep(*face, scale);
    const float side = static_cast<float>(kGlyphPageSide);
    out.quads.reserve(w.stops.size());
    for (const PenStop& stop : w.stops) {
        const auto found = s.slots.find({face->serial(), pixels, stop.codePoint});
        // A glyph without pixels or without a place gets no quad, but its advance is already in
        // the other stops, so the text keeps its spacing.
        if (found == s.slots.end() || found->second.page < 0) continue;
        const detail::PackedGlyph& g = found->second.glyph;
        const float baseline = std::round(ascent + static_cast<float>(stop.line) * step);
        GlyphQuad q;
        q.x0 = std::round(stop.x) + static_cast<float>(g.xOffset);
        q.y0 = baseline + static_cast<float>(g.yOffset);
        q.x1 = q.x0 + static_cast<float>(g.width);
        q.y1 = q.y0 + static_cast<float>(g.height);
        q.texX = g.x;
        q.texY = g.y;
        q.u0 = static_cast<float>(g.x) / side;
        q.v0 = static_cast<float>(g.y) / side;
        q.u1 = static_cast<float>(g.x + g.width) / side;
        q.v1 = static_cast<float>(g.y + g.height) / side;
        q.page = found->second.page;
        out.quads.push_back(q);
    }
}

// Expires when the atlas state is destroyed, so a holder can tell that what it kept for this atlas
// is out of use; clear() does not end it.
std::weak_ptr<const void> GlyphAtlas::lifetime() const { return state_->lifetime; }

int GlyphAtlas::pageCount() const { return static_cast<int>(state_->pages.size()); }

GlyphPage GlyphAtlas::page(int index) const {
    if (index < 0 || index >= pageCount()) return {};
    const auto i = static_cast<std::size_t>(index);
    const detail::GlyphPacker& p = *state_->pages[i];
    // The coverage pointer refers to the packer's own memory, so it must not be kept past a clear
    // or the atlas itself.
    return {p.side(), p.side(), p.coverage().data(), state_->revisions[i]};
}

std::size_t GlyphAtlas::bytes() const {
    std::size_t total = 0;
    for (const auto& p : state_->pages) total += p->coverage().size();
    return total;
}

// --- placing a layout on the output ----------------------------------------

namespace {

// Output pixels per layout pixel along one axis. Glyphs rasterised at the
// size they are shown at (to the rounding of the pixel size) are drawn one
// texel to a pixel.
float axisFactor(float scale, float fontSize, int pixelSize) {
    const float shown = scale * fontSize;
    const float pixels = static_cast<float>(pixelSize);
    // Size 18 at scale 1.51 shows at 27.18, within half a pixel of glyphs made at 27, so the
    // factor is exactly 1; at scale 2 it is 36 / 27. The sign survives, which mirrors the text.
    if (std::fabs(std::fabs(shown) - pixels) <= 0.5f) return shown < 0 ? -1.0f : 1.0f;
    return shown / pixels;
}

}  // namespace

void placeText(const TextLayout& layout, float fontSize, Vec2 centre, float scaleX, float scaleY, float angle,
               std::vector<PlacedGlyph>& out) {
    out.clear();
    if (layout.pixelSize <= 0 || !(fontSize > 0)) return;
    const float fx = axisFactor(scaleX, fontSize, layout.pixelSize);
    const float fy = axisFactor(scaleY, fontSize, layout.pixelSize);
    // Text squeezed flat along either axis has no area to draw.
    if (fx == 0 || fy == 0) return;
    const float halfW = layout.size.width / 2, halfH = layout.size.height / 2;
    const float radians = angle * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians), s = std::sin(radians);
    Vec2 shift{};
    // Snapping is kept to unturned text at one texel per pixel. Turned or stretched text is
    // resampled anyway and keeps its exact place.
    if (angle == 0 && std::fabs(fx) == 1 && std::fabs(fy) == 1) {
        // The box's corner on a whole pixel: texels map onto pixels.
        const Vec2 corner{centre.x - halfW, centre.y - halfH};
        // With the corner at 80.3 the shift is -0.3, added to every point so that the box moves as
        // a whole.
        shift = Vec2{std::round(corner.x), std::round(corner.y)} - corner;
    }
    // With y down, a counter-clockwise turn on screen maps (x, y) to (x c + y s, -x s + y c).
    auto place = [&](float x, float y) {
        // Taken from the middle of the box, so scaling, mirroring and turning all leave the centre
        // where it is.
        const float lx = (x - halfW) * fx, ly = (y - halfH) * fy;
        return Vec2{centre.x + lx * c + ly * s, centre.y - lx * s + ly * c} + shift;
    };
    out.reserve(layout.quads.size());
    for (const GlyphQuad& q : layout.quads) {
        PlacedGlyph g;
        // Goes round from the quad's top left through top right and bottom right to bottom left.
        // The texture coordinates stay as they were, so a negative factor flips the picture by
        // moving the corners.
        g.corners = {place(q.x0, q.y0), place(q.x1, q.y0), place(q.x1, q.y1), place(q.x0, q.y1)};
        g.u0 = q.u0;
        g.v0 = q.v0;
        g.u1 = q.u1;
        g.v1 = q.v1;
        g.page = q.page;
        out.push_back(g);
    }
}

}  // namespace eng
