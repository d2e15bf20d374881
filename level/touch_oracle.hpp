#pragma once
// What a touch on a level would do, read from the level's order of tests and
// its nodes' present boxes, without doing it. The touch handlers act on these
// answers, and the tests, the benchmarks and the monkey aim their fingers by
// them (aiming/aim.hpp), so all of them agree with the game on what a touch
// takes.

#include <vector>

#include "engine/geometry.hpp"

namespace level {

class LevelScreen;

// What a touch-down at a point does, in the order the handler does it.
struct TouchDown {
    // The heads-up display's buttons under the point; each acts on its own.
    bool soundButton = false;
    bool hintButton = false;
    bool pauseButton = false;
    // The tap items under the point, in the order of tests (one already done does nothing).
    std::vector<int> taps;
    // The row left selected; 0 when the selection stays as it is.
    int selected = 0;
};

TouchDown touchDownAt(const LevelScreen& level, eng::Vec2 point);

// Where the brush's contact marker stands from the finger on this window:
// a vertical offset of D x height / 1024 (the divisors are the window's sides
// swapped against the design space).
eng::Vec2 contactOffset(const LevelScreen& level);

}  // namespace level
