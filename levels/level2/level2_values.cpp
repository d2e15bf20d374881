#include "levels/level2/level2.hpp"

namespace level2 {
namespace {

using level::AfterClean;
using level::NextTransition;

// clang-format off
// The values in which the kitchen differs from the other levels, as the framework uses them.
constexpr level::LevelValues kValues{
    .number =                  2,
    .className =               "Level_Screen_2",
    .hintPicture =             "level 02 hint.png",
    .nextLevel =               3,
    .nextTransition =          NextTransition::SlideInFromRight,
    .nextTransitionSeconds =   0.5f,
    .completionMenuZ =         200,
    .scoreToyZ =               std::nullopt,  // the default z
    .contactOffsetD =          -125.f,
    .cleanParticle =           "Car_Clean_Shinnig_Particle.plist",
    .afterClean =              AfterClean::EndMove,
};
// clang-format on

}  // namespace

const level::LevelValues& values() { return kValues; }

}  // namespace level2
