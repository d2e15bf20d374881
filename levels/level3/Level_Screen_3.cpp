/*
 * Builds the litter room's screen by handing its tables to LevelScreen; scene() wraps a fresh
 * screen from create().
 */
#include "levels/level3/Level_Screen_3.hpp"

#include "levels/level3/level3_data.hpp"

Level_Screen_3::Level_Screen_3() : LevelScreen(level3::definition()) {}

std::unique_ptr<eng::Scene> Level_Screen_3::scene() { return app::sceneOf("Level_Screen_3", create()); }

std::unique_ptr<Level_Screen_3> Level_Screen_3::create() { return app::createScreen<Level_Screen_3>(); }
