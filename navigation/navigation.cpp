#include "navigation/navigation.hpp"

#include <utility>

namespace navigation {
namespace {

// The table of screens: set once at the application's launch and only read
// after, on the thread that drives the game.
Screens& installed() {
    static Screens screens;
    return screens;
}

std::unique_ptr<eng::Scene> made(const SceneMaker& maker) { return maker ? maker() : nullptr; }

}  // namespace

void install(Screens screens) { installed() = std::move(screens); }

std::unique_ptr<eng::Scene> mainMenuScene() { return made(installed().mainMenu); }

std::unique_ptr<eng::Scene> levelSelectionScene() { return made(installed().levelSelection); }

std::unique_ptr<eng::Scene> levelScene(int number) {
    const Screens& s = installed();
    if (!s.level || number < 1 || number > s.levelCount) return nullptr;
    return s.level(number);
}

}  // namespace navigation
