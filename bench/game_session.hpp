#pragma once
// A fresh game inside the benchmark process, driven the way the host drives
// it: the renderer-initialisation entry, frames of 1/60 s and touches at
// window points (origin at the lower left), each touch followed by a frame.
// The log goes nowhere, so printing never counts in a figure.

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/geometry.hpp"
#include "engine/input_router.hpp"
#include "level/LevelScreen.hpp"

namespace bench {

inline constexpr int kWidth = 1024;
inline constexpr int kHeight = 768;
inline constexpr double kFrameSeconds = 1.0 / 60;

class GameSession {
public:
    // Resets the process state and points the asset catalogue at `assets`;
    // the game starts on a window of `window` points.
    explicit GameSession(const std::filesystem::path& assets, eng::Size window = {kWidth, kHeight});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The host's first call: the main menu comes up.
    void start();
    // Starts the game and puts a level on screen at once, without the menus.
    level::LevelScreen& openLevel(int number);
    // The level screen on screen now, or null.
    level::LevelScreen* level() const;

    void frames(int n) const;

private:
    eng::Size window_;
};

// Input as the host sends it. Each touch is followed by one frame, as in the
// runner's scripts; with a script stream set, every step is also written as
// a line of the runner's script language, so a walk played here can be
// replayed by the real program.
class Hand {
public:
    void down(eng::Vec2 p);
    void move(eng::Vec2 p);
    void up(eng::Vec2 p);
    void tap(eng::Vec2 p);
    void back();
    void wait(double seconds);

    void writeTo(std::ostream* script) { script_ = script; }
    void note(const std::string& comment);
    // A command only the runner carries out, such as a screenshot; the game sees nothing of it.
    void runnerOnly(const std::string& command);

private:
    void touch(eng::TouchPhase phase, eng::Vec2 p);
    std::ostream* script_ = nullptr;
};

// Points go into scripts with two decimals; the hand rounds them the same
// way before it uses them, so a written walk replays exactly.
eng::Vec2 scriptPoint(eng::Vec2 p);

}  // namespace bench
