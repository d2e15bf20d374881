#pragma once
// Level 3 as the rest of the game sees it: its values, its layout table, its
// definition, and the screen class that plays it.

#include "level/level_data.hpp"
#include "level/level_screen_of.hpp"

namespace level3 {
const level::LevelValues& values();
level::Layout layout();
const level::LevelDefinition& definition();
}  // namespace level3

class Level_Screen_3 final : public level::LevelScreenOf<Level_Screen_3, level3::definition> {};
