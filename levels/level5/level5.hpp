#pragma once
// Level 5 as the rest of the game sees it: its values, its layout table, its
// definition, and the screen class that plays it.

#include "level/level_data.hpp"
#include "level/level_screen_of.hpp"

namespace level5 {
const level::LevelValues& values();
level::Layout layout();
const level::LevelDefinition& definition();
}  // namespace level5

class Level_Screen_5 final : public level::LevelScreenOf<Level_Screen_5, level5::definition> {};
