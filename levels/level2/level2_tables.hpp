#pragma once
// The kitchen's layout tables, shared by its task tables and its definition.

#include <span>

#include "level/level_data.hpp"

namespace level2 {

// Rows 1 to 44: the room, its objects and the brush, built before the heads-up display.
std::span<const level::LayoutRow> firstRun();
// Rows 45 to 81: the dustbin and contact markers, the target markers and the
// placed copies, built after the heads-up display's pictures.
std::span<const level::LayoutRow> secondRun();

}  // namespace level2
