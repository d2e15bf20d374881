#pragma once
// Level 1: the level screen with this room's tables.

#include <memory>

#include "level/LevelScreen.hpp"

class Level_Screen_1 : public level::LevelScreen {
public:
    Level_Screen_1();

    static std::unique_ptr<eng::Scene> scene();
    static std::unique_ptr<Level_Screen_1> create();
};
