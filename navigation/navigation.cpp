#include "navigation/navigation.hpp"

#include "levels/level_tables.hpp"
#include "menus/HelloWorld.hpp"
#include "menus/Select_Levels.hpp"

namespace navigation {

std::unique_ptr<eng::Scene> mainMenuScene() { return HelloWorld::scene(); }

std::unique_ptr<eng::Scene> levelSelectionScene() { return Select_Levels::scene(); }

std::unique_ptr<eng::Scene> levelScene(int number) {
    if (number < 1 || number > levels::kLevelCount) return nullptr;
    return levels::levelRow(number).scene();
}

}  // namespace navigation
