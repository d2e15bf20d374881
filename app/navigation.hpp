#pragma once
// The ways from one screen of the game to another. A screen opens another
// through these alone, so no screen includes another's header: each is
// defined beside the screen it makes (the two menus in menus/, the levels in
// levels/), and the shell, the menus and the level framework include nothing
// from the layers above them.

#include <memory>

#include "engine/nodes.hpp"

namespace app {

// A new scene of the main menu, the first screen of every run.
std::unique_ptr<eng::Scene> mainMenuScene();
// A new scene of the level selection.
std::unique_ptr<eng::Scene> levelSelectionScene();
// A new scene of level `number` (1 to 5); nothing for any other number.
std::unique_ptr<eng::Scene> levelScene(int number);

}  // namespace app
