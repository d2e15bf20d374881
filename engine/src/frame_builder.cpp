/*
 * Walks a node tree from its root, handing each parent's origin and scale down, so that nodes
 * append their draw items in scene coordinates, a parent before its children. Text becomes a run
 * of glyphs in the frame's shared list, and its item records where that run starts and how long it
 * is.
 */
#include "engine/frame_builder.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets.hpp"
#include "engine/node.hpp"

namespace eng {
namespace {

// Maps a point of a node's own space (origin at the lower left of its box) to the scene.
struct LocalToScene {
    Vec2 origin{};
    float sx = 1;
    float sy = 1;
    Vec2 operator()(Vec2 p) const { return {origin.x + p.x * sx, origin.y + p.y * sy}; }
};

void addNode(FrameBuilder& out, const Node& node, const LocalToScene& parent) {
    // A hidden node takes its whole subtree with it, whereas zero opacity below skips only the
    // node's own items.
    if (!node.shown()) return;
    const Size cs = node.contentSize();
    const Vec2 half{cs.width / 2 * node.scaleX(), cs.height / 2 * node.scaleY()};
    // A position is the box's centre in the parent's space. Under an unscaled parent at 0,0, a
    // 40x20 node at (100, 50) with scale 2 has half (40, 20), so its origin is (60, 30) and its
    // far corner (140, 70).
    const LocalToScene mine{parent(node.position() - half), parent.sx * node.scaleX(), parent.sy * node.scaleY()};
    if (node.opacity() != 0) node.appendDrawItems(out, {parent(node.position()), mine.sx, mine.sy});
    for (const auto& child : node.children()) addNode(out, *child, mine);
}

}  // namespace

FrameBuilder::FrameBuilder(Frame& frame, SceneTransform transform) : frame_(frame), transform_(transform) {
    windowCentre_ = {frame.window.width / 2, frame.window.height / 2};
    const float rad = transform.angle * std::numbers::pi_v<float> / 180.0f;
    cos_ = std::cos(rad);
    sin_ = std::sin(rad);
}

void FrameBuilder::addTree(const Node& root) { addNode(*this, root, LocalToScene{}); }

void FrameBuilder::appendText(DrawItem item, const std::string& font, float fontSize, std::string_view text) {
    // Written as a negation so that a NaN size is refused too.
    if (!frame_.glyphAtlas || !(fontSize > 0)) return;
    transform(item);
    const float sx = frame_.pixelsPerPoint.x, sy = frame_.pixelsPerPoint.y;
    const float scaleX = item.size.width * sx, scaleY = item.size.height * sy;
    // Rasterised at the size the text is shown at, so scaled text stays sharp.
    const int pixels = glyphPixelsFor(fontSize, std::max(std::fabs(scaleX), std::fabs(scaleY)));
    frame_.glyphAtlas->layout(assets().font(font), pixels, text, layout_);
    // Scene y grows upwards and pixel y downwards: in a window 600 high at 2 pixels per point, y
    // 100 becomes 1000.
    const Vec2 centre{item.centre.x * sx, (frame_.window.height - item.centre.y) * sy};
    placeText(layout_, fontSize, centre, scaleX, scaleY, item.angle, placed_);
    item.kind = DrawItem::Kind::Text;
    item.picture = nullptr;
    // Taken before the insert below, while the list's size is still this run's first index.
    item.firstGlyph = static_cast<std::uint32_t>(frame_.glyphs.size());
    item.glyphCount = static_cast<std::uint32_t>(placed_.size());
    frame_.glyphs.insert(frame_.glyphs.end(), placed_.begin(), placed_.end());
    frame_.items.push_back(item);
}

std::uint8_t alphaByte(float opacity) {
    // Adding 0.5 rounds to nearest, since the cast truncates: 0.5 gives 128.
    return static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace eng
