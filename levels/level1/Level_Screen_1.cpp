/*
 * Runs the common level screen on the child's room's tables.
 */
#include "levels/level1/Level_Screen_1.hpp"

#include "levels/level1/level1_data.hpp"

Level_Screen_1::Level_Screen_1() : LevelScreen(level1::definition()) {}

// Each call builds a fresh screen; none is kept here.
std::unique_ptr<eng::Scene> Level_Screen_1::scene() { return app::sceneOf("Level_Screen_1", create()); }

std::unique_ptr<Level_Screen_1> Level_Screen_1::create() { return app::createScreen<Level_Screen_1>(); }
