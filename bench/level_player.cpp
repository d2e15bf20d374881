/*
 * Turns a level's tasks into hand movements and judges each by the score. playTask runs
 * doTaskKeepingFingerDown, which picks drag, tap or rub; each of these finds a point to grab,
 * presses there, makes its moves and reports success if the score has risen by exactly one task's
 * points. The finger is still down at that moment, and its last point goes back through `finger`
 * so that playTask can lift it there.
 */
#include "level_player.hpp"

#include "aiming/aim.hpp"

namespace bench {
namespace {

constexpr int kCarrySteps = 12;
constexpr int kMostRubs = 160;  // a patch takes 52 rubs; this leaves room for a slow start
constexpr double kSettleSeconds = 0.5;  // an object released glides home in 0.5 s

const level::DragItem* dragItemOf(const level::LevelScreen& s, int row) {
    for (const level::DragItem& d : s.definition().dragItems)
        if (d.row == row) return &d;
    return nullptr;
}

// The press has already happened at `from`, so the steps start at 1, and the last one has k = 1.
// From x = 100 to x = 220 the moves go to 110, 120 and so on up to 220.
void carry(Hand& hand, eng::Vec2 from, eng::Vec2 to) {
    for (int i = 1; i <= kCarrySteps; ++i) {
        const float k = static_cast<float>(i) / kCarrySteps;
        hand.move(from + (to - from) * k);
    }
}

bool drag(level::LevelScreen& s, Hand& hand, const level::DragItem& item, std::optional<eng::Vec2>& finger) {
    const auto from = pickPoint(s, item.row);
    // Leaving before the press keeps `finger` unset, so playTask sends no touch-up.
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
    const eng::Vec2 onPatch = scriptPoint(aiming::rubFinger(s, patchRow));
    carry(hand, *from, onPatch);
    finger = onPatch;
    // Small strokes to and fro over the patch until it is gone.
    for (int i = 0; i < kMostRubs && s.score() == before; ++i) {
        // Even rounds go one point to the right and odd ones back, so each move differs from the
        // one before.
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
    // The row here is the patch's; rub() takes the brush's own row from the definition.
    for (int patch : d.brush.patches) tasks.push_back({Task::Kind::Rub, patch});
    return tasks;
}

std::optional<eng::Vec2> pickPoint(const level::LevelScreen& s, int row) { return aiming::grabPoint(s, row, scriptPoint); }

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
    // `done` is already decided, so points that came with the release or the wait would not count.
    if (finger) hand.up(*finger);
    hand.wait(kSettleSeconds);
    return done;
}

}  // namespace bench
