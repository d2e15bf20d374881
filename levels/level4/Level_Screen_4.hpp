#pragma once
// Level 4: the level screen with this room's tables.

#include <memory>

#include "level/LevelScreen.hpp"

class Level_Screen_4 : public level::LevelScreen {
public:
    Level_Screen_4();

    static std::unique_ptr<eng::Scene> scene();
    static std::unique_ptr<Level_Screen_4> create();
};
