#pragma once
// Level 1, the child's room: its layout and task tables, run by the level framework.

#include "level/level_data.hpp"

namespace level1 {

const level::LevelDefinition& definition();

}  // namespace level1
