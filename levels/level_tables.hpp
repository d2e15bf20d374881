#pragma once
// The levels as data. Each level's folder holds its values and its two tables:
// levelN_values.cpp the values in which the level differs from the others,
// levelN_layout.cpp its layout table (both runs, in build order) and
// levelN_tasks.cpp its definition (its values, its layout, its drag and tap
// items, its brush and the order of the touch handlers' tests); levelN.hpp
// declares them and the level's screen class. The rows either table and the
// level's tests name are in levelN_rows.hpp.
//
// Every other part of the game, its tests and its benchmarks find the levels
// through kLevels alone, and the level selection builds its level buttons
// from it: a new level is its folder (levels/CMakeLists.txt takes every
// levelN folder) and its row below, beside its header's include.

#include <array>
#include <memory>

#include "engine/geometry.hpp"
#include "engine/node.hpp"
#include "levels/level1/level1.hpp"
#include "levels/level2/level2.hpp"
#include "levels/level3/level3.hpp"
#include "levels/level4/level4.hpp"
#include "levels/level5/level5.hpp"

namespace levels {

// One level of the game: its definition, its screen's scene, and its button
// on the level selection (a picture at a design position).
struct LevelRow {
    const level::LevelDefinition& (*definition)();
    std::unique_ptr<eng::Scene> (*scene)();
    const char* button;
    eng::Vec2 buttonAt;
};

// Every level of the game, in play order: level N is the Nth row.
// clang-format off
inline constexpr std::array kLevels{
    //        definition,          scene,                   button,        at
    LevelRow{&level1::definition, &Level_Screen_1::scene, "Level_1.png", {210, 395}},
    LevelRow{&level2::definition, &Level_Screen_2::scene, "Level_2.png", {525, 395}},
    LevelRow{&level3::definition, &Level_Screen_3::scene, "Level_3.png", {830, 395}},
    LevelRow{&level4::definition, &Level_Screen_4::scene, "Level_4.png", {353, 155}},
    LevelRow{&level5::definition, &Level_Screen_5::scene, "Level_5.png", {695, 155}},
};
// clang-format on

inline constexpr int kLevelCount = static_cast<int>(kLevels.size());

// The row of level `number`, 1 to kLevelCount.
const LevelRow& levelRow(int number);

// The definition of level `number`, 1 to kLevelCount.
const level::LevelDefinition& definitionOf(int number);

}  // namespace levels
