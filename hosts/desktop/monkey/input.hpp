#pragma once
// What the monkey hands the game: one input at a time, each followed by a
// number of frames. A gesture is a short run of inputs (a tap is a finger
// going down and coming up); one input is one event of the run.

#include <string>
#include <vector>

#include "engine/geometry.hpp"

namespace host::monkey {

// A finger at a window point (origin at the lower left, as the game measures).
struct Finger {
    int id = 0;
    eng::Vec2 at;
};

enum class InputKind {
    Down,
    Move,
    Up,
    Cancel,  // touches of one or more fingers, in one set
    Back,    // the device's back key
    Background,
    Foreground,  // the application leaves and comes back
    Reinit,      // the host's surface is made again at a size of its own
    Wait,        // nothing but frames
};

struct Input {
    InputKind kind = InputKind::Wait;
    std::vector<Finger> fingers;  // Down, Move, Up, Cancel
    int frames = 1;               // frames run after the input (0: the next input comes in the same gap)
    int width = 0;                // Reinit: the size it passes
    int height = 0;
};

using Gesture = std::vector<Input>;

// "down 0@(512,384)", "wait 90", "reinit 800x600": one line for a report.
std::string describe(const Input& input);

}  // namespace host::monkey
