#pragma once
// The states of a level that the benchmarks measure, reached through the
// real touch path, and what a scene holds.

#include <cstddef>
#include <filesystem>

#include "game_session.hpp"
#include "level_player.hpp"

namespace bench {

// The folder of real pictures the drawing and set-up figures are taken with;
// made on first use. Throws when it cannot be made.
const std::filesystem::path& pictureFolder();

// The level in mid-play: its clock has ticked, its first task has just been
// done, so the task's particle effect runs and its "+10" rises.
level::LevelScreen& enterMidPlay(GameSession& session, Hand& hand, int number);

// Opens the pause popup with the pause button and closes it with its play
// button, `times` times. Returns false when a popup did not open or close.
bool pauseAndResume(level::LevelScreen& screen, Hand& hand, int times);

// Does every task of the level; the finger stays down on the last one, so
// the win that a touch-up would bring never comes. Returns false when a
// task could not be done.
bool scoreEveryTask(level::LevelScreen& screen, Hand& hand);

struct SceneCounts {
    std::size_t nodes = 0;       // every node of the running scene
    std::size_t timedNodes = 0;  // nodes with schedules, actions or an update of their own
    std::size_t drawItems = 0;   // items of the frame the scene makes
};
SceneCounts countScene();

}  // namespace bench
