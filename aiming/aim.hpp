#pragma once
// Where a finger would have to go on a level to take one thing: the tests,
// the benchmarks and the monkey aim their touches with these, reading the
// level's own answer to what a touch-down takes (level/touch_oracle.hpp), so
// all of them agree with the game on what a touch takes. The game itself
// never aims.

#include <functional>
#include <optional>

#include "engine/geometry.hpp"

namespace level {
class LevelScreen;
}

namespace aiming {

// Whether a point lies on the level's window, its edges included.
bool onWindow(const level::LevelScreen& level, eng::Vec2 point);

// Whether a touch-down at the point takes `row` and nothing else: the point
// is on the window and on no heads-up-display button, a tap item there is
// tapped (a drag item or the brush there is left selected), and no other tap
// item still to be done is tapped.
bool takesOnly(const level::LevelScreen& level, eng::Vec2 point, int row);

// Turns a point into the one a caller would really touch (one that touches
// only rounded points, say).
using Snap = std::function<eng::Vec2(eng::Vec2)>;

// A point of the row's box at which takesOnly holds: the box is tried on a
// grid of 25 x 25 points, nearest its centre first (the point a child would
// touch), each point snapped first when `snap` is given. None when there is
// no such point.
std::optional<eng::Vec2> grabPoint(const level::LevelScreen& level, int row, const Snap& snap = {});

// Where the finger must be for the brush's contact marker to stand on the
// centre of a dust patch.
eng::Vec2 rubFinger(const level::LevelScreen& level, int patchRow);

}  // namespace aiming
