#pragma once
// Level 4 as the rest of the game sees it: its values, its layout table, its
// definition, and the screen class that plays it.

#include "level/level_data.hpp"
#include "level/level_screen_of.hpp"

namespace level4 {
const level::LevelValues& values();
level::Layout layout();
const level::LevelDefinition& definition();
}  // namespace level4

class Level_Screen_4 final : public level::LevelScreenOf<Level_Screen_4, level4::definition> {};
