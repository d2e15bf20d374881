/*
 * Runs the common level screen on the kitchen's tables.
 */
#include "levels/level2/Level_Screen_2.hpp"

#include "levels/level2/level2_data.hpp"

// definition() fills its static once, on first use, and later calls return the same one.
Level_Screen_2::Level_Screen_2() : LevelScreen(level2::definition()) {}

std::unique_ptr<eng::Scene> Level_Screen_2::scene() { return app::sceneOf("Level_Screen_2", create()); }

std::unique_ptr<Level_Screen_2> Level_Screen_2::create() { return app::createScreen<Level_Screen_2>(); }
