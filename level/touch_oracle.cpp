/*
 * Works out what a touch-down at a point would take, without changing the level. It tests the
 * three display buttons, then runs the level's touch-down steps in order against the nodes'
 * present boxes, and the touch handler acts on the record returned.
 */
#include "level/touch_oracle.hpp"

#include "level/LevelScreen.hpp"

namespace level {
namespace {

// A null node counts as a miss.
bool hits(const eng::Node* node, eng::Vec2 p) { return node && node->boundingBox().contains(p); }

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
        // Select hits do not end the loop, so where objects overlap a later step overwrites an
        // earlier one.
        down.selected = step.row;
        if (step.op == Op::Chain) break;  // a chain stops at its first hit, and so does the handler
    }
    return down;
}

eng::Vec2 contactOffset(const LevelScreen& level) {
    // The offset is vertical only: with D at -50 and a window 512 high, y is 512 / 1024 * -50 =
    // -25.
    const eng::Size window = level.windowSize();
    return {window.width / 768 * 0, window.height / 1024 * level.definition().values.contactOffsetD};
}

}  // namespace level
