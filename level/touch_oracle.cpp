/*
 * Answers what a touch at a point would take, reading the level and never changing it. touchDownAt
 * tests the buttons and then the level's touch-down order; the touch handler acts on its result,
 * and takesOnly uses it to tell whether a point takes the wanted row. grabPoint tries points
 * across an object's box until one passes, while contactOffset and rubFinger relate the finger to
 * the brush's contact marker.
 */
#include "level/touch_oracle.hpp"

#include <algorithm>
#include <cmath>

#include "level/LevelScreen.hpp"

namespace level {
namespace {

constexpr int kGrabGrid = 24;  // intervals a side: 25 x 25 points

bool hits(const eng::Node* node, eng::Vec2 p) { return node && node->boundingBox().contains(p); }

bool isTapItem(const LevelDefinition& d, int row) {
    return std::any_of(d.tapItems.begin(), d.tapItems.end(), [row](const TapItem& t) { return t.row == row; });
}

std::vector<eng::Vec2> gridOver(const eng::Rect& box, const Snap& snap) {
    std::vector<eng::Vec2> points;
    points.reserve((kGrabGrid + 1) * (kGrabGrid + 1));
    for (int i = 0; i <= kGrabGrid; ++i) {
        for (int j = 0; j <= kGrabGrid; ++j) {
            // Dividing by 24 with both ends included puts points on all four edges; i = j = 12 is
            // the box's centre.
            const eng::Vec2 p{box.x + box.width * static_cast<float>(i) / kGrabGrid,
                              box.y + box.height * static_cast<float>(j) / kGrabGrid};
            points.push_back(snap ? snap(p) : p);
        }
    }
    const eng::Vec2 c = box.centre();
    auto distance = [c](eng::Vec2 p) { return std::hypot(p.x - c.x, p.y - c.y); };
    // Nearest the centre comes first, and the stable sort leaves ties in grid order, so the same
    // box gives the same order.
    std::stable_sort(points.begin(), points.end(), [&](eng::Vec2 a, eng::Vec2 b) { return distance(a) < distance(b); });
    return points;
}

}  // namespace

TouchDown touchDownAt(const LevelScreen& level, eng::Vec2 point) {
    TouchDown down;
    const Hud& hud = level.hud();
    down.soundButton = hits(hud.soundButton, point);
    down.hintButton = hits(hud.hintButton, point);
    down.pauseButton = hits(hud.pauseButton, point);
    for (const Step& step : level.definition().order.down) {
        if (!hits(level.node(step.row), point)) continue;
        if (step.op == Op::Tap) {
            down.taps.push_back(step.row);
            continue;
        }
        // A later Select hit overwrites an earlier one, so the last of several overlapping objects
        // wins.
        down.selected = step.row;
        if (step.op == Op::Chain) break;  // a chain stops at its first hit, and so does the handler
    }
    return down;
}

bool onWindow(const LevelScreen& level, eng::Vec2 p) {
    const eng::Size w = level.windowSize();
    return p.x >= 0 && p.y >= 0 && p.x <= w.width && p.y <= w.height;
}

bool takesOnly(const LevelScreen& level, eng::Vec2 point, int row) {
    if (!onWindow(level, point)) return false;
    const TouchDown down = touchDownAt(level, point);
    if (down.soundButton || down.hintButton || down.pauseButton) return false;
    bool tapsRow = false;
    // Other tap items already done, at opacity 1 or less, do not count, since tapOutcome ignores
    // them.
    for (int tapped : down.taps) {
        if (tapped == row) {
            tapsRow = true;
        } else if (level.node(tapped)->opacity() > 1) {
            return false;  // another tap item would be done by the same touch
        }
    }
    return isTapItem(level.definition(), row) ? tapsRow : down.selected == row;
}

std::optional<eng::Vec2> grabPoint(const LevelScreen& level, int row, const Snap& snap) {
    const eng::Node* node = level.node(row);
    if (!node) return std::nullopt;
    for (eng::Vec2 p : gridOver(node->boundingBox(), snap)) {
        if (takesOnly(level, p, row)) return p;
    }
    return std::nullopt;
}

eng::Vec2 contactOffset(const LevelScreen& level) {
    const eng::Size window = level.windowSize();
    // At height 768 and D = -125 the marker sits at 768 / 1024 * -125 = -93.75 from the finger.
    return {window.width / 768 * 0, window.height / 1024 * level.definition().values.contactOffsetD};
}

eng::Vec2 rubFinger(const LevelScreen& level, int patchRow) {
    // Undoes the shift rub() adds, so a finger here brings the marker onto the patch's position.
    return level.node(patchRow)->position() - contactOffset(level);
}

}  // namespace level
