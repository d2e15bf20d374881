#pragma once
// The levels as data. Each level's folder holds its values and its two tables:
// levelN_values.cpp the values in which the level differs from the others,
// levelN_layout.cpp its layout table (both runs, in build order) and
// levelN_tasks.cpp its definition (its values, its layout, its drag and tap
// items, its brush and the order of the touch handlers' tests). The rows
// either table and the level's tests name are in levelN_rows.hpp.
//
// Every other part of the game, its tests and its benchmarks find the levels
// through kLevels alone: a new level is its folder, its line of declarations
// below, its row in kLevels, its screen class in levels/level_screens.hpp
// and its line in levels/CMakeLists.txt.

#include <array>

#include "level/level_data.hpp"

// clang-format off
namespace level1 { const level::LevelValues& values(); level::Layout layout(); const level::LevelDefinition& definition(); }
namespace level2 { const level::LevelValues& values(); level::Layout layout(); const level::LevelDefinition& definition(); }
namespace level3 { const level::LevelValues& values(); level::Layout layout(); const level::LevelDefinition& definition(); }
namespace level4 { const level::LevelValues& values(); level::Layout layout(); const level::LevelDefinition& definition(); }
namespace level5 { const level::LevelValues& values(); level::Layout layout(); const level::LevelDefinition& definition(); }
// clang-format on

namespace levels {

// Every level of the game, in play order: level N is the Nth row.
inline constexpr std::array kLevels{
    &level1::definition,
    &level2::definition,
    &level3::definition,
    &level4::definition,
    &level5::definition,
};

inline constexpr int kLevelCount = static_cast<int>(kLevels.size());

// The definition of level `number`, 1 to kLevelCount.
const level::LevelDefinition& definitionOf(int number);

}  // namespace levels
