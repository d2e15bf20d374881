/*
 * Turns one unfinished task of a level into a run of single-finger touches that should complete
 * it. The open tasks are read afresh from the level's definition and its nodes on each call, then
 * a few are tried at random until one yields a gesture. Every starting point is first tested
 * against the level, so that the finger takes the wanted object and not one lying over it.
 */
#include "monkey/tasks.hpp"

#include <vector>

#include "shell/Screen.hpp"
#include "level/LevelScreen.hpp"
#include "aiming/aim.hpp"

namespace host::monkey {
namespace {

using level::LevelScreen;

// The centre and up to 15 random points.
constexpr int kPointsTried = 16;
// Picks are independent, so the same task may come up more than once among the six.
constexpr int kTasksTried = 6;
// A fully opaque patch takes 51 rub steps to clear and one more to score.
constexpr int kRubStepsToScore = 52;

enum class TaskKind { Drag, Tap, Patch };

// Only a drag uses the goal; taps and patches leave it at its default.
struct OpenTask {
    TaskKind kind;
    int row;           // the item, or the patch
    eng::Vec2 goal{};  // where a drag item goes
};

// The box's centre, then random points of it, until one that the level says
// takes the row and nothing else.
std::optional<eng::Vec2> grabPoint(const LevelScreen& s, int row, Dice& dice) {
    const eng::Node* node = s.node(row);
    if (!node) return std::nullopt;
    const eng::Rect box = node->boundingBox();
    for (int i = 0; i < kPointsTried; ++i) {
        // The centre costs no dice. The braces make x be drawn before y on every compiler, which a
        // replay depends on.
        const eng::Vec2 p = i == 0
                                ? box.centre()
                                : eng::Vec2{dice.between(box.minX(), box.maxX()), dice.between(box.minY(), box.maxY())};
        if (aiming::takesOnly(s, p, row)) return p;
    }
    return std::nullopt;
}

// Uses the same test of done as the watch: an item is open while its opacity is above 1, a patch
// until it sits at the off-screen point. Rows without a node are passed over.
std::vector<OpenTask> openTasks(const LevelScreen& s) {
    const level::LevelDefinition& d = s.definition();
    std::vector<OpenTask> open;
    for (const level::DragItem& item : d.dragItems) {
        const eng::Node* node = s.node(item.row);
        const eng::Node* target = s.node(item.target);
        if (node && target && node->opacity() > 1) open.push_back({TaskKind::Drag, item.row, target->position()});
    }
    for (const level::TapItem& item : d.tapItems) {
        const eng::Node* node = s.node(item.row);
        if (node && node->opacity() > 1) open.push_back({TaskKind::Tap, item.row});
    }
    for (int patch : d.brush.patches) {
        const eng::Node* node = s.node(patch);
        if (node && node->position() != shell::kOffScreenPoint) open.push_back({TaskKind::Patch, patch});
    }
    return open;
}

Input touch(InputKind kind, eng::Vec2 at) { return {kind, {{0, at}}, 1, 0, 0}; }

// With 4 steps the moves land at 0.25, 0.5, 0.75 and 1 of the way, so the last one is on the goal
// before the finger lifts: 6 inputs in all.
Gesture carry(eng::Vec2 from, eng::Vec2 to, Dice& dice) {
    Gesture g{touch(InputKind::Down, from)};
    const int steps = dice.between(3, 10);
    for (int i = 1; i <= steps; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        g.push_back(touch(InputKind::Move, from + (to - from) * k));
    }
    g.push_back(touch(InputKind::Up, to));
    return g;
}

std::optional<Gesture> rub(const LevelScreen& s, int patch, Dice& dice) {
    const eng::Vec2 finger = aiming::rubFinger(s, patch);
    if (!aiming::onWindow(s, finger)) return std::nullopt;
    auto grab = grabPoint(s, s.definition().brush.row, dice);
    if (!grab) return std::nullopt;
    Gesture g = carry(*grab, finger, dice);
    // Takes off the final Up, so the brush stays held while it rubs.
    g.pop_back();
    // Gives 52 to 56 rubbing moves, each followed by one frame and each within 1.5 of the finger's
    // point on either axis.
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
            auto at = grabPoint(s, task.row, dice);
            if (!at) return std::nullopt;
            return Gesture{touch(InputKind::Down, *at), touch(InputKind::Up, *at)};
        }
        case TaskKind::Drag: {
            auto at = grabPoint(s, task.row, dice);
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
    // The test for an empty list must come before the pick, which would index into an empty
    // vector.
    for (int i = 0; i < kTasksTried && !open.empty(); ++i) {
        if (auto gesture = attempt(level, dice.pick(open), dice)) return gesture;
    }
    return std::nullopt;
}

}  // namespace host::monkey
