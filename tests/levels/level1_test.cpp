// Level 1, the child's room: what is its own in its layout and its tasks,
// played through the real touch path. What every level does alike is in
// levels_test.cpp.
#include <gtest/gtest.h>

#include "levels/level1/level1_rows.hpp"
#include "support/level_checks.hpp"

namespace {

using namespace level1;

constexpr int kFullScore = 360;
// The room's isScoreToy pop-ups stand over everything.
constexpr int kToyPopupZ = 500;

// --- play -----------------------------------------------------------------------

class Level1 : public LevelPlay {
protected:
    void SetUp() override {
        LevelPlay::SetUp();
        openLevel(1);
    }
};

TEST_F(Level1, ThirtyFiveTasksNeverWinAndTheClockEndsTheLevel) {
    playAllTasksBut(kToyPopupZ, kPatch2);
    const auto& s = level();
    EXPECT_EQ(s.score(), kFullScore - 10);
    wait(180 - s.elapsedSeconds() + 0.5);
    EXPECT_FALSE(logged("you win"));
    EXPECT_EQ(s.celebration(), nullptr);
    ASSERT_NE(s.endPopup().gameOverMenu, nullptr);
    EXPECT_EQ(s.endPopup().completionMenu, nullptr);
    EXPECT_EQ(*s.endPopup().scoreLabel->text(), "350");
    EXPECT_EQ(*s.endPopup().timeLabel->text(), "03:00");
}

TEST_F(Level1, BotalGoesOnlyIntoTheCupBoxWhereItsCopyStandsUnderTheLowerDoor) {
    drag(grab(kBotal), at(kCupBox));
    const auto& s = level();
    EXPECT_EQ(s.score(), 10);
    EXPECT_TRUE(s.node(kBotalCopy)->visible());
    EXPECT_TRUE(samePoint(at(kBotalCopy), eng::Vec2{141, 294}));
    EXPECT_LT(drawIndex(s, kBotalCopy), drawIndex(s, kCupBord));
}

TEST_F(Level1, TheToyCopiesInTheToyBoxAreDrawnBelowTheBoxAndTheCupboard) {
    const auto& s = level();
    for (int copy : {kToy3Copy, kToy4Copy}) {
        for (int above = 7; above <= 12; ++above) {
            EXPECT_LT(drawIndex(s, copy), drawIndex(s, above)) << "copy " << copy << " under row " << above;
        }
    }
}

// The chain ends the touch-down at the first litter item hit, so the cup
// cannot be taken where a litter item lies over it.
TEST_F(Level1, ATouchOnALitterItemAndTheCupSelectsTheLitterItem) {
    const eng::Rect cup = level().node(kCup)->boundingBox();
    const eng::Rect patti = level().node(kPatti25)->boundingBox();
    ASSERT_TRUE(cup.intersects(patti)) << "the cup and the litter item no longer overlap";
    const eng::Vec2 both = middleOfOverlap(cup, patti);
    down(both);
    EXPECT_TRUE(level().isSelected(kPatti25));
    EXPECT_FALSE(level().isSelected(kCup));
    up(both);

    down(grab(kCup));
    EXPECT_TRUE(level().isSelected(kCup));
}

// A put-away item dropped over a tap item lies on it until it has glided
// home; a touch there then does the tap and picks the item up.
TEST_F(Level1, OneTouchOnATapItemOverAPutAwayItemDoesBoth) {
    drag(grab(kPanel), at(kClock), 4);
    const eng::Rect panel = level().node(kPanel)->boundingBox();
    const eng::Rect clock = level().node(kClock)->boundingBox();
    ASSERT_TRUE(panel.intersects(clock));
    down(middleOfOverlap(panel, clock));
    const auto& s = level();
    EXPECT_EQ(s.node(kClock)->opacity(), 0);
    EXPECT_TRUE(s.node(kClockFound)->visible());
    EXPECT_EQ(s.score(), 10);
    EXPECT_EQ(s.latestScorePopup()->zOrder(), 500);
    EXPECT_TRUE(s.isSelected(kPanel));
}

// With the contact marker over patches 1 and 2, both fade together; the move
// that cleans patch 1 ends there and leaves patch 2 for the next move.
TEST_F(Level1, ACleanedPatchEndsTheTouchMove) {
    auto& s = level();
    const eng::Rect p1 = s.node(kPatch1)->boundingBox();
    const eng::Rect p2 = s.node(kPatch2)->boundingBox();
    const eng::Vec2 contactAt{(p1.maxX() + p2.minX()) / 2, (p1.maxY() + p2.minY()) / 2};
    const eng::Rect contact = boxAround(contactAt, s.node(kContactMarker)->contentSize());
    ASSERT_TRUE(contact.intersects(p1) && contact.intersects(p2)) << "the contact marker cannot cover both patches";
    const eng::Vec2 finger{contactAt.x, contactAt.y + 125.0f * 768 / 1024};

    down(grab(kBrush));
    for (int i = 0; i < 51; ++i) move(finger);
    EXPECT_EQ(s.node(kPatch1)->opacity(), 0);
    EXPECT_EQ(s.node(kPatch2)->opacity(), 0);
    EXPECT_EQ(s.score(), 0);

    move(finger);
    EXPECT_TRUE(samePoint(at(kPatch1), kOffScreen));
    EXPECT_FALSE(samePoint(at(kPatch2), kOffScreen));
    EXPECT_EQ(s.score(), 10);

    move(finger);
    EXPECT_TRUE(samePoint(at(kPatch2), kOffScreen));
    EXPECT_EQ(s.score(), 20);
}

}  // namespace
