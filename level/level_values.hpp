#pragma once
// The values in which the level screens differ, as the framework uses them.
// Each level's row is in its own folder (levels/levelN/levelN_values.cpp).

#include <optional>

namespace level {

enum class NextTransition { None, SlideInFromRight, Fade };

// What follows the cleaning of a dust patch within the same touch-move.
enum class AfterClean {
    EndMove,             // the touch-move ends
    RecycleThenEndMove,  // recycleSound, then the touch-move ends
    NextPatch,           // the rub goes on with the next patch
};

struct LevelValues {
    int number;                     // 1 for the first level
    const char* className;          // "Level_Screen_1", ...
    const char* hintPicture;
    int nextLevel;                  // 0: none
    NextTransition nextTransition;
    float nextTransitionSeconds;
    int completionMenuZ;
    std::optional<int> scoreToyZ;   // z of the isScoreToy pop-up; none: the default z
    float contactOffsetD;           // the contact marker's vertical offset D
    const char* cleanParticle;
    AfterClean afterClean;
};

}  // namespace level
