#pragma once
// Plays a level's tasks through the real touch path, the way a child would:
// picks each object up at a point that selects it and nothing else, carries
// it to its target, taps what is out of place and rubs the dirt away.

#include <optional>
#include <vector>

#include "aiming/aim.hpp"
#include "game_session.hpp"
#include "level/LevelScreen.hpp"

namespace bench {

struct Task {
    enum class Kind { Drag, Tap, Rub };
    Kind kind;
    int row;  // the drag item, the tap item or the dust patch
};

// Every task of the level: drag items, then tap items, then the dust patches.
std::vector<Task> tasksOf(const level::LevelDefinition& definition);

// The level's grab point for `row` (aiming::grabPoint) among the points the
// hand can touch: those a script can write.
std::optional<eng::Vec2> pickPoint(const level::LevelScreen& screen, int row);

// Does one task and waits for the level to settle. False when no point picks
// the object up or the score did not rise by one task.
bool playTask(level::LevelScreen& screen, Hand& hand, const Task& task);

// The task's own moves, without the touch-up: the finger stays down where
// `finger` says (unset when it never went down). False as for playTask.
bool doTaskKeepingFingerDown(level::LevelScreen& screen, Hand& hand, const Task& task,
                             std::optional<eng::Vec2>& finger);

}  // namespace bench
