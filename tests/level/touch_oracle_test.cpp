// The touch oracle on the fixture room: what it says a touch-down takes, the
// points it offers for grabbing and rubbing, and that the real touch path
// then does just that.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/fixture_level.hpp"
#include "aiming/aim.hpp"
#include "level/touch_oracle.hpp"

namespace {

using namespace fixture;

class TouchOracle : public FixtureLevel {
protected:
    void SetUp() override {
        FixtureLevel::SetUp();
        openFixture();
    }
};

struct Foreseen {
    const char* what;
    eng::Vec2 point;
    std::vector<int> taps;
    int selected;
};

class TouchOracleDown : public FixtureLevel, public ::testing::WithParamInterface<Foreseen> {};

TEST_P(TouchOracleDown, SaysWhatATouchDownWouldTapAndSelect) {
    const Foreseen& c = GetParam();
    const level::LevelScreen& s = openFixture();
    const level::TouchDown down = level::touchDownAt(s, c.point);
    EXPECT_EQ(down.taps, c.taps);
    EXPECT_EQ(down.selected, c.selected);
    EXPECT_FALSE(down.soundButton || down.hintButton || down.pauseButton);
}

INSTANTIATE_TEST_SUITE_P(Points, TouchOracleDown,
                         ::testing::Values(Foreseen{"Nothing", kNothing, {}, 0},
                                           Foreseen{"ToyUnderBook", kToyAndBook, {}, kBook},
                                           Foreseen{"ClockAndCap", kClockAndCap, {kClock, kCap}, 0},
                                           Foreseen{"ChainStopsAtItsFirstHit", kBothChainItems, {}, kChainPaper},
                                           Foreseen{"ChainSecond", kCupOnly, {}, kChainCup}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(TouchOracle, SaysWhichHeadsUpDisplayButtonATouchMeets) {
    const level::LevelScreen& s = level();
    EXPECT_TRUE(level::touchDownAt(s, kSoundButton).soundButton);
    EXPECT_TRUE(level::touchDownAt(s, kPauseButton).pauseButton);
    EXPECT_TRUE(level::touchDownAt(s, kHintButton).hintButton);
    for (eng::Vec2 button : {kSoundButton, kPauseButton, kHintButton}) {
        EXPECT_FALSE(aiming::takesOnly(s, button, kBrush)) << "a point on a button takes the button too";
    }
}

// A point that also taps another tap item still to be done takes more than
// the row; once that item is done it takes the row alone.
TEST_F(TouchOracle, ATouchThatWouldAlsoTapAnOpenItemDoesNotTakeOnlyTheRow) {
    const level::LevelScreen& s = level();
    EXPECT_TRUE(aiming::takesOnly(s, kClockOnly, kClock));
    EXPECT_FALSE(aiming::takesOnly(s, kClockAndCap, kClock));
    EXPECT_FALSE(aiming::takesOnly(s, kClockAndCap, kCap));
    tap(kCapOnly);
    ASSERT_EQ(s.node(kCap)->opacity(), 0);
    EXPECT_TRUE(aiming::takesOnly(s, kClockAndCap, kClock));
    EXPECT_FALSE(aiming::takesOnly(s, {-1, 300}, kClock)) << "off the window";
}

// Each grab point, touched, does what the oracle promised: the row is taken
// and the score moves only for a tap item.
TEST_F(TouchOracle, AGrabPointTakesItsRowThroughTheTouchPath) {
    for (int row : {kToy, kBook, kPaper, kChainPaper, kChainCup, kBrush, kClock, kCap}) {
        SCOPED_TRACE("row " + std::to_string(row));
        const int before = level().score();
        const auto p = aiming::grabPoint(level(), row);
        ASSERT_TRUE(p.has_value());
        down(*p);
        if (row == kClock || row == kCap) {
            EXPECT_EQ(level().node(row)->opacity(), 0);
            EXPECT_EQ(level().score(), before + 10);
        } else {
            EXPECT_TRUE(level().isSelected(row));
            EXPECT_EQ(level().score(), before);
        }
        up(*p);
        wait(0.6);
    }
}

TEST_F(TouchOracle, ARowNoTouchCanTakeHasNoGrabPoint) {
    EXPECT_FALSE(aiming::grabPoint(level(), kPatch1).has_value()) << "a dust patch is never selected";
    EXPECT_FALSE(aiming::grabPoint(level(), kToyTarget).has_value());
}

// A snap is applied before a point is tried: a snap that throws every point
// off the window leaves nothing to grab.
TEST_F(TouchOracle, AGrabPointIsTriedAsTheSnapMakesIt) {
    const auto rounded = aiming::grabPoint(level(), kToy, [](eng::Vec2 p) { return eng::Vec2{std::round(p.x), std::round(p.y)}; });
    ASSERT_TRUE(rounded.has_value());
    EXPECT_EQ(rounded->x, std::round(rounded->x));
    EXPECT_EQ(rounded->y, std::round(rounded->y));
    EXPECT_FALSE(aiming::grabPoint(level(), kToy, [](eng::Vec2) { return eng::Vec2{-5, -5}; }).has_value());
}

// The finger the oracle gives for a patch puts the contact marker on its centre.
TEST_F(TouchOracle, TheRubFingerPutsTheContactMarkerOnThePatch) {
    const eng::Vec2 finger = aiming::rubFinger(level(), kPatch1);
    // D is -125 and the window 768 points high.
    EXPECT_EQ(finger, (at(kPatch1) + eng::Vec2{0, 93.75f}));
    down(kBrushHome);
    move(finger);
    EXPECT_EQ(at(kContact), at(kPatch1));
    EXPECT_EQ(level().node(kPatch1)->opacity(), 250);
}

}  // namespace
