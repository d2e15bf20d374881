#pragma once
// What the monkey sees of the running screen: the boxes of what a touch can
// act on, read from the scene as it is now.

#include <vector>

#include "engine/geometry.hpp"
#include "engine/nodes.hpp"

namespace level {
class LevelScreen;
}

namespace host::monkey {

struct Sight {
    // Buttons of popups and menus that take touches now (in reachable, enabled menus).
    std::vector<eng::Rect> menuButtons;
    // The screen's own buttons: the main menu's, the level selection's and a
    // level's heads-up display buttons.
    std::vector<eng::Rect> screenButtons;
    // Every other picture on screen, the room's objects and markers among them.
    std::vector<eng::Rect> pictures;
    level::LevelScreen* level = nullptr;  // the running screen, when it is a level
    bool touchesOn = false;               // whether the screen's layer takes touches
};

// A node's box in the scene's space (its parents' positions and scales applied).
eng::Rect sceneBox(const eng::Node& node);

// Only the parts of boxes that lie in the window are kept; boxes wholly outside are dropped.
Sight look(const eng::Scene& scene, eng::Size window);

}  // namespace host::monkey
