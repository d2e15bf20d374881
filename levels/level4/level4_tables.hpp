#pragma once
// The layout tables of Level 4, shared between its layout and task sources.

#include <span>

#include "level/level_data.hpp"

namespace level4 {

// Rows 1-36: the yard and its objects, built before the heads-up display.
std::span<const level::LayoutRow> firstRun();
// Rows 37-51: target markers, the contact marker and placed copies, built after it.
std::span<const level::LayoutRow> secondRun();

}  // namespace level4
