#pragma once
// The ways from one screen of the game to another. A screen opens another
// through these alone, so no screen includes another's header: this header
// needs only the engine, and its one source file (navigation.cpp) is the
// only place that knows every screen class. The shell, the menus and the
// level framework include nothing from the layers above them.

#include <memory>

#include "engine/nodes.hpp"

namespace navigation {

// A new scene of the main menu, the first screen of every run.
std::unique_ptr<eng::Scene> mainMenuScene();
// A new scene of the level selection.
std::unique_ptr<eng::Scene> levelSelectionScene();
// A new scene of level `number` (1 to 5); nothing for any other number.
std::unique_ptr<eng::Scene> levelScene(int number);

}  // namespace navigation
