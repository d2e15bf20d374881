/*
 * Paints a placeholder picture for a named asset: a rounded box whose colour comes from a hash of
 * the name, with a shortened form of the name in the middle. placeholderImage settles the size and
 * allocates the pixels, paintBox then sets every one of them, and writeName blends the glyphs on
 * top, so those two steps cannot swap. The colour depends on nothing but the name's bytes, so a
 * picture looks the same each time. The glyph atlas belongs to a single call and is dropped with
 * it.
 */
#include "engine/placeholder.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "engine/text.hpp"

namespace eng {
namespace {

constexpr float kCornerRadiusPoints = 12;
constexpr float kCornerShare = 0.2f;  // of the shorter side, at the most
constexpr float kBorderPixels = 2;
constexpr float kNamePoints = 18;
constexpr float kNameWidthShare = 0.9f;   // of the box the name may take
constexpr float kNameHeightShare = 0.6f;
constexpr int kSmallestNamePixels = 4;  // below this a name is a smudge, and is left out

// Lowers the case of the text but not of the suffix, so the suffix has to be passed in lower case.
bool endsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, hence the cast for bytes
        // above 127.
        auto a = std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i]));
        if (a != suffix[i]) return false;
    }
    return true;
}

// The length of a leading "Level_<digits>_Obj_", or 0.
std::size_t levelObjectPrefix(std::string_view name) {
    constexpr std::string_view head = "Level_";
    constexpr std::string_view tail = "_Obj_";
    // substr shortens its count to what is left, so a name shorter than the head compares unequal
    // and does not throw.
    if (name.substr(0, head.size()) != head) return 0;
    std::size_t i = head.size();
    std::size_t digits = i;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
    // At least one digit is needed. For "Level_12_Obj_tree" the digits end at 8 and the tail adds
    // 5, so 13 is returned and "tree" is left.
    if (i == digits || name.substr(i, tail.size()) != tail) return 0;
    return i + tail.size();
}

// Relies on unsigned wrap-around. std::hash may differ between standard libraries, which would
// change the colours from one platform to another.
std::uint32_t fnv1a(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Hue in degrees, saturation and lightness in 0..1.
Color3 fromHsl(float hue, float saturation, float lightness) {
    // The spread between the strongest and the weakest channel. Lightness 0.8 with saturation 0.5
    // gives c = 0.2 and, further down, m = 0.7, so the channels lie between 0.7 and 0.9.
    float c = (1 - std::fabs(2 * lightness - 1)) * saturation;
    float h = hue / 60;
    // The middle channel, which climbs from 0 to c and back as the hue crosses each pair of
    // 60-degree sectors.
    float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    // Picks the sector. The hue has to be from 0 up to but not including 360, as
    // placeholderColor's remainder guarantees.
    if (h < 1) r = c, g = x;
    else if (h < 2) r = x, g = c;
    else if (h < 3) g = c, b = x;
    else if (h < 4) g = x, b = c;
    else if (h < 5) r = x, b = c;
    else r = c, b = x;
    float m = lightness - c / 2;
    return {channel(r + m), channel(g + m), channel(b + m)};
}

Color3 darker(Color3 c) {
    // The product is computed as int, so it does not overflow a byte: 200 becomes 1400 / 10 = 140.
    auto d = [](std::uint8_t v) { return static_cast<std::uint8_t>(v * 7 / 10); };
    return {d(c.r), d(c.g), d(c.b)};
}

// Expects t in 0..1, where the result stays between the two ends; outside that range it could
// leave what a byte holds.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(
        std::lround(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t));
}

