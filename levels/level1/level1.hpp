#pragma once
// Level 1 as the rest of the game sees it: its values, its layout table, its
// definition, and the screen class that plays it.

#include "level/level_data.hpp"
#include "level/level_screen_of.hpp"

namespace level1 {
const level::LevelValues& values();
level::Layout layout();
const level::LevelDefinition& definition();
}  // namespace level1

class Level_Screen_1 final : public level::LevelScreenOf<Level_Screen_1, level1::definition> {};
