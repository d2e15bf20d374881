/*
 * Gives navigation one function per kind of screen plus the level count; a scene is built only
 * when one of these is called.
 */
#include "app/screens.hpp"

#include "levels/level_tables.hpp"
#include "menus/HelloWorld.hpp"
#include "menus/Select_Levels.hpp"
#include "navigation/navigation.hpp"

namespace app {

void installScreens() {
    navigation::install({
        .mainMenu = &HelloWorld::scene,
        .levelSelection = &Select_Levels::scene,
        .level = [](int number) { return levels::levelRow(number).scene(); },
        .levelCount = levels::kLevelCount,
    });
}

}  // namespace app
