#pragma once
// The five level screens: each is the level framework's screen run by its
// level's definition, in a scene named after its class.

#include <array>
#include <memory>

#include "level/LevelScreen.hpp"
#include "levels/level_tables.hpp"

namespace levels {

// What every level screen class is: `Self` the class, `levelDefinition` its level's.
template <class Self, const level::LevelDefinition& (*levelDefinition)()>
class LevelScreenOf : public level::LevelScreen {
public:
    LevelScreenOf() : LevelScreen(levelDefinition()) {}

    static std::unique_ptr<eng::Scene> scene() { return app::sceneOf(levelDefinition().values.className, create()); }
    static std::unique_ptr<Self> create() { return app::createScreen<Self>(); }
};

}  // namespace levels

class Level_Screen_1 final : public levels::LevelScreenOf<Level_Screen_1, level1::definition> {};
class Level_Screen_2 final : public levels::LevelScreenOf<Level_Screen_2, level2::definition> {};
class Level_Screen_3 final : public levels::LevelScreenOf<Level_Screen_3, level3::definition> {};
class Level_Screen_4 final : public levels::LevelScreenOf<Level_Screen_4, level4::definition> {};
class Level_Screen_5 final : public levels::LevelScreenOf<Level_Screen_5, level5::definition> {};

namespace levels {

// Each level's scene factory, in the order of kLevels.
inline constexpr std::array kLevelScenes{
    &Level_Screen_1::scene, &Level_Screen_2::scene, &Level_Screen_3::scene, &Level_Screen_4::scene,
    &Level_Screen_5::scene,
};
static_assert(kLevelScenes.size() == kLevels.size(), "every level has its screen class");

}  // namespace levels
