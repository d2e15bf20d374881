#include "level_player.hpp"

#include <algorithm>
#include <cmath>

namespace bench {
namespace {

using level::Op;

constexpr int kCarrySteps = 12;
constexpr int kMostRubs = 160;  // a patch takes 52 rubs; this leaves room for a slow start
constexpr double kSettleSeconds = 0.5;  // an object released glides home in 0.5 s
constexpr float kPickGrid = 24;

bool onHudButton(const level::LevelScreen& s, eng::Vec2 p) {
    const level::Hud& hud = s.hud();
    for (const eng::Node* button : {static_cast<const eng::Node*>(hud.soundButton),
                                    static_cast<const eng::Node*>(hud.hintButton),
                                    static_cast<const eng::Node*>(hud.pauseButton)}) {
        if (button && button->boundingBox().contains(p)) return true;
    }
    return false;
}

// What the level's touch-down order would do at p: the row left selected,
// and whether a tap item still to be done would be tapped (and whether it is `row`).
struct DownOutcome {
    int selected = 0;
    bool tapsOther = false;
    bool tapsRow = false;
};

DownOutcome foreseeDown(const level::LevelScreen& s, eng::Vec2 p, int row) {
    DownOutcome out;
    for (const level::Step& step : s.definition().order.down) {
        if (!s.node(step.row)->boundingBox().contains(p)) continue;
        if (step.op == Op::Tap) {
            if (step.row == row) out.tapsRow = true;
            else if (s.node(step.row)->opacity() > 1) out.tapsOther = true;
            continue;
        }
        out.selected = step.row;
        if (step.op == Op::Chain) break;
    }
    return out;
}

bool isTapItem(const level::LevelScreen& s, int row) {
    const auto& taps = s.definition().tapItems;
    return std::any_of(taps.begin(), taps.end(), [row](const level::TapItem& t) { return t.row == row; });
}

const level::DragItem* dragItemOf(const level::LevelScreen& s, int row) {
    for (const level::DragItem& d : s.definition().dragItems)
        if (d.row == row) return &d;
    return nullptr;
}

void carry(Hand& hand, eng::Vec2 from, eng::Vec2 to) {
    for (int i = 1; i <= kCarrySteps; ++i) {
        const float k = static_cast<float>(i) / kCarrySteps;
        hand.move(from + (to - from) * k);
    }
}

bool drag(level::LevelScreen& s, Hand& hand, const level::DragItem& item, std::optional<eng::Vec2>& finger) {
    const auto from = pickPoint(s, item.row);
    if (!from) return false;
    const int before = s.score();
    hand.down(*from);
    const eng::Vec2 to = scriptPoint(s.node(item.target)->position());
    carry(hand, *from, to);
    finger = to;
    return s.score() == before + level::kPointsPerTask;
}

bool tap(level::LevelScreen& s, Hand& hand, int row, std::optional<eng::Vec2>& finger) {
    const auto at = pickPoint(s, row);
    if (!at) return false;
    const int before = s.score();
    hand.down(*at);
    finger = at;
    return s.score() == before + level::kPointsPerTask;
}

bool rub(level::LevelScreen& s, Hand& hand, int patchRow, std::optional<eng::Vec2>& finger) {
    const auto from = pickPoint(s, s.definition().brush.row);
    if (!from) return false;
    const int before = s.score();
    hand.down(*from);
    const eng::Vec2 onPatch = scriptPoint(rubFinger(s, patchRow));
    carry(hand, *from, onPatch);
    finger = onPatch;
    // Small strokes to and fro over the patch until it is gone.
    for (int i = 0; i < kMostRubs && s.score() == before; ++i) {
        finger = onPatch + eng::Vec2{i % 2 == 0 ? 1.0f : 0.0f, 0};
        hand.move(*finger);
    }
    return s.score() == before + level::kPointsPerTask;
}

}  // namespace

std::vector<Task> tasksOf(const level::LevelDefinition& d) {
    std::vector<Task> tasks;
    for (const auto& item : d.dragItems) tasks.push_back({Task::Kind::Drag, item.row});
    for (const auto& item : d.tapItems) tasks.push_back({Task::Kind::Tap, item.row});
    for (int patch : d.brush.patches) tasks.push_back({Task::Kind::Rub, patch});
    return tasks;
}

std::optional<eng::Vec2> pickPoint(const level::LevelScreen& s, int row) {
    const eng::Rect box = s.node(row)->boundingBox();
    const bool tapping = isTapItem(s, row);
    std::vector<eng::Vec2> points;
    for (float i = 0; i <= kPickGrid; ++i)
        for (float j = 0; j <= kPickGrid; ++j)
            points.push_back(scriptPoint({box.x + box.width * i / kPickGrid, box.y + box.height * j / kPickGrid}));
    // Nearest the centre first: the point a child would touch.
    const eng::Vec2 c = box.centre();
    auto distance = [c](eng::Vec2 p) { return std::hypot(p.x - c.x, p.y - c.y); };
    std::stable_sort(points.begin(), points.end(), [&](eng::Vec2 a, eng::Vec2 b) { return distance(a) < distance(b); });
    const eng::Size window = s.windowSize();
    for (eng::Vec2 p : points) {
        if (p.x < 0 || p.y < 0 || p.x > window.width || p.y > window.height || onHudButton(s, p)) continue;
        const DownOutcome out = foreseeDown(s, p, row);
        if (out.tapsOther) continue;
        if (tapping ? out.tapsRow : out.selected == row) return p;
    }
    return std::nullopt;
}

eng::Vec2 rubFinger(const level::LevelScreen& s, int patchRow) {
    const eng::Vec2 patch = s.node(patchRow)->position();
    const float offset = s.windowSize().height / 1024 * s.definition().values.contactOffsetD;
    return {patch.x, patch.y - offset};
}

bool doTaskKeepingFingerDown(level::LevelScreen& s, Hand& hand, const Task& task, std::optional<eng::Vec2>& finger) {
    switch (task.kind) {
        case Task::Kind::Drag: {
            const level::DragItem* item = dragItemOf(s, task.row);
            return item && drag(s, hand, *item, finger);
        }
        case Task::Kind::Tap: return tap(s, hand, task.row, finger);
        case Task::Kind::Rub: return rub(s, hand, task.row, finger);
    }
    return false;
}

bool playTask(level::LevelScreen& s, Hand& hand, const Task& task) {
    std::optional<eng::Vec2> finger;
    const bool done = doTaskKeepingFingerDown(s, hand, task, finger);
    if (finger) hand.up(*finger);
    hand.wait(kSettleSeconds);
    return done;
}

}  // namespace bench
