/*
 * Finds where to touch by trial: grabPoint lays candidates over a node's box, and takesOnly puts
 * each to the level's own touch-down answer until one takes the wanted row alone. The level is
 * only read.
 */
#include "aiming/aim.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "level/LevelScreen.hpp"
#include "level/touch_oracle.hpp"

namespace aiming {
namespace {

constexpr int kGrabGrid = 24;  // intervals a side: 25 x 25 points

bool isTapItem(const level::LevelDefinition& d, int row) {
    return std::any_of(d.tapItems.begin(), d.tapItems.end(), [row](const level::TapItem& t) { return t.row == row; });
}

std::vector<eng::Vec2> gridOver(const eng::Rect& box, const Snap& snap) {
    std::vector<eng::Vec2> points;
    points.reserve((kGrabGrid + 1) * (kGrabGrid + 1));
    for (int i = 0; i <= kGrabGrid; ++i) {
        for (int j = 0; j <= kGrabGrid; ++j) {
            // Both edges of the box are included, and i = j = 12 is its centre.
            const eng::Vec2 p{box.x + box.width * static_cast<float>(i) / kGrabGrid,
                              box.y + box.height * static_cast<float>(j) / kGrabGrid};
            points.push_back(snap ? snap(p) : p);
        }
    }
    const eng::Vec2 c = box.centre();
    auto distance = [c](eng::Vec2 p) { return std::hypot(p.x - c.x, p.y - c.y); };
    // Sorting comes after snapping, so distance is measured from the point really touched; ties
    // keep grid order, which makes the answer repeatable.
    std::stable_sort(points.begin(), points.end(), [&](eng::Vec2 a, eng::Vec2 b) { return distance(a) < distance(b); });
    return points;
}

}  // namespace

bool onWindow(const level::LevelScreen& level, eng::Vec2 p) {
    const eng::Size w = level.windowSize();
    return p.x >= 0 && p.y >= 0 && p.x <= w.width && p.y <= w.height;
}

bool takesOnly(const level::LevelScreen& level, eng::Vec2 point, int row) {
    if (!onWindow(level, point)) return false;
    const level::TouchDown down = level::touchDownAt(level, point);
    if (down.soundButton || down.hintButton || down.pauseButton) return false;
    bool tapsRow = false;
    for (int tapped : down.taps) {
        // Another tap item at opacity 1 or below counts as done and does not spoil the touch.
        if (tapped == row) {
            tapsRow = true;
        } else if (level.node(tapped)->opacity() > 1) {
            return false;  // another tap item would be done by the same touch
        }
    }
    return isTapItem(level.definition(), row) ? tapsRow : down.selected == row;
}

std::optional<eng::Vec2> grabPoint(const level::LevelScreen& level, int row, const Snap& snap) {
    const eng::Node* node = level.node(row);
    if (!node) return std::nullopt;
    for (eng::Vec2 p : gridOver(node->boundingBox(), snap)) {
        if (takesOnly(level, p, row)) return p;
    }
    return std::nullopt;
}

eng::Vec2 rubFinger(const level::LevelScreen& level, int patchRow) {
    // The marker stands at finger plus offset, hence the subtraction: a patch at (300, 200) with
    // offset (0, 40) needs the finger at (300, 160). The row must have a node.
    return level.node(patchRow)->position() - level::contactOffset(level);
}

}  // namespace aiming
