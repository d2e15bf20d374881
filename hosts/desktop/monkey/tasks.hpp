#pragma once
// The monkey's purposeful moves on a level: one open task done the way a
// child does it, so that runs reach the end of levels and their popups.

#include <optional>

#include "monkey/input.hpp"
#include "monkey/random.hpp"

namespace level {
class LevelScreen;
}

namespace host::monkey {

// A gesture that does one open task of the level, picked at random: a drag
// item carried onto its target marker, a tap item touched, or a dust patch
// rubbed with the brush until it scores. Nothing when no open task can be
// reached (every point of it is covered by something a touch would take instead).
std::optional<Gesture> taskGesture(const level::LevelScreen& level, Dice& dice);

// How many tasks of the level are still open.
int openTaskCount(const level::LevelScreen& level);

}  // namespace host::monkey
