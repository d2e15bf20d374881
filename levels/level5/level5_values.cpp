#include "levels/level5/level5.hpp"

namespace level5 {
namespace {

using level::AfterClean;
using level::NextTransition;

// clang-format off
// The values in which the office differs from the other levels, as the framework uses them.
constexpr level::LevelValues kValues{
    .number =                  5,
    .className =               "Level_Screen_5",
    .hintPicture =             "level 05 hint.png",
    .nextLevel =               0,
    .nextTransition =          NextTransition::None,
    .nextTransitionSeconds =   0.0f,
    .completionMenuZ =         200,
    .scoreToyZ =               std::nullopt,  // the default z
    .contactOffsetD =          -125.f,
    .cleanParticle =           "Brush Clean.plist",
    .afterClean =              AfterClean::NextPatch,
};
// clang-format on

}  // namespace

const level::LevelValues& values() { return kValues; }

}  // namespace level5
