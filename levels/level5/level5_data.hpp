#pragma once
// Level 5, the office: its layout and task tables, run by the level framework.

#include "level/level_data.hpp"

namespace level5 {

const level::LevelDefinition& definition();

}  // namespace level5
