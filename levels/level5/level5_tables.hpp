#pragma once
// The office's layout tables, shared by its task tables and its definition.

#include <span>

#include "level/level_data.hpp"

namespace level5 {

// Rows 1 to 43: the room and its objects, built before the heads-up display.
std::span<const level::LayoutRow> firstRun();
// Rows 44 to 66: the contact marker, the target markers, the placed copies and
// the found markers, built after the heads-up display's pictures.
std::span<const level::LayoutRow> secondRun();

}  // namespace level5
