#include "levels/level3/level3.hpp"

namespace level3 {
namespace {

using level::AfterClean;
using level::NextTransition;

// clang-format off
// The values in which Level 3 differs from the other levels, as the framework uses them.
constexpr level::LevelValues kValues{
    .number =                  3,
    .className =               "Level_Screen_3",
    .hintPicture =             "level 03 hint.png",
    .nextLevel =               4,
    .nextTransition =          NextTransition::Fade,
    .nextTransitionSeconds =   1.0f,
    .completionMenuZ =         200,
    .scoreToyZ =               std::nullopt,  // the default z
    .contactOffsetD =          -125.f,
    .cleanParticle =           "Brush Clean.plist",
    .afterClean =              AfterClean::EndMove,
};
// clang-format on

}  // namespace

const level::LevelValues& values() { return kValues; }

}  // namespace level3
