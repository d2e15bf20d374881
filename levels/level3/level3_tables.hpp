#pragma once
// The layout tables of Level 3, shared between its layout and task sources.

#include <span>

#include "level/level_data.hpp"

namespace level3 {

// Rows 1-33: the room and its objects, built before the heads-up display.
std::span<const level::LayoutRow> firstRun();
// Rows 34-48: markers, placed copies and found markers, built after it.
std::span<const level::LayoutRow> secondRun();

}  // namespace level3
