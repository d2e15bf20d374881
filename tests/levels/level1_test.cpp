// Level 1, the child's room: its layout as built, and its tasks played
// through the real touch path.
#include <gtest/gtest.h>

#include <string>

#include "levels/level1/level1_rows.hpp"
#include "levels/level_tables.hpp"
#include "support/level_checks.hpp"

namespace {

using namespace level1;
using level::Outcome;

constexpr int kFullScore = 360;

// --- layout ---------------------------------------------------------------------

class Level1Layout : public GameFixture, public ::testing::WithParamInterface<Window> {};

TEST_P(Level1Layout, EveryRowIsBuiltAsItsTableSays) {
    const auto [w, h] = GetParam();
    const level::LevelScreen& s = openLevel(1, w, h);
    const auto rows = allRows(layout().firstRun, layout().secondRun);
    ASSERT_EQ(rows.size(), 80u);
    expectNumberedInBuildOrder(rows);
    expectBuiltAsTableSays(s, rows, {static_cast<float>(w), static_cast<float>(h)});
    expectAddedInTableOrder(s, rows);
    // The heads-up display's pictures are built between rows 58 and 59.
    expectHudPicturesBetween(s, 58, 59);
}

TEST_P(Level1Layout, MarkersKeepTheirSpecialPlacesAndScales) {
    const auto [w, h] = GetParam();
    const level::LevelScreen& s = openLevel(1, w, h);
    const float sx = static_cast<float>(w) / 1024, sy = static_cast<float>(h) / 768;
    // The dustbin's marker: 0.3 of its 200 x 200 picture, at design (67, 200).
    const eng::Rect dustbin = s.node(kDustbin)->boundingBox();
    EXPECT_TRUE(samePoint(dustbin.centre(), {67 * sx, 200 * sy}));
    EXPECT_TRUE(samePoint({dustbin.width, dustbin.height}, {60 * sx, 60 * sy}));
    // The contact marker starts far outside every window, in raw points.
    EXPECT_TRUE(samePoint(s.node(kContactMarker)->position(), kOffScreen));
    EXPECT_TRUE(samePoint(s.node(1)->position(), eng::Vec2{w / 2.0f, h / 2.0f}));
}

INSTANTIATE_TEST_SUITE_P(Windows, Level1Layout, ::testing::Values(Window{1024, 768}, Window{2048, 1536}), windowName);

// --- play -----------------------------------------------------------------------

class Level1 : public LevelPlay {
protected:
    void SetUp() override {
        LevelPlay::SetUp();
        openLevel(1);
    }

    void carryHome(const level::DragItem& item) {
        SCOPED_TRACE("drag item, row " + std::to_string(item.row));
        const int before = level().score();
        const eng::Vec2 to = at(item.target);
        carry(item.row, to);
        EXPECT_EQ(level().node(item.row)->opacity(), 0);
        if (item.outcome == Outcome::Litter) {
            expectTaskDone(before, 0, "Right_click.plist", 10, at(item.target));
        } else {
            EXPECT_TRUE(level().node(item.copy)->visible());
            expectTaskDone(before, 500, "Stars.plist", 2, at(item.copy));
        }
        liftAndSettle(to, kFullScore);
    }

    void touch(const level::TapItem& item) {
        SCOPED_TRACE("tap item, row " + std::to_string(item.row));
        const int before = level().score();
        const eng::Vec2 p = grab(item.row);
        down(p);
        EXPECT_EQ(level().node(item.row)->opacity(), 0);
        EXPECT_TRUE(level().node(item.foundMarker)->visible());
        expectTaskDone(before, 500, "Stars.plist", 2, at(item.foundMarker));
        liftAndSettle(p, kFullScore);
    }

    // Every task of the room but the one `skipped` (0: none), drag items
    // first, then the tap items, then the dust patches.
    void playAllTasksBut(int skipped = 0) {
        const auto& d = level1::definition();
        for (const auto& item : d.dragItems) {
            if (item.row != skipped) carryHome(item);
        }
        for (const auto& item : d.tapItems) {
            if (item.row != skipped) touch(item);
        }
        for (int patch : d.brush.patches) {
            if (patch != skipped) rubAway(kBrush, patch, "Brush Clean.plist", kFullScore);
        }
    }
};

TEST_F(Level1, PlayedToTheFullScoreItCompletesWithThreeStars) {
    playAllTasksBut();
    const auto& s = level();
    EXPECT_EQ(s.score(), kFullScore);
    ASSERT_NO_FATAL_FAILURE(expectFullCleanCelebration());
    ASSERT_NO_FATAL_FAILURE(expectThreeStarPopupAtThreeSeconds(205, "360"));
    // Nothing scores after the end.
    tap(at(kClock));
    EXPECT_EQ(s.score(), kFullScore);
    EXPECT_EQ(countLogged("you win"), 1);
}

TEST_F(Level1, ThirtyFiveTasksNeverWinAndTheClockEndsTheLevel) {
    playAllTasksBut(kPatch2);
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

// Each target marker with an item that is not its own: nothing is placed and
// the item glides back to where it started.
TEST_F(Level1, AnItemDroppedOnAnotherItemsMarkerScoresNothingAndGoesHome) {
    struct WrongDrop {
        int marker;
        int item;
    };
    const WrongDrop cases[] = {
        {kDustbin, kBotal}, {kDrumPlace, kToy6}, {kCupBoard, kBotal}, {kToyBox, kDrum},
        {kStall, kBotal},   {kCupBox, kFirstLRed}, {kCupBox, kCup},   {kStall, kBol},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + " on marker " + std::to_string(c.marker));
        const eng::Vec2 home = at(c.item);
        const eng::Rect box = level().node(c.item)->boundingBox();
        const int ownMarker = dragItem(level1::definition(), c.item).target;
        ASSERT_FALSE(boxAround(at(c.marker), {box.width, box.height}).intersects(level().node(ownMarker)->boundingBox()))
            << "it would meet its own marker";
        drag(grab(c.item), at(c.marker), 1);
        wait(0.6);
        EXPECT_EQ(level().score(), 0);
        EXPECT_EQ(level().node(c.item)->opacity(), 255);
        EXPECT_TRUE(samePoint(at(c.item), home));
        EXPECT_FALSE(level().isSelected(c.item));
    }
    EXPECT_FALSE(level().node(kBotalCopy)->visible());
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
