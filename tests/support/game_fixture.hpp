#pragma once
// A fresh game process for each test, driven the way a host drives it: the
// renderer-initialisation entry, then frames of 1/60 s, touches at window
// points (origin at the lower left) each followed by one frame, and the back
// key. The fixture records the log, the audio calls and the host commands.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "level/LevelScreen.hpp"
#include "aiming/aim.hpp"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game as the host does (the main menu comes up).
    void start(int width = 1024, int height = 768);
    // Starts the game and puts a level on screen at once, without the menus.
    level::LevelScreen& openLevel(int number, int width = 1024, int height = 768);

    void frames(int n = 1);
    void wait(double seconds);  // rounded to whole frames

    // One touch (id 0) at a window point; each is followed by one frame.
    void down(eng::Vec2 p);
    void move(eng::Vec2 p);
    void up(eng::Vec2 p);
    void tap(eng::Vec2 p);
    // Down at `from` and `steps` moves along the line ending at `to`; the finger stays down.
    void carry(eng::Vec2 from, eng::Vec2 to, int steps = 10);
    // A carry, then up at `to`.
    void drag(eng::Vec2 from, eng::Vec2 to, int steps = 10);
    void back();

    std::string sceneName() const;
    // The running scene's screen, if it is of type T.
    template <class T>
    T* screen() const {
        auto* scene = eng::director().runningScene();
        if (!scene || scene->children().empty()) return nullptr;
        return dynamic_cast<T*>(scene->children().front().get());
    }
    level::LevelScreen& level() const;

    bool logged(std::string_view line) const;
    int countLogged(std::string_view line) const;
    // The audio calls since the last clearRecords(), without their times.
    std::vector<eng::AudioCall> audioCalls() const;
    void clearRecords();

    std::vector<std::string> log_;
    std::vector<eng::AudioCall> audio_;
    std::vector<std::string> hostCommands_;
    std::vector<std::string> scenes_;
    eng::Size window_{1024, 768};
};

// Shorthands for audio calls in expectations.
eng::AudioCall musicPlay(const std::string& file);
eng::AudioCall call(eng::AudioOp op, const std::string& file = {});
