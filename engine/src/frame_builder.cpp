#include "engine/frame_builder.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    if (!node.shown()) return;
    const Size cs = node.contentSize();
    const Vec2 half{cs.width / 2 * node.scaleX(), cs.height / 2 * node.scaleY()};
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

std::uint8_t alphaByte(float opacity) {
    return static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace eng
