// The hint picture's drawing, in the house style: flat colours of the
// palette, round caps and joins, every mark outlined in the soft brown so it
// reads over any room. The picture is mostly see-through: the real room,
// under it on the screen, is the hint's background, and a light cream wash
// quietens it so the marks stand out. Every mark sits on what it is about;
// nothing crosses the room, so thirty tasks never make a tangle.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "hint_scene.hpp"

namespace hints {
namespace {

constexpr float kWidth = 1024;
constexpr float kHeight = 768;
constexpr const char* kOutline = "#5b4636";
constexpr const char* kCream = "#fff4dc";
constexpr const char* kWhite = "#ffffff";
constexpr const char* kHomeColour = "#ffd43b";    // sun yellow
constexpr const char* kLitterColour = "#51cf66";  // leaf green
constexpr const char* kTapColour = "#ff922b";     // orange
constexpr const char* kBrushColour = "#74c0fc";   // sky blue
constexpr float kPi = 3.14159265f;

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

// Design space has its origin at the lower left, the picture at the upper left.
eng::Vec2 onPicture(eng::Vec2 design) { return {design.x, kHeight - design.y}; }

std::string point(eng::Vec2 p) { return number(p.x) + "," + number(p.y); }

std::string circlePath(eng::Vec2 c, float r) {
    return "M" + point({c.x - r, c.y}) + " a" + number(r) + "," + number(r) + " 0 1,0 " + number(2 * r) + ",0 a" +
           number(r) + "," + number(r) + " 0 1,0 " + number(-2 * r) + ",0";
}

// A mark drawn twice: a wide brown line under a narrower coloured one.
void outlinedPath(std::ostringstream& out, const std::string& d, const char* colour, float width,
                  const std::string& extra = "") {
    out << "  <path d=\"" << d << "\" fill=\"none\" stroke=\"" << kOutline << "\" stroke-width=\"" << number(width + 4)
        << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"" << extra << "/>\n";
    out << "  <path d=\"" << d << "\" fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"" << number(width)
        << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"" << extra << "/>\n";
}

// The glow of a home: a warm halo round the copy's own shape, its body a
// cream cut-out with a brown rim, the shape of what is missing there.
void glowFilter(std::ostringstream& out) {
    out << "    <filter id=\"home-glow\" x=\"-100%\" y=\"-100%\" width=\"300%\" height=\"300%\" "
           "color-interpolation-filters=\"sRGB\">\n"
        << "      <feMorphology in=\"SourceAlpha\" operator=\"dilate\" radius=\"4\" result=\"wide\"/>\n"
        << "      <feGaussianBlur in=\"wide\" stdDeviation=\"4\" result=\"soft\"/>\n"
        << "      <feFlood flood-color=\"" << kHomeColour << "\"/>\n"
        << "      <feComposite in2=\"soft\" operator=\"in\" result=\"halo\"/>\n"
        << "      <feMorphology in=\"SourceAlpha\" operator=\"dilate\" radius=\"1.5\" result=\"edge\"/>\n"
        << "      <feFlood flood-color=\"" << kOutline << "\" flood-opacity=\"0.85\"/>\n"
        << "      <feComposite in2=\"edge\" operator=\"in\" result=\"rim\"/>\n"
        << "      <feFlood flood-color=\"" << kCream << "\" flood-opacity=\"0.9\"/>\n"
        << "      <feComposite in2=\"SourceAlpha\" operator=\"in\" result=\"body\"/>\n"
        << "      <feMerge><feMergeNode in=\"halo\"/><feMergeNode in=\"halo\"/><feMergeNode in=\"rim\"/>"
           "<feMergeNode in=\"body\"/></feMerge>\n"
        << "    </filter>\n";
}

void homeGlow(std::ostringstream& out, const Home& home, const PictureSource& sources,
              std::vector<std::string>& problems) {
    const eng::Vec2 c = onPicture(home.box.centre);
    const float w = home.box.size.width, h = home.box.size.height;
    const auto source = sources(home.picture);
    if (!source) {
        problems.push_back("no source for " + home.picture + ", its home glows as a box");
        out << "  <rect x=\"" << number(c.x - w / 2) << "\" y=\"" << number(c.y - h / 2) << "\" width=\"" << number(w)
            << "\" height=\"" << number(h) << "\" rx=\"" << number(std::min(w, h) * 0.2f)
            << "\" fill=\"#ffffff\" filter=\"url(#home-glow)\"/>\n";
        return;
    }
    out << "  <image x=\"" << number(c.x - w / 2) << "\" y=\"" << number(c.y - h / 2) << "\" width=\"" << number(w)
        << "\" height=\"" << number(h) << "\" preserveAspectRatio=\"none\" filter=\"url(#home-glow)\" href=\""
        << svgDataUrl(*source) << "\"/>\n";
}

// A round badge at a thing's upper right corner, with a white symbol in it.
eng::Vec2 badgeCentre(const Box& box) {
    const eng::Vec2 c = onPicture(box.centre);
    const float r = std::min(box.size.width, box.size.height) * 0.5f;
    return {c.x + std::min(r, 30.0f), c.y - std::min(r, 30.0f)};
}

void badge(std::ostringstream& out, eng::Vec2 c, const char* colour) {
    out << "  <circle cx=\"" << number(c.x) << "\" cy=\"" << number(c.y) << "\" r=\"13\" fill=\"" << colour
        << "\" stroke=\"" << kOutline << "\" stroke-width=\"3\"/>\n";
}

// Five points round the badge's middle: the star of a thing to put away.
void starBadge(std::ostringstream& out, const Box& box) {
    const eng::Vec2 c = badgeCentre(box);
    badge(out, c, kHomeColour);
    std::string d;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 ? 3.5f : 8.0f;
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        d += (i ? " L" : "M") + point({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    out << "  <path d=\"" << d << " Z\" fill=\"" << kWhite << "\" stroke=\"" << kOutline
        << "\" stroke-width=\"1.5\" stroke-linejoin=\"round\"/>\n";
}

// A little bin with its lid: this goes in the dustbin.
void binBadge(std::ostringstream& out, const Box& box) {
    const eng::Vec2 c = badgeCentre(box);
    badge(out, c, kLitterColour);
    const std::string body = "M" + point({c.x - 5.5f, c.y - 3}) + " L" + point({c.x + 5.5f, c.y - 3}) + " L" +
                             point({c.x + 4, c.y + 7}) + " L" + point({c.x - 4, c.y + 7}) + " Z";
    out << "  <path d=\"" << body << "\" fill=\"" << kWhite << "\" stroke=\"" << kOutline
        << "\" stroke-width=\"1.5\" stroke-linejoin=\"round\"/>\n";
    out << "  <rect x=\"" << number(c.x - 7.5f) << "\" y=\"" << number(c.y - 7) << "\" width=\"15\" height=\"3\" rx=\"1.5\" "
        << "fill=\"" << kWhite << "\" stroke=\"" << kOutline << "\" stroke-width=\"1.5\"/>\n";
}

// A soft green glow where the litter goes.
void dustbinGlow(std::ostringstream& out, const Box& box) {
    const eng::Vec2 c = onPicture(box.centre);
    const float r = std::max({box.size.width, box.size.height, 60.0f}) * 0.5f + 12;
    out << "  <circle cx=\"" << number(c.x) << "\" cy=\"" << number(c.y) << "\" r=\"" << number(r) << "\" fill=\""
        << kLitterColour << "\" fill-opacity=\"0.25\"/>\n";
    outlinedPath(out, circlePath(c, r), kLitterColour, 5);
}

// A ring round the thing with short rays, as a touch lights it up.
void ring(std::ostringstream& out, const Box& box, const char* colour) {
    const eng::Vec2 c = onPicture(box.centre);
    const float r = std::max(box.size.width, box.size.height) * 0.5f + 6;
    outlinedPath(out, circlePath(c, r), colour, 5);
    std::string rays;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4 + kPi / 8;
        const eng::Vec2 u{std::cos(a), std::sin(a)};
        rays += " M" + point({c.x + u.x * (r + 8), c.y + u.y * (r + 8)}) + " L" +
                point({c.x + u.x * (r + 16), c.y + u.y * (r + 16)});
    }
    outlinedPath(out, rays.substr(1), colour, 4);
}

// A four-pointed sparkle, as a clean shine.
void sparkle(std::ostringstream& out, eng::Vec2 c, float size) {
    const float s = size, t = size * 0.28f;
    const std::string d = "M" + point({c.x, c.y - s}) + " Q" + point({c.x + t, c.y - t}) + " " + point({c.x + s, c.y}) +
                          " Q" + point({c.x + t, c.y + t}) + " " + point({c.x, c.y + s}) + " Q" +
                          point({c.x - t, c.y + t}) + " " + point({c.x - s, c.y}) + " Q" + point({c.x - t, c.y - t}) +
                          " " + point({c.x, c.y - s}) + " Z";
    out << "  <path d=\"" << d << "\" fill=\"" << kWhite << "\" stroke=\"" << kOutline
        << "\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>\n";
}

// A dashed shining outline round the patch, with sparkles at its corners.
void sparkleOutline(std::ostringstream& out, const Box& box) {
    const eng::Vec2 c = onPicture(box.centre);
    const float w = box.size.width + 12, h = box.size.height + 12;
    const float rx = std::min(w, h) * 0.35f;
    const std::string box_ = "M" + point({c.x - w / 2 + rx, c.y - h / 2}) + " H" + number(c.x + w / 2 - rx) + " Q" +
                             point({c.x + w / 2, c.y - h / 2}) + " " + point({c.x + w / 2, c.y - h / 2 + rx}) + " V" +
                             number(c.y + h / 2 - rx) + " Q" + point({c.x + w / 2, c.y + h / 2}) + " " +
                             point({c.x + w / 2 - rx, c.y + h / 2}) + " H" + number(c.x - w / 2 + rx) + " Q" +
                             point({c.x - w / 2, c.y + h / 2}) + " " + point({c.x - w / 2, c.y + h / 2 - rx}) + " V" +
                             number(c.y - h / 2 + rx) + " Q" + point({c.x - w / 2, c.y - h / 2}) + " " +
                             point({c.x - w / 2 + rx, c.y - h / 2}) + " Z";
    outlinedPath(out, box_, kBrushColour, 5, " stroke-dasharray=\"14 10\"");
    const std::array<eng::Vec2, 3> corners{{{c.x - w / 2 + 4, c.y - h / 2 + 2},
                                            {c.x + w / 2 - 2, c.y - h / 2 + 8},
                                            {c.x + w / 2 - 8, c.y + h / 2 - 2}}};
    for (std::size_t i = 0; i < corners.size(); ++i) sparkle(out, corners[i], i == 1 ? 13.0f : 9.0f);
}

}  // namespace

std::string svgDataUrl(const std::string& svgText) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string url = "data:image/svg+xml;base64,";
    url.reserve(url.size() + (svgText.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < svgText.size(); i += 3) {
        const std::size_t left = std::min<std::size_t>(3, svgText.size() - i);
        std::uint32_t bits = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            bits = bits << 8 | (k < left ? static_cast<unsigned char>(svgText[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) url += k <= left ? kDigits[(bits >> (18 - 6 * k)) & 63] : '=';
    }
    return url;
}

std::string hintSvg(const HintScene& scene, const PictureSource& sources, std::vector<std::string>& problems) {
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"768\" viewBox=\"0 0 1024 768\">\n";
    out << "  <!-- " << scene.picture << ": made from the level's tables by hint_pictures; do not edit -->\n";
    out << "  <defs>\n";
    glowFilter(out);
    out << "  </defs>\n";
    out << "  <rect width=\"" << number(kWidth) << "\" height=\"" << number(kHeight) << "\" fill=\"" << kCream
        << "\" fill-opacity=\"0.35\"/>\n";
    if (scene.dustbin) dustbinGlow(out, *scene.dustbin);
    for (const Box& b : scene.dustPatches) sparkleOutline(out, b);
    for (const Home& home : scene.homes) homeGlow(out, home, sources, problems);
    if (!scene.dustPatches.empty() && scene.brush.size.width > 0) ring(out, scene.brush, kBrushColour);
    for (const Box& b : scene.taps) ring(out, b, kTapColour);
    for (const Box& b : scene.putAwayItems) starBadge(out, b);
    for (const Box& b : scene.litter) binBadge(out, b);
    out << "</svg>\n";
    return out.str();
}

}  // namespace hints
