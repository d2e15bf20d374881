#pragma once
// A game process driven through the shell and the two menus. Besides the
// records of GameFixture it keeps one timeline of everything the game says
// (log lines, audio calls, host commands, scene changes), so that a test can
// check the order of things across kinds, and it measures delays in frames.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "menus/HelloWorld.hpp"
#include "menus/Select_Levels.hpp"
#include "support/game_fixture.hpp"

namespace menutest {

struct Window {
    int width;
    int height;
};

// The windows the menus are checked on: the design size, twice that, and one
// whose two scale factors differ (1.25 across, 0.9375 up).
inline constexpr Window kWindows[] = {{1024, 768}, {2048, 1536}, {1280, 720}};

std::string windowName(const ::testing::TestParamInfo<Window>& info);
void PrintTo(const Window& w, std::ostream* out);

// A printf-style line, as the game writes its log.
std::string formatted(const char* format, double value);

inline constexpr int kFramesPerSecond = 60;
inline int framesFor(double seconds) { return static_cast<int>(seconds * kFramesPerSecond + 0.5); }
// A scene asked for while a frame runs takes over at the start of the next
// frame, so a scene change shows one frame after the callback that asked.
inline constexpr int kSceneTakesOver = 1;

class MenuFixture : public GameFixture {
protected:
    void SetUp() override;

    // Starts the game as the host does; the scene changes go into the timeline too.
    void launch(Window w = {1024, 768});
    // Launches, lets the entrance moves end, presses Play and lets the slide end.
    void openLevelSelection(Window w = {1024, 768});

    float sx() const { return window_.width * (1.0f / 1024); }
    float sy() const { return window_.height / 768; }
    eng::Vec2 design(float x, float y) const { return {sx() * x, sy() * y}; }
    eng::Vec2 windowCentre() const { return {window_.width * 0.5f, window_.height * 0.5f}; }

    // The running screen; throws (failing the test) when another one runs.
    HelloWorld& mainMenu() const;
    Select_Levels& levelSelection() const;
    // The running screen's nodes in drawing order.
    std::vector<const eng::Node*> layerChildren() const;

    // A touch-down handed over between frames, with no frame after it.
    void downNow(eng::Vec2 p);

    // Runs frames one at a time until `done` holds; the frames run, or -1
    // when it still does not hold after `limit` frames.
    int framesUntil(const std::function<bool()>& done, int limit = 600);
    // Frames from a touch-down (its own frame counted) until `done` holds.
    int pressAndCount(eng::Vec2 p, const std::function<bool()>& done);
    // Frames the running transition lasts, counting the frame that started it.
    int transitionFrames();

    // Shared animations, checked as they run. Each starts right after the
    // touch-down that set it off (whose frame has run) and runs frames.
    // The press squash, through the first `steps` of its six 0.1 s steps.
    void expectSquash(const eng::Node& node, int steps = 6);
    // The press pulse: 1.2 times the mean scale at 0.2 s, the mean at 0.4 s.
    void expectPressPulse(const eng::Node& node);
    // The title pulse on nodes whose pulse has run `alreadyRun` frames:
    // absolute 1.1 at 1.05 s, 1.0 at 2.12 s, 1.1 at 3.17 s, always uniform
    // and never outside [1.0, 1.1] once first at 1.1.
    void expectTitlePulse(const std::vector<const eng::Node*>& titles, int alreadyRun = 0);

    // The timeline since the last clearRecords(): "log ...", "audio ...",
    // "host ...", "scene ..."; asset warnings are the engine's and left out.
    std::vector<std::string> timeline_;
    void clearRecords();
};

// The nodes' positions and scales, near enough for float arithmetic.
void expectAt(const eng::Node& node, eng::Vec2 at);
void expectScale(const eng::Node& node, float scaleX, float scaleY);

}  // namespace menutest
