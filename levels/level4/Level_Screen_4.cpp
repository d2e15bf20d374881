/*
 * Runs the yard on the shared LevelScreen base, giving it a definition that is built once, on
 * first use.
 */
#include "levels/level4/Level_Screen_4.hpp"

#include "levels/level4/level4_data.hpp"

Level_Screen_4::Level_Screen_4() : LevelScreen(level4::definition()) {}

std::unique_ptr<eng::Scene> Level_Screen_4::scene() { return app::sceneOf("Level_Screen_4", create()); }

std::unique_ptr<Level_Screen_4> Level_Screen_4::create() { return app::createScreen<Level_Screen_4>(); }
