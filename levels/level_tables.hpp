#pragma once
// The five levels as data. Each level's folder holds its two tables:
// levelN_layout.cpp writes its layout table (both runs, in build order) and
// levelN_tasks.cpp its definition (its values, its layout, its drag and tap
// items, its brush and the order of the touch handlers' tests). The rows
// either table and the level's tests name are in levelN_rows.hpp.

#include "level/level_data.hpp"

// clang-format off
namespace level1 { level::Layout layout(); const level::LevelDefinition& definition(); }
namespace level2 { level::Layout layout(); const level::LevelDefinition& definition(); }
namespace level3 { level::Layout layout(); const level::LevelDefinition& definition(); }
namespace level4 { level::Layout layout(); const level::LevelDefinition& definition(); }
namespace level5 { level::Layout layout(); const level::LevelDefinition& definition(); }
// clang-format on
