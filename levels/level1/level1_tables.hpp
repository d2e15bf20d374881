#pragma once
// The child's room's layout tables, shared by its task tables and its definition.

#include <span>

#include "level/level_data.hpp"

namespace level1 {

// Rows 1 to 58: the room and its objects, built before the heads-up display.
std::span<const level::LayoutRow> firstRun();
// Rows 59 to 80: the dustbin and contact markers, the target markers, the
// placed copies and the found markers, built after the heads-up display's pictures.
std::span<const level::LayoutRow> secondRun();

}  // namespace level1