// How far a pixel centre lies outside a rounded box centred on the origin
// (negative inside), in pixels.
float roundedBoxDistance(float x, float y, float halfW, float halfH, float radius) {
    // Measures from the inner box on whose corners the rounding circles are centred. With half
    // sizes 50 and 20 and radius 10, the point (50, 0) has qx = 10 and qy = -10, giving 10 + 0 -
    // 10 = 0, on the edge; the origin gives 0 - 10 - 10 = -20.
    const float qx = std::fabs(x) - (halfW - radius), qy = std::fabs(y) - (halfH - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The rounded box: the border colour in a ring along its edge, the fill
// inside, the edges smoothed over one pixel. Only the band along the edges
// needs the distance; the rest is the plain fill.
void paintBox(Image& image, Color3 fill, float radius, bool bordered) {
    const Color3 border = darker(fill);
    const int width = image.width, height = image.height;
    const float halfW = static_cast<float>(width) / 2, halfH = static_cast<float>(height) / 2;
    // Wide enough for the corner curve, the border and the smoothing: a radius of 12 gives 15. On
    // a small image the bands meet and every pixel takes the slower path.
    const int band = static_cast<int>(std::ceil(radius + kBorderPixels + 1));
    const std::uint8_t plain[4] = {fill.r, fill.g, fill.b, 255};
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        const bool edgeRow = y < band || y >= height - band;
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            if (!edgeRow && x >= band && x < width - band) {
                std::copy(plain, plain + 4, p);
                continue;
            }
            const float d = roundedBoxDistance(static_cast<float>(x) + 0.5f - halfW,
                                               static_cast<float>(y) + 0.5f - halfH, halfW, halfH, radius);
            // A centre right on the edge is half covered; from half a pixel inside it is opaque,
            // from half a pixel outside it is clear.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            // The share of fill over border: 0 up to 1.5 pixels inside the edge, 0.5 at 2 and 1
            // from 2.5 on.
            const float inner = bordered ? std::clamp(-d - kBorderPixels + 0.5f, 0.0f, 1.0f) : 1.0f;
            p[0] = mix(border.r, fill.r, inner);
            p[1] = mix(border.g, fill.g, inner);
            p[2] = mix(border.b, fill.b, inner);
            // The colour is not multiplied by the coverage, so the image holds straight alpha.
            p[3] = channel(coverage);
        }
    }
}

// The largest size up to `pixels` at which the name fits the box.
int fittingNamePixels(GlyphAtlas& atlas, const std::string& name, int pixels, float roomW, float roomH,
                      TextLayout& layout) {
    // On success the layout is left as made for the returned size, and writeName draws from it
    // without laying out again.
    atlas.layout({}, pixels, name, layout);
    // Nothing to write, and the divisions below need sizes above zero.
    if (layout.size.width <= 0 || layout.size.height <= 0) return 0;
    const float fit = std::min({1.0f, roomW / layout.size.width, roomH / layout.size.height});
    if (fit >= 1) return pixels;
    // The size shrinks nearly in proportion; a second step takes up the rounding.
    int smaller = static_cast<int>(std::floor(static_cast<float>(pixels) * fit));
    for (int tries = 0; tries < 3 && smaller >= kSmallestNamePixels; ++tries, --smaller) {
        atlas.layout({}, smaller, name, layout);
        if (layout.size.width <= roomW && layout.size.height <= roomH) return smaller;
    }
    return 0;
}

