#include "levels/level_screens.hpp"

#include "app/navigation.hpp"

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
