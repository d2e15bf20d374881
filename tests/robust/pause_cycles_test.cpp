// A child who pauses and resumes a level ten thousand times. Each pause
// builds a new popup and a closed one stays in the scene, scaled to nothing,
// so the scene grows by exactly those nodes and by nothing else: no action,
// schedule or effect piles up.
//
// What does grow is the time of a frame and of a touch: each walks every
// node of the scene, so both grow in step with the nodes (about 10 ms a
// frame after ten thousand cycles, from a few microseconds). The test holds
// them to that straight line, so that any work that grows faster than the
// scene shows. The cycles run the operations the two buttons run: ten
// thousand cycles of real touches, each walking the whole scene, would take
// minutes in a debug build; the touch path is timed once at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>

#include "level/fixture_level.hpp"

namespace {

using namespace fixture;

constexpr int kCycles = 10000;
// A pause popup: its dim layer, frame, title and menu, and the menu's three buttons.
constexpr std::size_t kNodesPerPopup = 7;
// The cost of visiting one node in a frame or a touch, with room for debug,
// sanitizer and busy machines: a release build needs about a tenth of it.
constexpr double kSecondsPerNode = 1e-6;

struct Census {
    std::size_t nodes = 0;
    std::size_t actions = 0;
    std::size_t timed = 0;  // nodes with schedules, actions or a simulation of their own
};

Census census(const eng::Node& root) {
    Census c;
    eng::forEachNode(root, [&c](const eng::Node& n) {
        ++c.nodes;
        c.actions += n.runningActionCount();
        c.timed += n.hasTimedWork();
    });
    return c;
}

class PauseCycles : public FixtureLevel {
protected:
    template <class F>
    static double secondsOf(F&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double secondsPerFrame(int count) {
        return secondsOf([&] { frames(count); }) / count;
    }
    // The pause button and the popup's play button, as a finger presses them, with no frame between.
    void pauseAndResumeByTouch() {
        downOnly(kPauseButton);
        upOnly(kPauseButton);
        const eng::Button* play = buttonsOf(*level().popup().menu).at(1);
        const eng::Vec2 at = play->parent()->toScene(play->position());
        downOnly(at);
        upOnly(at);
    }
};

TEST_F(PauseCycles, TenThousandGrowTheSceneByTheirPopupsAloneAndFramesOnlyInStepWithIt) {
    auto& s = openFixture();
    wait(2);  // the opening actions and effects have settled
    pauseAndResumeByTouch();
    ASSERT_FALSE(eng::director().isPaused());
    const Census before = census(s);
    const double frameBefore = secondsPerFrame(60);

    for (int i = 1; i < kCycles; ++i) {
        s.openPausePopup();
        ASSERT_TRUE(eng::director().isPaused());
        s.clickedResumePopup();
        if (i % 1000 == 0) frames(1);  // now and then a frame between cycles, as a real run has
    }
    const double touchCycle = secondsOf([this] { pauseAndResumeByTouch(); });
    ASSERT_FALSE(eng::director().isPaused());
    frames(60);  // the last button sounds and pulses end

    const Census after = census(s);
    EXPECT_EQ(after.nodes - before.nodes, kCycles * kNodesPerPopup);
    EXPECT_EQ(after.actions, before.actions);
    EXPECT_EQ(after.timed, before.timed);
    EXPECT_TRUE(s.touchEnabled());
    const double frameAfter = secondsPerFrame(60);
    const double budget = kSecondsPerNode * static_cast<double>(after.nodes);
    EXPECT_LT(frameAfter, budget) << "a frame took " << frameAfter * 1000 << " ms with " << after.nodes << " nodes ("
                                  << frameBefore * 1000 << " ms with " << before.nodes << ")";
    EXPECT_LT(touchCycle / 4, budget) << "a touch took " << touchCycle / 4 * 1000 << " ms";

    // The level still plays: the clock runs and a task scores.
    const int elapsed = s.elapsedSeconds();
    wait(1);
    EXPECT_EQ(s.elapsedSeconds(), elapsed + 1);
    tap(kClockOnly);
    EXPECT_EQ(s.score(), 10);
}

}  // namespace
