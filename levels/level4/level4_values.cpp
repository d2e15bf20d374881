#include "levels/level4/level4.hpp"

namespace level4 {
namespace {

using level::AfterClean;
using level::NextTransition;

// clang-format off
// The values in which the yard differs from the other levels, as the framework uses them.
constexpr level::LevelValues kValues{
    .number =                  4,
    .className =               "Level_Screen_4",
    .hintPicture =             "level 04 hint.png",
    .nextLevel =               5,
    .nextTransition =          NextTransition::SlideInFromRight,
    .nextTransitionSeconds =   0.5f,
    .completionMenuZ =         200,
    .scoreToyZ =               std::nullopt,  // the default z
    .contactOffsetD =          -50.f,
    .cleanParticle =           "Brush Clean.plist",
    .afterClean =              AfterClean::RecycleThenEndMove,
};
// clang-format on

}  // namespace

const level::LevelValues& values() { return kValues; }

}  // namespace level4
