#pragma once
// Level 4: the yard, given as data for the level framework.

#include "level/level_data.hpp"

namespace level4 {

const level::LevelDefinition& definition();

}  // namespace level4
