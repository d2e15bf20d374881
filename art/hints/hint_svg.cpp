// The hint picture's drawing, in the house style: flat colours of the
// palette, round caps and joins, every mark outlined in the soft brown so it
// reads over any room. The picture is mostly see-through: the real room,
// under it on the screen, is the hint's background, and a light cream wash
// quietens it so the marks stand out.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "hint_scene.hpp"

namespace hints {
namespace {

constexpr float kWidth = 1024;
constexpr float kHeight = 768;
constexpr const char* kOutline = "#5b4636";
constexpr const char* kCream = "#fff4dc";
constexpr const char* kPutAwayColour = "#ffd43b";  // sun yellow
constexpr const char* kLitterColour = "#51cf66";   // leaf green
constexpr const char* kTapColour = "#ff922b";      // orange
constexpr const char* kBrushColour = "#74c0fc";    // sky blue

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

// Design space has its origin at the lower left, the picture at the upper left.
eng::Vec2 onPicture(eng::Vec2 design) { return {design.x, kHeight - design.y}; }

std::string point(eng::Vec2 p) { return number(p.x) + "," + number(p.y); }

void roundedBox(std::ostringstream& out, const Box& box, float grow, const std::string& style) {
    const eng::Vec2 c = onPicture(box.centre);
    const float w = box.size.width + 2 * grow, h = box.size.height + 2 * grow;
    out << "  <rect x=\"" << number(c.x - w / 2) << "\" y=\"" << number(c.y - h / 2) << "\" width=\"" << number(w)
        << "\" height=\"" << number(h) << "\" rx=\"" << number(std::min(w, h) * 0.2f) << "\" " << style << "/>\n";
}

// A mark drawn twice: a wide brown line under a narrower coloured one.
void outlinedPath(std::ostringstream& out, const std::string& d, const char* colour, float width, const std::string& extra = "") {
    out << "  <path d=\"" << d << "\" fill=\"none\" stroke=\"" << kOutline << "\" stroke-width=\"" << number(width + 5)
        << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"" << extra << "/>\n";
    out << "  <path d=\"" << d << "\" fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"" << number(width)
        << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"" << extra << "/>\n";
}

eng::Vec2 along(eng::Vec2 a, eng::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// A gentle curve from the item to its target, bowed upwards, with its head
// stopping short of the target's middle so the target stays visible.
void arrow(std::ostringstream& out, const Arrow& a) {
    const char* colour = a.kind == ArrowKind::Litter ? kLitterColour : kPutAwayColour;
    const eng::Vec2 start = onPicture(a.from.centre);
    const eng::Vec2 target = onPicture(a.to.centre);
    const float dx = target.x - start.x, dy = target.y - start.y;
    const float length = std::max(1.0f, std::hypot(dx, dy));
    const float stopShort = std::min({length * 0.3f, 10.0f + std::min(a.to.size.width, a.to.size.height) * 0.25f});
    const eng::Vec2 end = along(start, target, 1 - stopShort / length);
    // The bow is to the left of the way, or upwards when the way is level.
    const float side = dx >= 0 ? -1.0f : 1.0f;
    const eng::Vec2 control{(start.x + end.x) / 2 + side * dy * 0.2f, (start.y + end.y) / 2 - side * dx * 0.2f};
    outlinedPath(out, "M" + point(start) + " Q" + point(control) + " " + point(end), colour, 6);
    // The head points along the curve's last direction.
    const float hx = end.x - control.x, hy = end.y - control.y;
    const float hl = std::max(1.0f, std::hypot(hx, hy));
    const eng::Vec2 u{hx / hl, hy / hl}, n{-u.y, u.x};
    const float size = 16;
    const eng::Vec2 tip{end.x + u.x * size * 0.6f, end.y + u.y * size * 0.6f};
    const eng::Vec2 left{end.x - u.x * size * 0.6f + n.x * size * 0.7f, end.y - u.y * size * 0.6f + n.y * size * 0.7f};
    const eng::Vec2 right{end.x - u.x * size * 0.6f - n.x * size * 0.7f, end.y - u.y * size * 0.6f - n.y * size * 0.7f};
    out << "  <path d=\"M" << point(tip) << " L" << point(left) << " L" << point(right) << " Z\" fill=\"" << colour
        << "\" stroke=\"" << kOutline << "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>\n";
    out << "  <circle cx=\"" << number(start.x) << "\" cy=\"" << number(start.y) << "\" r=\"7\" fill=\"" << colour
        << "\" stroke=\"" << kOutline << "\" stroke-width=\"3\"/>\n";
}

void tapRing(std::ostringstream& out, const Box& box) {
    const eng::Vec2 c = onPicture(box.centre);
    const float r = std::max(box.size.width, box.size.height) * 0.5f + 6;
    const std::string circle = "M" + point({c.x - r, c.y}) + " a" + number(r) + "," + number(r) + " 0 1,0 " +
                               number(2 * r) + ",0 a" + number(r) + "," + number(r) + " 0 1,0 " + number(-2 * r) + ",0";
    outlinedPath(out, circle, kTapColour, 5);
    // A fingertip's touch: a small filled dot in the middle.
    out << "  <circle cx=\"" << number(c.x) << "\" cy=\"" << number(c.y) << "\" r=\"9\" fill=\"" << kTapColour
        << "\" fill-opacity=\"0.85\" stroke=\"" << kOutline << "\" stroke-width=\"3\"/>\n";
}

// Back and forth across the patch, as a brush rubs.
void brushStroke(std::ostringstream& out, const Box& box) {
    const eng::Vec2 c = onPicture(box.centre);
    const float w = std::max(24.0f, box.size.width * 0.8f), h = std::max(16.0f, box.size.height * 0.6f);
    std::string d = "M" + point({c.x - w / 2, c.y - h / 2});
    constexpr int kTurns = 4;
    for (int i = 1; i <= kTurns; ++i) {
        const float x = c.x - w / 2 + w * static_cast<float>(i) / kTurns;
        const float y = (i % 2) ? c.y + h / 2 : c.y - h / 2;
        d += " L" + point({x, y});
    }
    outlinedPath(out, d, kBrushColour, 9, " stroke-opacity=\"0.9\"");
}

void brushToFirstPatch(std::ostringstream& out, const HintScene& scene) {
    if (scene.dustPatches.empty() || scene.brush.size.width <= 0) return;
    tapRing(out, scene.brush);
    const std::string d = "M" + point(onPicture(scene.brush.centre)) + " L" + point(onPicture(scene.dustPatches.front().centre));
    out << "  <path d=\"" << d << "\" fill=\"none\" stroke=\"" << kBrushColour
        << "\" stroke-width=\"5\" stroke-linecap=\"round\" stroke-dasharray=\"2 14\"/>\n";
}

void targets(std::ostringstream& out, const HintScene& scene) {
    std::set<std::pair<float, float>> drawn;
    for (const Arrow& a : scene.arrows) {
        if (!drawn.insert({a.to.centre.x, a.to.centre.y}).second) continue;
        const char* colour = a.kind == ArrowKind::Litter ? kLitterColour : kPutAwayColour;
        roundedBox(out, a.to, 6,
                   std::string("fill=\"") + colour + "\" fill-opacity=\"0.25\" stroke=\"" + kOutline +
                       "\" stroke-width=\"4\" stroke-dasharray=\"12 9\" stroke-linecap=\"round\"");
    }
}

}  // namespace

std::string hintSvg(const HintScene& scene) {
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"768\" viewBox=\"0 0 1024 768\">\n";
    out << "  <!-- " << scene.picture << ": made from the level's tables by hint_pictures; do not edit -->\n";
    out << "  <rect width=\"" << number(kWidth) << "\" height=\"" << number(kHeight) << "\" fill=\"" << kCream
        << "\" fill-opacity=\"0.45\"/>\n";
    for (const Box& b : scene.room) {
        roundedBox(out, b, 0, std::string("fill=\"none\" stroke=\"") + kOutline + "\" stroke-width=\"3\" stroke-opacity=\"0.3\"");
    }
    targets(out, scene);
    for (const Box& b : scene.dustPatches) brushStroke(out, b);
    brushToFirstPatch(out, scene);
    for (const Box& b : scene.taps) tapRing(out, b);
    for (const Arrow& a : scene.arrows) arrow(out, a);
    out << "</svg>\n";
    return out.str();
}

}  // namespace hints
