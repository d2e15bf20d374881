// The clock, the time limit and the score with its pop-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "level/fixture_level.hpp"

namespace {

using namespace fixture;

// Checks the level's second counter and its label, then the score with its "+10" pop-ups, by
// running exact numbers of frames and touching known points of the fixture room. The clock tests
// compare the label with elapsedSeconds() around a tick, at the time limit, through a pause and
// under a hint. The score tests touch or drag items and then read the score and the pop-up's
// place, look and z-order. The room is opened first, in SetUp or in the test body, and the counts
// start from there.
class FrameworkClock : public FixtureLevel {
protected:
    void SetUp() override {
        FixtureLevel::SetUp();
        openFixture();
    }
    std::string clock() const { return *level().hud().timeLabel->text(); }
};

// Frames of 1/60 s: the tick of second s comes with frame 60 s.
TEST_F(FrameworkClock, LabelShowsMinutesAndSecondsFromTheFirstTick) {
    struct Case {
        int second;
        const char* before;
        const char* after;
    };
    const Case cases[] = {{1, "00:00", "00:01"}, {59, "00:58", "00:59"}, {60, "00:59", "01:00"}, {61, "01:00", "01:01"},
                          {179, "02:58", "02:59"}};
    int framesRun = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("second " + std::to_string(c.second));
        // Stops one frame short of the tick, so the single frame run next must be the one that
        // changes the label. framesRun takes off what the earlier cases used: for second 59 it is
        // 60, and 3540 - 1 - 60 = 3479 frames are run. The cases must stay in ascending order for
        // this.
        frames(60 * c.second - 1 - framesRun);
        EXPECT_EQ(clock(), c.before);
        EXPECT_EQ(level().elapsedSeconds(), c.second - 1);
        frames(1);
        framesRun = 60 * c.second;
        EXPECT_EQ(clock(), c.after);
        EXPECT_EQ(level().elapsedSeconds(), c.second);
    }
}

TEST_F(FrameworkClock, TimeLimitOpensGameOverOnTheFrameAfterTheTickAndStopsTheClock) {
    // 10799 frames, one short of the tick of second 180. That tick only changes the label; the
    // menu needs one frame more.
    frames(180 * 60 - 1);
    EXPECT_EQ(clock(), "02:59");
    frames(1);
    EXPECT_EQ(clock(), "03:00");
    EXPECT_EQ(level().endPopup().gameOverMenu, nullptr);
    frames(1);
    ASSERT_NE(level().endPopup().gameOverMenu, nullptr);
    EXPECT_FALSE(level().touchEnabled());
    // A clock still running would reach 185 here.
    wait(5);
    EXPECT_EQ(level().elapsedSeconds(), 180);
    EXPECT_EQ(clock(), "03:00");
}

TEST_F(FrameworkClock, PausedTimeDoesNotCount) {
    runUntilElapsed(10);
    tap(kPauseButton);
    ASSERT_TRUE(eng::director().isPaused());
    wait(5);
    EXPECT_EQ(level().elapsedSeconds(), 10);
    EXPECT_EQ(clock(), "00:10");
    press(buttonsOf(*level().popup().menu)[1]);  // play
    ASSERT_FALSE(eng::director().isPaused());
    // The part of the second before the pause still counts.
    wait(0.5);
    EXPECT_EQ(level().elapsedSeconds(), 11);
    EXPECT_EQ(clock(), "00:11");
}

TEST_F(FrameworkClock, TicksGoOnWhileAHintIsShown) {
    runUntilElapsed(5);
    tap(kHintButton);
    ASSERT_EQ(level().hintPicture()->position(), centre());
    // Going from 5 to 7 takes two ticks, and 1.5 s holds two only if at least half of the current
    // second has already passed, so the frames run by the tap matter too.
    wait(1.5);
    EXPECT_EQ(level().hintPicture()->position(), centre());
    EXPECT_EQ(level().elapsedSeconds(), 7);
    EXPECT_EQ(clock(), "00:07");
}

struct Window {
    int width;
    int height;
};

class FrameworkScorePopup : public FixtureLevel, public ::testing::WithParamInterface<Window> {};

