#pragma once
// What a touch on a level would do, read from the level's order of tests and
// its nodes' present boxes, without doing it. The touch handlers act on these
// answers, and the tests, the benchmarks and the monkey ask them where to
// put a finger, so all of them agree with the game on what a touch takes.

#include <functional>
#include <optional>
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

// Whether a point lies on the level's window, its edges included.
bool onWindow(const LevelScreen& level, eng::Vec2 point);

// Whether a touch-down at the point takes `row` and nothing else: the point
// is on the window and on no heads-up-display button, a tap item there is
// tapped (a drag item or the brush there is left selected), and no other tap
// item still to be done is tapped.
bool takesOnly(const LevelScreen& level, eng::Vec2 point, int row);

// Turns a point into the one a caller would really touch (one that touches
// only rounded points, say).
using Snap = std::function<eng::Vec2(eng::Vec2)>;

// A point of the row's box at which takesOnly holds: the box is tried on a
// grid of 25 x 25 points, nearest its centre first (the point a child would
// touch), each point snapped first when `snap` is given. None when there is
// no such point.
std::optional<eng::Vec2> grabPoint(const LevelScreen& level, int row, const Snap& snap = {});

// Where the brush's contact marker stands from the finger on this window:
// a vertical offset of D x height / 1024 (the divisors are the window's sides
// swapped against the design space).
eng::Vec2 contactOffset(const LevelScreen& level);

// Where the finger must be for the brush's contact marker to stand on the
// centre of a dust patch.
eng::Vec2 rubFinger(const LevelScreen& level, int patchRow);

}  // namespace level
