#include "level/level_values.hpp"

#include <array>
#include <cassert>

namespace level {
namespace {

// clang-format off
constexpr std::array<LevelValues, 5> kLevels{{
    // no, class,            full, hint picture,         next, transition to next,              s,    menu z, isScoreToy z, D,      cleaning particle,                   after a cleaned patch
    {1, "Level_Screen_1",    360, "level 01 hint.png",   2,    NextTransition::SlideInFromRight, 0.5f, 205,    500,          -125.f, "Brush Clean.plist",                 AfterClean::EndMove},
    {2, "Level_Screen_2",    310, "level 02 hint.png",   3,    NextTransition::SlideInFromRight, 0.5f, 200,    std::nullopt, -125.f, "Car_Clean_Shinnig_Particle.plist",  AfterClean::EndMove},
    {3, "Level_Screen_3",    280, "level 03 hint.png",   4,    NextTransition::Fade,             1.0f, 200,    std::nullopt, -125.f, "Brush Clean.plist",                 AfterClean::EndMove},
    {4, "Level_Screen_4",    280, "level 04 hint.png",   5,    NextTransition::SlideInFromRight, 0.5f, 200,    std::nullopt, -50.f,  "Brush Clean.plist",                 AfterClean::RecycleThenEndMove},
    {5, "Level_Screen_5",    290, "level 05 hint.png",   0,    NextTransition::None,             0.0f, 200,    std::nullopt, -125.f, "Brush Clean.plist",                 AfterClean::NextPatch},
}};
// clang-format on

}  // namespace

const LevelValues& levelValues(int number) {
    assert(number >= 1 && number <= static_cast<int>(kLevels.size()));
    return kLevels[static_cast<std::size_t>(number - 1)];
}

}  // namespace level
