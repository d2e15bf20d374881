#pragma once
// Level 3: the room full of litter, given as data for the level framework.

#include "level/level_data.hpp"

namespace level3 {

const level::LevelDefinition& definition();

}  // namespace level3
