#pragma once
// Level 2, the kitchen: its layout and task tables, run by the level framework.

#include "level/level_data.hpp"

namespace level2 {

const level::LevelDefinition& definition();

}  // namespace level2
