/*
 * Connects the office tables to LevelScreen; each scene() call makes its own screen and hands
 * sceneOf the owning pointer.
 */
#include "levels/level5/Level_Screen_5.hpp"

#include "levels/level5/level5_data.hpp"

Level_Screen_5::Level_Screen_5() : LevelScreen(level5::definition()) {}

std::unique_ptr<eng::Scene> Level_Screen_5::scene() { return app::sceneOf("Level_Screen_5", create()); }

std::unique_ptr<Level_Screen_5> Level_Screen_5::create() { return app::createScreen<Level_Screen_5>(); }
