// The brush, its contact marker and the dust patches, with each level's
// offset, cleaning particle and what follows a cleaning.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "level/fixture_level.hpp"

namespace {

using namespace fixture;

// Rubs dust patches with the brush and checks fading, cleaning, score and the marker that decides
// which patches are reached. A rub begins with a touch down on the brush at its home; each move
// after that takes 5 from the opacity of the patches under the marker, and the move that finds a
// patch at 0 cleans it. fingerFor() turns a wanted marker centre into a finger position, since the
// two differ by an offset that depends on the level. SetUp opens the room with the tested level's
// values, so the expectations branch on the level number.
class FrameworkRub : public FixtureLevel, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        FixtureLevel::SetUp();
        openFixture(withFullScore(GetParam(), kFullScore));
    }
    // The per-level values of a cleaning.
    bool goesOnAfterACleaning() const { return GetParam() == 5; }
    bool recyclesAfterACleaning() const { return GetParam() == 4; }
    const char* cleaningParticle() const {
        return GetParam() == 2 ? "Car_Clean_Shinnig_Particle.plist" : "Brush Clean.plist";
    }
    // Moves to the same point still count as rubs, so a patch can be worn down without the finger
    // travelling.
    void rubTimes(eng::Vec2 finger, int times) {
        for (int i = 0; i < times; ++i) move(finger);
    }
};

TEST_P(FrameworkRub, APatchFadesInFiftyOneStepsAndIsCleanedOnTheNextMove) {
    const auto& s = level();
    const eng::Vec2 finger = fingerFor(kContactOnPatch1);
    // Read before the rub, because cleaning sends the patch off screen and the particle is
    // expected where it was.
    const eng::Vec2 patchAt = at(kPatch1);
    down(kBrushHome);
    for (int step = 1; step <= 51; ++step) {
        move(finger);
        // 255 / 5 = 51, so step 1 leaves 250 and step 51 leaves 0. Reaching 0 gives no score yet.
        ASSERT_EQ(s.node(kPatch1)->opacity(), 255 - 5 * step) << "step " << step;
    }
    EXPECT_EQ(s.score(), 0);
    EXPECT_EQ(at(kPatch1), patchAt);
    EXPECT_EQ(s.node(kPatch2)->opacity(), 255);

    // No frame follows this move, so the particle and the pop-up are seen just as the handler made
    // them.
    moveOnly(finger);
    EXPECT_EQ(at(kPatch1), kOffScreen);
    EXPECT_EQ(s.node(kPatch1)->opacity(), 0);
    EXPECT_EQ(s.score(), 10);
    const eng::Node* effect = newest("particle");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(shown(*effect), cleaningParticle());
    EXPECT_EQ(effect->position(), patchAt);
    EXPECT_EQ(effect->zOrder(), 10);
    // The pop-up stands at the finger, not at the patch.
    EXPECT_EQ(s.latestScorePopup()->position(), finger);
    EXPECT_EQ(s.latestScorePopup()->zOrder(), 0);
    EXPECT_EQ(effectsPlayed("Recycle.wav"), recyclesAfterACleaning() ? 1 : 0);

    // A clean patch is out of reach.
    rubTimes(finger, 3);
    EXPECT_EQ(s.score(), 10);
}

// Both patches under the marker fade together; Levels 1 to 4 clean one per move.
TEST_P(FrameworkRub, TwoPatchesUnderTheMarkerAreRubbedTogether) {
    const auto& s = level();
    const eng::Vec2 finger = fingerFor(kContactOnBoth);
    down(kBrushHome);
    // The same 51 moves bring both patches to 0, which shows that a move is not shared out between
    // them.
    rubTimes(finger, 51);
    EXPECT_EQ(s.node(kPatch1)->opacity(), 0);
    EXPECT_EQ(s.node(kPatch2)->opacity(), 0);

    move(finger);
    EXPECT_EQ(at(kPatch1), kOffScreen);
    // Both sides are bools: patch 2 is gone after this move exactly when the level goes on past
    // its first cleaning, as Level 5 does.
    EXPECT_EQ(at(kPatch2) == kOffScreen, goesOnAfterACleaning());
    EXPECT_EQ(s.score(), goesOnAfterACleaning() ? 20 : 10);

    // Cleans the second patch in the other levels. In Level 5 nothing is left to clean, so the
    // score stays at 20.
    move(finger);
    EXPECT_EQ(at(kPatch2), kOffScreen);
    EXPECT_EQ(s.score(), 20);
}

TEST_P(FrameworkRub, APatchAtZeroLeftByTheFingerIsScoredByALaterRub) {
    const auto& s = level();
    const eng::Vec2 finger = fingerFor(kContactOnPatch1);
    const eng::Vec2 patchAt = at(kPatch1);
    down(kBrushHome);
    rubTimes(finger, 51);
    up(finger);
    // Gives the brush time to return home, where the next touch has to find it. The patch keeps
    // its opacity of 0 meanwhile, so one move is enough to clean it.
    wait(0.6);
    EXPECT_EQ(s.node(kPatch1)->opacity(), 0);
    EXPECT_EQ(at(kPatch1), patchAt);
    EXPECT_EQ(s.score(), 0);
    EXPECT_EQ(at(kBrush), kBrushHome);

    down(kBrushHome);
    move(finger);
    EXPECT_EQ(at(kPatch1), kOffScreen);
    EXPECT_EQ(s.score(), 10);
}

INSTANTIATE_TEST_SUITE_P(Levels, FrameworkRub, everyLevel());

struct Window {
    int width;
    int height;
};

class FrameworkContactMarker : public FixtureLevel, public ::testing::WithParamInterface<std::tuple<int, Window>> {};

// The offset is D x height / 1024 points, the two divisors swapped against the design space.
TEST_P(FrameworkContactMarker, FollowsTheFingerAtTheLevelsOffset) {
    const auto [number, window] = GetParam();
    const auto& s = openFixture(withFullScore(number, kFullScore), window.width, window.height);
    const float h = static_cast<float>(window.height);
    // On a height of 768 the offset is -125 x 768 / 1024 = -93.75, or -37.5 for Level 4. On 600
    // the -125 becomes about -73.24.
    const float d = number == 4 ? -50.0f : -125.0f;
    EXPECT_EQ(at(kContact), kOffScreen);
    down(design(kBrushHome.x, kBrushHome.y));
    const eng::Vec2 finger = design(700, 650);
    move(finger);
    EXPECT_EQ(at(kBrush), finger);
    EXPECT_FLOAT_EQ(at(kContact).x, finger.x);
    EXPECT_FLOAT_EQ(at(kContact).y, finger.y + d * h / 1024);
    // Nothing but the brush's rub moves the marker.
    up(finger);
    EXPECT_FLOAT_EQ(s.node(kContact)->position().y, finger.y + d * h / 1024);
}

INSTANTIATE_TEST_SUITE_P(LevelsAndWindows, FrameworkContactMarker,
                         ::testing::Combine(everyLevel(),
                                            ::testing::Values(Window{1024, 768}, Window{2048, 1536}, Window{1024, 600})),
                         [](const auto& info) {
                             // Gives names such as Level4_1024x600.
                             const Window w = std::get<1>(info.param);
                             return "Level" + std::to_string(std::get<0>(info.param)) + "_" + std::to_string(w.width) +
                                    "x" + std::to_string(w.height);
                         });

}  // namespace
