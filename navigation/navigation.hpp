#pragma once
// The ways from one screen of the game to another. A screen opens another
// through these alone, so no screen includes another's header and this
// folder needs only the engine: which class makes each screen is a table
// that the application fills once at its launch (app/screens.cpp), the one
// place that knows every screen class.

#include <functional>
#include <memory>

#include "engine/nodes.hpp"

namespace navigation {

using SceneMaker = std::function<std::unique_ptr<eng::Scene>()>;

// Every screen the game opens.
struct Screens {
    SceneMaker mainMenu;
    SceneMaker levelSelection;
    std::function<std::unique_ptr<eng::Scene>(int number)> level;  // level 1 to levelCount
    int levelCount = 0;
};

// The screens from now on, until the game is reset.
void install(Screens screens);

// A new scene of the main menu, the first screen of every run.
std::unique_ptr<eng::Scene> mainMenuScene();
// A new scene of the level selection.
std::unique_ptr<eng::Scene> levelSelectionScene();
// A new scene of level `number` (1 to the level count); nothing for any
// other number. Each is nothing while no screens are installed.
std::unique_ptr<eng::Scene> levelScene(int number);

}  // namespace navigation
