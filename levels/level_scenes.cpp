/*
 * Turns a level number into a new scene by a fixed switch: 1 to 5 each call their own class's
 * factory, and any other number gives a null pointer, which the caller must check.
 */
#include "app/navigation.hpp"
#include "levels/level1/Level_Screen_1.hpp"
#include "levels/level2/Level_Screen_2.hpp"
#include "levels/level3/Level_Screen_3.hpp"
#include "levels/level4/Level_Screen_4.hpp"
#include "levels/level5/Level_Screen_5.hpp"

namespace app {

std::unique_ptr<eng::Scene> levelScene(int number) {
    switch (number) {
        case 1: return Level_Screen_1::scene();
        case 2: return Level_Screen_2::scene();
        case 3: return Level_Screen_3::scene();
        case 4: return Level_Screen_4::scene();
        case 5: return Level_Screen_5::scene();
        default: return nullptr;
    }
}

}  // namespace app
