/*
 * Makes touch gestures that try to finish one open task of a level: a tap, a drag to its target,
 * or a rub with the brush. openTasks reads what is undone from the level's nodes, taskGesture
 * draws from that list, and attempt asks grabPoint for a spot where the touch would take the right
 * row. The level is only read, so a gesture fits the state at the moment it was built.
 */
#include "monkey_tasks.hpp"

#include <vector>

#include "app/Screen.hpp"
#include "level/LevelScreen.hpp"

namespace host::monkey {
namespace {

using level::LevelScreen;
using level::Op;

constexpr int kPointsTried = 16;
constexpr int kTasksTried = 6;
// A fully opaque patch takes 51 rub steps to clear and one more to score.
constexpr int kRubStepsToScore = 52;

enum class TaskKind { Drag, Tap, Patch };

struct OpenTask {
    TaskKind kind;
    int row;           // the item, or the patch
    eng::Vec2 goal{};  // where a drag item goes
};

bool inHudButton(const LevelScreen& s, eng::Vec2 p) {
    const level::Hud& hud = s.hud();
    for (const eng::Sprite* b : {hud.soundButton, hud.hintButton, hud.pauseButton}) {
        if (b && b->boundingBox().contains(p)) return true;
    }
    return false;
}

bool inWindow(const LevelScreen& s, eng::Vec2 p) {
    const eng::Size w = s.windowSize();
    return p.x >= 0 && p.y >= 0 && p.x <= w.width && p.y <= w.height;
}

// Whether a touch-down at p would take `row` (or, for a tap item, tap it)
// and do nothing else, by the level's own order of tests.
bool takes(const LevelScreen& s, eng::Vec2 p, int row, bool tapping) {
    // A later hit replaces an earlier selection. If p lies in the boxes of rows 5 and 7, tested in
    // that order and neither a Tap, row 7 ends up selected, unless row 5's step is a Chain, which
    // stops the walk there.
    int selected = 0;
    bool tapsRow = false;
    bool tapsOther = false;
    for (const level::Step& step : s.definition().order.down) {
        const eng::Node* node = s.node(step.row);
        if (!node || !node->boundingBox().contains(p)) continue;
        if (step.op == Op::Tap) {
            if (step.row == row)
                tapsRow = true;
            else if (node->opacity() > 1)
                tapsOther = true;
            continue;
        }
        selected = step.row;
        if (step.op == Op::Chain) break;
    }
    // A grab is refused when the same touch would also tap another open item.
    return tapping ? tapsRow : selected == row && !tapsOther;
}

std::optional<eng::Vec2> grabPoint(const LevelScreen& s, int row, bool tapping, Dice& dice) {
    const eng::Node* node = s.node(row);
    if (!node) return std::nullopt;
    const eng::Rect box = node->boundingBox();
    for (int i = 0; i < kPointsTried; ++i) {
        // The centre is tried first; random points follow for a node that is partly covered,
        // outside the window or under a button.
        const eng::Vec2 p = i == 0
                                ? box.centre()
                                : eng::Vec2{dice.between(box.minX(), box.maxX()), dice.between(box.minY(), box.maxY())};
        if (inWindow(s, p) && !inHudButton(s, p) && takes(s, p, row, tapping)) return p;
    }
    return std::nullopt;
}

std::vector<OpenTask> openTasks(const LevelScreen& s) {
    const level::LevelDefinition& d = s.definition();
    std::vector<OpenTask> open;
    for (const level::DragItem& item : d.dragItems) {
        const eng::Node* node = s.node(item.row);
        const eng::Node* target = s.node(item.target);
        // An item at opacity 1 or less counts as done. The goal is the target's position now and
        // is not updated if the target moves.
        if (node && target && node->opacity() > 1) open.push_back({TaskKind::Drag, item.row, target->position()});
    }
    for (const level::TapItem& item : d.tapItems) {
        const eng::Node* node = s.node(item.row);
        if (node && node->opacity() > 1) open.push_back({TaskKind::Tap, item.row});
    }
    for (int patch : d.brush.patches) {
        const eng::Node* node = s.node(patch);
        if (node && node->position() != app::kOffScreenPoint) open.push_back({TaskKind::Patch, patch});
    }
    return open;
}

Input touch(InputKind kind, eng::Vec2 at) { return {kind, {{0, at}}, 1, 0, 0}; }

Gesture carry(eng::Vec2 from, eng::Vec2 to, Dice& dice) {
    Gesture g{touch(InputKind::Down, from)};
    const int steps = dice.between(3, 10);
    // Starting at 1 avoids repeating the touch-down point, and k reaches 1 on the last step: 4
    // steps land at 0.25, 0.5, 0.75 and 1 of the way, so the finger has arrived before it lifts.
    for (int i = 1; i <= steps; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        g.push_back(touch(InputKind::Move, from + (to - from) * k));
    }
    g.push_back(touch(InputKind::Up, to));
    return g;
}

std::optional<Gesture> rub(const LevelScreen& s, int patch, Dice& dice) {
    const level::LevelDefinition& d = s.definition();
    // The contact marker lies D x height / 1024 points from the finger.
    const float offset = s.windowSize().height / 1024 * d.values.contactOffsetD;
    // With a height of 768 and a D of 100 the offset is 75, so the finger's y is 75 less than the
    // patch's.
    const eng::Vec2 finger = s.node(patch)->position() - eng::Vec2{0, offset};
    if (!inWindow(s, finger)) return std::nullopt;
    auto grab = grabPoint(s, d.brush.row, false, dice);
    if (!grab) return std::nullopt;
    Gesture g = carry(*grab, finger, dice);
    // Drops the lift that carry ends with, so the brush stays held while it rubs.
    g.pop_back();
    const int steps = kRubStepsToScore + dice.between(0, 4);
    for (int i = 0; i < steps; ++i) {
        g.push_back(touch(InputKind::Move, finger + eng::Vec2{dice.between(-1.5f, 1.5f), dice.between(-1.5f, 1.5f)}));
    }
    g.push_back(touch(InputKind::Up, finger));
    return g;
}

std::optional<Gesture> attempt(const LevelScreen& s, const OpenTask& task, Dice& dice) {
    switch (task.kind) {
        case TaskKind::Tap: {
            auto at = grabPoint(s, task.row, true, dice);
            if (!at) return std::nullopt;
            return Gesture{touch(InputKind::Down, *at), touch(InputKind::Up, *at)};
        }
        case TaskKind::Drag: {
            auto at = grabPoint(s, task.row, false, dice);
            if (!at) return std::nullopt;
            return carry(*at, task.goal, dice);
        }
        case TaskKind::Patch:
            return rub(s, task.row, dice);
    }
    return std::nullopt;
}

}  // namespace

int openTaskCount(const LevelScreen& level) { return static_cast<int>(openTasks(level).size()); }

std::optional<Gesture> taskGesture(const LevelScreen& level, Dice& dice) {
    const std::vector<OpenTask> open = openTasks(level);
    // A draw can repeat a task, and a task without a usable grab point just uses up a draw. After
    // six failures there is no gesture, even though tasks are open.
    for (int i = 0; i < kTasksTried && !open.empty(); ++i) {
        if (auto gesture = attempt(level, dice.pick(open), dice)) return gesture;
    }
    return std::nullopt;
}

}  // namespace host::monkey
