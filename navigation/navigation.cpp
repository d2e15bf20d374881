#include "navigation/navigation.hpp"

#include <utility>

#include "engine/services.hpp"

namespace navigation {
namespace {

// The table of screens, a part of the engine's services: set at the
// application's launch, read after on the thread that drives the game, and
// made anew with the services by a reset (whose next launch sets it again).
Screens& installed() { return eng::services().part<Screens>(); }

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
