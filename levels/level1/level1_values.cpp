#include "levels/level1/level1.hpp"

namespace level1 {
namespace {

using level::AfterClean;
using level::NextTransition;

// clang-format off
// The values in which the child's room differs from the other levels, as the framework uses them.
constexpr level::LevelValues kValues{
    .number =                  1,
    .className =               "Level_Screen_1",
    .hintPicture =             "level 01 hint.png",
    .nextLevel =               2,
    .nextTransition =          NextTransition::SlideInFromRight,
    .nextTransitionSeconds =   0.5f,
    .completionMenuZ =         205,
    .scoreToyZ =               500,
    .contactOffsetD =          -125.f,
    .cleanParticle =           "Brush Clean.plist",
    .afterClean =              AfterClean::EndMove,
};
// clang-format on

}  // namespace

const level::LevelValues& values() { return kValues; }

}  // namespace level1
