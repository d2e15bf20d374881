#pragma once
// The frame clock: counts the frames run and the seconds they cover, and
// keeps a stop of the frame loop from showing up as one long step.

#include <cstdint>

namespace eng {

class FrameClock {
public:
    // While stopped no frame runs. Time spent stopped never counts: the first
    // step after a start is no longer than the last step before the stop.
    void stop() { running_ = false; }
    void start();
    bool running() const { return running_; }

    // Counts one frame asked to cover dt seconds (a negative dt counts as 0)
    // and returns the step it runs with.
    double tick(double dt);

    double time() const { return time_; }             // seconds of frames so far
    std::uint64_t frames() const { return frames_; }  // frames so far

    void reset() { *this = FrameClock{}; }

private:
    bool running_ = true;
    bool freshStart_ = false;       // the next frame is the first after a start
    double lastStep_ = 1.0 / 60.0;  // the step of the last frame run
    double time_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace eng
