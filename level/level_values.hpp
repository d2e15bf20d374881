#pragma once
// The values in which the five level screens differ, as the framework uses them.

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
    int number;                     // 1 to 5
    const char* className;          // "Level_Screen_1", ...
    int fullScore;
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

// The five rows, Level 1 first.
const LevelValues& levelValues(int number);

}  // namespace level