// The pop-up starts at the touch point and rises by 50 points plus the
// vertical scale factor in 0.5 s, then vanishes at once.
TEST_P(FrameworkScorePopup, RisesFromTheTouchPointAndVanishes) {
    const auto [w, h] = GetParam();
    const auto& s = openFixture(w, h);
    // 2048 x 1536 scales both axes by 2, but 1280 x 720 gives 1.25 and 0.9375, so mixing up the
    // axes shows in that case.
    const float sx = static_cast<float>(w) / 1024, sy = static_cast<float>(h) / 768;
    const eng::Vec2 p = design(kClockOnly.x, kClockOnly.y);
    downOnly(p);
    EXPECT_EQ(s.score(), 10);
    EXPECT_EQ(*s.hud().scoreLabel->text(), "10");
    EXPECT_TRUE(logged("score is 10"));
    EXPECT_TRUE(logged("10"));
    const eng::Label* popup = s.latestScorePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(*popup->text(), "+10");
    EXPECT_EQ(popup->fontName(), "SnowForSanta");
    EXPECT_FLOAT_EQ(popup->fontSize(), 30);
    EXPECT_EQ(popup->color(), eng::kYellow);
    EXPECT_FLOAT_EQ(popup->scaleX(), sx);
    EXPECT_FLOAT_EQ(popup->scaleY(), sy);
    EXPECT_EQ(popup->position(), p);

    const eng::Vec2 top{p.x, p.y + 50 + static_cast<float>(h) / 768};
    // 29 frames are 0.483 s, just short of the end, with the opacity still full. Two more pass 0.5
    // s and leave the pop-up at opacity 0, with its node still there to be read.
    frames(29);
    EXPECT_LT(popup->position().y, top.y);
    EXPECT_EQ(popup->opacity(), 255);
    frames(2);
    EXPECT_FLOAT_EQ(popup->position().x, top.x);
    EXPECT_FLOAT_EQ(popup->position().y, top.y);
    EXPECT_EQ(popup->opacity(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, FrameworkScorePopup,
                         ::testing::Values(Window{1024, 768}, Window{2048, 1536}, Window{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

class FrameworkScoreZ : public FixtureLevel, public ::testing::WithParamInterface<int> {};

// isScoreToy's pop-up stands at 500 in Level 1 and at the default elsewhere;
// isScore's always at the default.
TEST_P(FrameworkScoreZ, PopupZOrderFollowsTheScoreOperationAndLevel) {
    const int number = GetParam();
    const auto& s = openFixture(withFullScore(number, kFullScore));
    tap(kClockOnly);
    ASSERT_EQ(s.score(), 10);
    EXPECT_EQ(s.latestScorePopup()->zOrder(), number == 1 ? 500 : 0);
    // Litter scores through isScore, so 0 is expected even in Level 1, where the clock has just
    // given 500.
    drag(at(kPaper), at(kDustbin), 1);
    ASSERT_EQ(s.score(), 20);
    EXPECT_EQ(s.latestScorePopup()->zOrder(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, FrameworkScoreZ, everyLevel());

class FrameworkScore : public FixtureLevel {};

TEST_F(FrameworkScore, OneTouchOnTwoOverlappingTapItemsDoesBoth) {
    const auto& s = openFixture();
    downOnly(kClockAndCap);
    EXPECT_EQ(s.score(), 20);
    EXPECT_EQ(*s.hud().scoreLabel->text(), "20");
    EXPECT_TRUE(logged("score is 10"));
    EXPECT_TRUE(logged("score is 20"));
    const auto popups = built("label");
    int atTouch = 0;
    // The pop-ups are picked out by their text and counted, since latestScorePopup() gives only
    // one of the two.
    for (const eng::Node* label : popups) {
        if (shown(*label) == "+10") {
            EXPECT_EQ(label->position(), kClockAndCap);
            ++atTouch;
        }
    }
    EXPECT_EQ(atTouch, 2);
    for (int row : {kClock, kCap}) EXPECT_EQ(s.node(row)->opacity(), 0) << row;
    for (int row : {kClockFound, kCapFound}) EXPECT_TRUE(s.node(row)->visible()) << row;
    EXPECT_EQ(countShowing("particle", "Stars.plist"), 2);
    EXPECT_EQ(effectsPlayed("Tap.wav"), 2);
}

}  // namespace
