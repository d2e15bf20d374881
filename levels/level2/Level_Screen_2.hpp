#pragma once
// Level 2: the level screen with this room's tables.

#include <memory>

#include "level/LevelScreen.hpp"

class Level_Screen_2 : public level::LevelScreen {
public:
    Level_Screen_2();

    static std::unique_ptr<eng::Scene> scene();
    static std::unique_ptr<Level_Screen_2> create();
};
