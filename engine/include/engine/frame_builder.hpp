#pragma once
// Building a frame: a scene tree becomes the flat list of draw items that a
// renderer paints (engine/renderer.hpp). The builder walks the tree in drawing
// order, parents before children, and each shown node appends its own items
// through Node::appendDrawItems: a new kind of node draws itself by
// overriding it, and the builder never asks what kind a node is.
//
// A node that is hidden or scaled to nothing draws nothing, nor do its
// children; a node of opacity 0 draws nothing of its own, but its children do.
//
// Text becomes glyph quads here, laid out in the frame's glyph atlas at the
// frame's pixels per point (so it is rasterised at the size it is shown at),
// and no backend lays text out or needs the label.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/geometry.hpp"
#include "engine/renderer.hpp"

namespace eng {

class Node;

// Where a whole scene is drawn: zoomed and turned about the window's centre,
// then shifted (a transition moves scenes so).
struct SceneTransform {
    Vec2 offset{};
    float zoom = 1;
    float angle = 0;  // degrees, counter-clockwise
};

// Where a node lands in the scene being drawn.
struct Placement {
    Vec2 centre;       // the node's centre, in scene points
    float scaleX = 1;  // its scale times its ancestors' scales
    float scaleY = 1;
};

class FrameBuilder {
public:
    // Appends to the frame's items; frame.window must be set.
    explicit FrameBuilder(Frame& frame, SceneTransform transform = {});

    // Appends what the shown part of the tree draws.
    void addTree(const Node& root);
    // For a node drawing itself: one item, its centre and size in scene
    // points and its angle in the scene; the builder places it in the window
    // through the transform. Inline: it runs for every item of every frame.
    void append(DrawItem item) {
        transform(item);
        frame_.items.push_back(item);
    }
    // For a label: a Text item (its centre in scene points, its size the
    // label's scale, its angle in the scene) whose glyphs are the text laid
    // out in `font` at `fontSize`. Nothing is added without a glyph atlas.
    void appendText(DrawItem item, const std::string& font, float fontSize, std::string_view text);

private:
    void transform(DrawItem& item) const {
        const Vec2 d = (item.centre - windowCentre_) * transform_.zoom;
        item.centre = {windowCentre_.x + d.x * cos_ - d.y * sin_ + transform_.offset.x,
                       windowCentre_.y + d.x * sin_ + d.y * cos_ + transform_.offset.y};
        item.size = {item.size.width * transform_.zoom, item.size.height * transform_.zoom};
        item.angle += transform_.angle;
    }

    Frame& frame_;
    SceneTransform transform_;
    Vec2 windowCentre_{};
    float cos_ = 1;
    float sin_ = 0;
    TextLayout layout_;              // reused by every label of the tree
    std::vector<PlacedGlyph> placed_;
};

// An opacity of 0..1 (clamped) as a draw item's alpha of 0..255.
std::uint8_t alphaByte(float opacity);

}  // namespace eng
