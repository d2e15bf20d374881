/*
 * Adds up frame times and counts frames, holding back the first step after a start.
 */
#include "engine/frame_clock.hpp"

#include <algorithm>

namespace eng {

void FrameClock::start() {
    if (!running_) freshStart_ = true;
    running_ = true;
}

double FrameClock::tick(double dt) {
    dt = std::max(0.0, dt);
    if (freshStart_) {
        // After a 0.016 s step, a 5 s pause counts as 0.016 s.
        dt = std::min(dt, lastStep_);
        freshStart_ = false;
    }
    lastStep_ = dt;
    ++frames_;
    time_ += dt;
    return dt;
}

}  // namespace eng