void writeName(Image& image, const std::string& name, float pixelsPerPoint) {
    GlyphAtlas atlas;
    TextLayout layout;
    const int wanted = glyphPixelsFor(kNamePoints, pixelsPerPoint);
    const float roomW = static_cast<float>(image.width) * kNameWidthShare;
    const float roomH = static_cast<float>(image.height) * kNameHeightShare;
    // Catches a name that fits at no readable size (0), and also one that fits but was wanted too
    // small: 18 points at 0.1 pixels per point come to 2.
    if (fittingNamePixels(atlas, name, wanted, roomW, roomH, layout) < kSmallestNamePixels) return;
    // Whole-pixel offsets keep each glyph texel on exactly one image pixel, so the copy below
    // needs no filtering.
    const int left = static_cast<int>(std::lround((static_cast<float>(image.width) - layout.size.width) / 2));
    const int top = static_cast<int>(std::lround((static_cast<float>(image.height) - layout.size.height) / 2));
    // When no font can be read the layout has an estimated size but no quads, and the box stays
    // without a name.
    for (const GlyphQuad& q : layout.quads) {
        const GlyphPage page = atlas.page(q.page);
        const int w = static_cast<int>(q.x1 - q.x0), h = static_cast<int>(q.y1 - q.y0);
        for (int gy = 0; gy < h; ++gy) {
            const int y = top + static_cast<int>(q.y0) + gy;
            // A glyph's offsets may carry it past the layout box, so each pixel is checked against
            // the image.
            if (y < 0 || y >= image.height) continue;
            for (int gx = 0; gx < w; ++gx) {
                const int x = left + static_cast<int>(q.x0) + gx;
                if (x < 0 || x >= image.width) continue;
                const std::uint8_t c =
                    page.coverage[static_cast<std::size_t>(q.texY + gy) * static_cast<std::size_t>(page.width) +
                                  static_cast<std::size_t>(q.texX + gx)];
                if (c == 0) continue;
                const float t = static_cast<float>(c) / 255;
                std::uint8_t* p =
                    image.rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                         static_cast<std::size_t>(x)) *
                                            4;
                p[0] = mix(p[0], kPlaceholderInk.r, t);
                p[1] = mix(p[1], kPlaceholderInk.g, t);
                p[2] = mix(p[2], kPlaceholderInk.b, t);
                // Alpha rises towards opaque along with the ink, so a name crossing a see-through
                // pixel still shows.
                p[3] = mix(p[3], 255, t);
            }
        }
    }
}

}  // namespace

// The order matters: the folder goes first so that the level prefix is at the front, then the
// extension. "art/Level_3_Obj_tree.PNG" becomes "tree".
std::string placeholderLabel(std::string_view pictureName) {
    std::string_view name = pictureName;
    if (auto slash = name.find_last_of('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
    if (endsWithNoCase(name, ".png")) name.remove_suffix(4);
    name.remove_prefix(levelObjectPrefix(name));
    // A name with nothing left, such as "art/.png", is shown in full.
    return std::string(name.empty() ? pictureName : name);
}

// Hashes the full name, not the label, so pictures with the same label in different folders can
// differ in colour. Saturation falls in 0.45..0.64 and lightness in 0.78..0.85, which keeps the
// box pale behind the name.
Color3 placeholderColor(std::string_view pictureName) {
    std::uint32_t h = fnv1a(pictureName);
    float hue = static_cast<float>(h % 360);
    float saturation = 0.45f + static_cast<float>((h >> 9) % 20) / 100;
    float lightness = 0.78f + static_cast<float>((h >> 17) % 8) / 100;
    return fromHsl(hue, saturation, lightness);
}

Image placeholderImage(std::string_view pictureName, int width, int height, float pixelsPerPoint) {
    Image image;
    if (width < 1 || height < 1) return image;
    image.width = std::min(width, kLargestPlaceholderSide);
    image.height = std::min(height, kLargestPlaceholderSide);
    // Widened before multiplying, so the byte count is not computed in int.
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    // A scale that is NaN, infinite, zero or negative counts as 1.
    const float ppp = std::isfinite(pixelsPerPoint) && pixelsPerPoint > 0 ? pixelsPerPoint : 1;
    const float shorter = static_cast<float>(std::min(image.width, image.height));
    // Round enough to read as a stand-in, not so round that a full-window one loses its corners.
    const float radius = std::min(shorter * kCornerShare, kCornerRadiusPoints * ppp);
    // A side of 8 pixels or less would be mostly border, so it gets plain fill.
    const bool bordered = shorter > 4 * kBorderPixels;
    paintBox(image, placeholderColor(pictureName), radius, bordered);
    writeName(image, placeholderLabel(pictureName), ppp);
    return image;
}

}  // namespace eng
