// Selection, carrying and placing drag items, tap items, the glide home and
// cancelled touches, through the real touch path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "level/fixture_level.hpp"

namespace {

using namespace fixture;

// Plays touches on the fixture room's drag and tap items and checks what each phase of a touch
// does. A touch-down does the tap items it meets and sets the selected flag of a drag item; moves
// carry the flagged item and place it when it meets its marker; the lift or a cancel sends it
// gliding home. An item's opacity is the state these phases share: at 1 or less it is done and
// scores no more. The rows in this table are checked together, so that a second flag left set is
// noticed.
constexpr int kSelectable[] = {kToy, kBook, kPaper, kPhone, kBrush, kChainPaper, kChainCup};

class FrameworkTouch : public FixtureLevel {
protected:
    void SetUp() override {
        FixtureLevel::SetUp();
        openFixture();
    }
    // Checks the unselected rows as well as the selected one. A selectable row missing from
    // kSelectable would escape this check.
    void expectOnlySelected(int row) const {
        for (int other : kSelectable) EXPECT_EQ(level().isSelected(other), other == row) << "row " << other;
    }
    // Puts the toy on its marker and lifts the finger there.
    void placeToy() {
        drag(kToyOnly, at(kToyTarget), 5);
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // own checks still run.
        ASSERT_EQ(level().node(kToy)->opacity(), 0);
    }
};

// --- selection -------------------------------------------------------------------

struct Selection {
    const char* what;
    eng::Vec2 point;
    int selected;
};

class FrameworkSelection : public FixtureLevel, public ::testing::WithParamInterface<Selection> {};

// Plain selections let the last object in the order win; a chain stops at its first hit.
TEST_P(FrameworkSelection, TouchDownSelectsOneObject) {
    const Selection& c = GetParam();
    openFixture();
    down(c.point);
    for (int row : kSelectable) EXPECT_EQ(level().isSelected(row), row == c.selected) << "row " << row;
}

// The two overlap points tell the rules apart. At kToyAndBook the later book wins over the toy; at
// kBothChainItems the chain ends at the paper, although kCupOnly shows that the cup can be
// selected too.
INSTANTIATE_TEST_SUITE_P(Points, FrameworkSelection,
                         ::testing::Values(Selection{"Toy", kToyOnly, kToy}, Selection{"Book", kBookOnly, kBook},
                                           Selection{"ToyUnderBook", kToyAndBook, kBook},
                                           Selection{"Brush", kBrushHome, kBrush},
                                           Selection{"ChainFirstHit", kBothChainItems, kChainPaper},
                                           Selection{"ChainSecond", kCupOnly, kChainCup}),
                         [](const auto& info) { return std::string(info.param.what); });

// No lift is sent between the touch-downs, because a lift clears the flag of an undone item and
// would hide what the next touch-down does to it.
TEST_F(FrameworkTouch, ANewSelectionClearsTheOldOneAndATouchOnNothingKeepsIt) {
    down(kToyOnly);
    expectOnlySelected(kToy);
    down(kBookOnly);
    expectOnlySelected(kBook);
    down(kNothing);
    expectOnlySelected(kBook);
}

// The phone is a tap item that can also be selected; nothing moves it.
TEST_F(FrameworkTouch, ASelectOnlyObjectTakesTheSelectionAndStaysPut) {
    // A placed toy keeps its flag after the lift, which gives the phone an old selection to take
    // over. The score of 20 below is 10 for the toy and 10 for tapping the phone.
    placeToy();
    ASSERT_TRUE(level().isSelected(kToy));
    const eng::Vec2 phoneAt = at(kPhone);
    down(phoneAt);
    expectOnlySelected(kPhone);
    EXPECT_EQ(level().node(kPhone)->opacity(), 0);
    EXPECT_TRUE(level().node(kPhoneFound)->visible());
    EXPECT_EQ(level().score(), 20);
    move({600, 500});
    up({600, 500});
    wait(0.6);
    EXPECT_EQ(at(kPhone), phoneAt);
}

// --- carrying and placing -----------------------------------------------------------

// The toy is 60 wide and its marker's box starts at x = 360: a centre at 330
// only touches the marker's edge, and that counts.
TEST_F(FrameworkTouch, APutAwayItemIsPlacedOnTheFirstMoveThatMeetsItsMarkerEdgeIncluded) {
    down(kToyOnly);
    move({250, 450});
    // Half the toy's width is 30, so its right edge is at 359 here, one point short of the marker;
    // at 330 it reaches 360.
    move({329, 450});
    EXPECT_EQ(at(kToy), (eng::Vec2{329, 450}));
    EXPECT_EQ(level().node(kToy)->opacity(), 255);
    EXPECT_EQ(level().score(), 0);
    move({330, 450});
    EXPECT_EQ(level().node(kToy)->opacity(), 0);
    EXPECT_EQ(level().score(), 10);
    // It goes on following the finger, invisible, and scores no more.
    move({400, 450});
    move({600, 650});
    EXPECT_EQ(at(kToy), (eng::Vec2{600, 650}));
    EXPECT_EQ(level().score(), 10);
    EXPECT_EQ(effectsPlayed("Tap2.wav"), 1);
}

TEST_F(FrameworkTouch, OnlyAMoveCanPlaceNotTheLift) {
    down(kToyOnly);
    move({300, 650});
    // The lift is on the marker, but the last move ended away from it. The toy stays undone, so it
    // glides home visible and loses its flag.
    up(at(kToyTarget));
    wait(0.6);
    EXPECT_EQ(level().node(kToy)->opacity(), 255);
    EXPECT_FALSE(level().node(kToyCopy)->visible());
    EXPECT_EQ(level().score(), 0);
    EXPECT_EQ(at(kToy), kToyOnly);
    EXPECT_FALSE(level().isSelected(kToy));
}

struct PutAway {
    const char* what;
    eng::Vec2 grab;
    int row;
    int target;
    int copy;        // 0: none
    // The toy's stars stand on the copy it shows; the book and the cup show no copy, so theirs
    // stand on the target.
    int particleAt;  // the row the stars stand on
    int particleZ;
    // 500 or 0 tells which of the two score operations the item uses.
    int popupZ;
};

class FrameworkPutAway : public FixtureLevel, public ::testing::WithParamInterface<PutAway> {};

TEST_P(FrameworkPutAway, OutcomeShowsCopyStarsScoreAndSound) {
    const PutAway& c = GetParam();
    const auto& s = openFixture();
    const eng::Vec2 to = at(c.target);
    drag(c.grab, to, 8);
    EXPECT_EQ(s.node(c.row)->opacity(), 0);
    // Only the toy case has a copy, so the same row must stay hidden in the other two.
    EXPECT_EQ(s.node(kToyCopy)->visible(), c.copy == kToyCopy);
    const eng::Node* stars = newest("particle");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(shown(*stars), "Stars.plist");
    EXPECT_EQ(stars->position(), at(c.particleAt));
    EXPECT_EQ(stars->zOrder(), c.particleZ);
    EXPECT_FLOAT_EQ(stars->scaleX(), 1);
    EXPECT_EQ(countShowing("particle", "Stars.plist"), 1);
    EXPECT_EQ(s.score(), 10);
    EXPECT_EQ(s.latestScorePopup()->zOrder(), c.popupZ);
    EXPECT_EQ(effectsPlayed("Tap2.wav"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Items, FrameworkPutAway,
    ::testing::Values(PutAway{"ToyWithCopy", kToyOnly, kToy, kToyTarget, kToyCopy, kToyCopy, 2, 500},
                      PutAway{"BookWithoutCopy", kBookOnly, kBook, kBookTarget, 0, kBookTarget, 98, 0},
                      PutAway{"CupAskingForAMissingCopy", kCupOnly, kChainCup, kCupTarget, 0, kCupTarget, 10, 500}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FrameworkTouch, LitterGoesIntoTheDustbinWithItsOwnEffects) {
    // The second grab point also lies on the cup, but the chain stops at the paper, so the litter
    // item is the one carried.
    for (const auto& [grab, row] : {std::pair{at(kPaper), kPaper}, std::pair{kBothChainItems, kChainPaper}}) {
        SCOPED_TRACE("row " + std::to_string(row));
        const int before = level().score();
        drag(grab, at(kDustbin), 6);
        EXPECT_EQ(level().node(row)->opacity(), 0);
        const eng::Node* effect = newest("particle");
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(shown(*effect), "Right_click.plist");
        EXPECT_EQ(effect->position(), at(kDustbin));
        EXPECT_EQ(effect->zOrder(), 10);
        EXPECT_EQ(level().score(), before + 10);
        EXPECT_EQ(level().latestScorePopup()->zOrder(), 0);
    }
    EXPECT_EQ(effectsPlayed("Recycle.wav"), 2);
    EXPECT_EQ(effectsPlayed("Tap2.wav"), 0);
}

// A done item is invisible at home but still hit; carrying it does nothing.
TEST_F(FrameworkTouch, ADoneItemScoresNoMoreAndKeepsItsFlagUntilAnotherIsPicked) {
    placeToy();
    EXPECT_TRUE(level().isSelected(kToy));
    wait(0.6);
    EXPECT_EQ(at(kToy), kToyOnly);
    EXPECT_EQ(level().node(kToy)->opacity(), 0);

    // A touch on nothing leaves the flag, so the move carries the invisible toy.
    down(kNothing);
    move({600, 500});
    EXPECT_EQ(at(kToy), (eng::Vec2{600, 500}));
    up({600, 500});
    // A lift clears the flag of an undone item but not of a done one; the book at the end shows
    // the other side.
    EXPECT_TRUE(level().isSelected(kToy));
    wait(0.6);

    // The wait before this has brought the toy home, so kToyOnly hits it again. It is carried over
    // its marker a second time, and the score, stars and sound must stay as they were.
    drag(kToyOnly, at(kToyTarget), 5);
    EXPECT_EQ(level().score(), 10);
    EXPECT_EQ(countShowing("particle", "Stars.plist"), 1);
    EXPECT_EQ(effectsPlayed("Tap2.wav"), 1);

    down(kBookOnly);
    expectOnlySelected(kBook);
    up(kBookOnly);
    EXPECT_FALSE(level().isSelected(kBook));
}

// --- the glide home ---------------------------------------------------------------

struct Glide {
    const char* what;
    int row;
    eng::Vec2 grab;
    // Kept apart from grab because the book is picked up at kBookOnly and must still end at
    // kBookHome.
    eng::Vec2 home;
};

class FrameworkGlide : public FixtureLevel, public ::testing::WithParamInterface<Glide> {};

TEST_P(FrameworkGlide, ReleasedObjectGlidesHomeInHalfASecond) {
    const Glide& c = GetParam();
    openFixture();
    const eng::Vec2 released{600, 700};
    down(c.grab);
    move(released);
    up(released);  // one frame of the glide
    // With the frame run by the lift this makes 15 of the glide's 30, half of the way at even
    // speed. The litter item, released at (600, 700) with its home at (300, 600), is then at (450,
    // 650). The 15 frames further on complete the glide.
    frames(14);
    const eng::Vec2 half = released + (c.home - released) * 0.5f;
    EXPECT_NEAR(at(c.row).x, half.x, 0.01);
    EXPECT_NEAR(at(c.row).y, half.y, 0.01);
    frames(15);
    EXPECT_EQ(at(c.row), c.home);
    EXPECT_FALSE(level().isSelected(c.row));
}

INSTANTIATE_TEST_SUITE_P(Objects, FrameworkGlide,
                         ::testing::Values(Glide{"Toy", kToy, kToyOnly, kToyOnly},
                                           Glide{"BookToItsOwnHome", kBook, kBookOnly, kBookHome},
                                           Glide{"Litter", kPaper, {300, 600}, {300, 600}},
                                           Glide{"Brush", kBrush, kBrushHome, kBrushHome}),
                         [](const auto& info) { return std::string(info.param.what); });

// Picking up an object that is still gliding stops the glide; the next
// release starts a fresh one.
TEST_F(FrameworkTouch, AnObjectCaughtWhileGlidingFollowsTheFingerAndGlidesAfresh) {
    down(kToyOnly);
    move({300, 650});
    up({300, 650});
    // Ten frames of the glide have run, counting the one in the lift, so the toy is caught with 20
    // still to go.
    frames(9);
    const eng::Vec2 caught = at(kToy);
    ASSERT_NE(caught, kToyOnly);
    downOnly(caught);
    ASSERT_TRUE(level().isSelected(kToy));
    EXPECT_EQ(level().node(kToy)->runningActionCount(), 0u);
    // A glide that had not been stopped would move the toy during these frames, even with the
    // finger still.
    frames(10);
    EXPECT_EQ(at(kToy), caught);
    move({600, 700});
    EXPECT_EQ(at(kToy), (eng::Vec2{600, 700}));
    up({600, 700});
    // The lift's frame and these 28 make 29, and the toy must not be home yet. Arriving on the
    // 30th shows a full new glide; one that resumed the old one would need only 20.
    frames(28);
    EXPECT_NE(at(kToy), kToyOnly);
    frames(1);
    EXPECT_EQ(at(kToy), kToyOnly);
}

// --- cancelled touches --------------------------------------------------------------

TEST_F(FrameworkTouch, ACancelledTouchEndsLikeALiftedOne) {
    down(kToyOnly);
    move({300, 650});
    // Drops what the touch-down and the move recorded, so the log line below can only come from
    // the cancel.
    clearRecords();
    cancel({300, 650});
    EXPECT_TRUE(logged("X==>300.000000,Y==650.000000"));
    EXPECT_FALSE(level().isSelected(kToy));
    // The cancel runs one frame of the glide itself, as a lift does, so 29 more complete the half
    // second.
    frames(29);
    EXPECT_EQ(at(kToy), kToyOnly);
}

class FrameworkCancel : public FixtureLevel {};

TEST_F(FrameworkCancel, ACancelledTouchRunsTheWinTest) {
    // A full score of 20 is reached with just the clock and the toy, 10 points each.
    openFixture(withFullScore(1, 20));
    tap(kClockOnly);
    down(kToyOnly);
    move(at(kToyTarget));
    ASSERT_EQ(level().score(), 20);
    // The move has already brought the full score, yet no win is logged until the touch ends.
    EXPECT_FALSE(logged("you win"));
    cancel(at(kToyTarget));
    EXPECT_TRUE(logged("you win"));
    EXPECT_NE(level().celebration(), nullptr);
}

// --- what counts as done ----------------------------------------------------------------

// A tap item or drag item is done while its opacity is 1 or less.
TEST_F(FrameworkTouch, AnObjectAtOpacityOneOrLessCountsAsDone) {
    struct Case {
        std::uint8_t opacity;
        bool done;
    };
    // The undone case has to come last: it makes kCapFound visible, and in this shared room it
    // would still be visible when a later done case expects it hidden.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE("opacity " + std::to_string(c.opacity));
        const int before = level().score();
        level().node(kCap)->setOpacity(c.opacity);
        level().node(kPaper)->setOpacity(c.opacity);
        tap(kCapOnly);
        drag(at(kPaper), at(kDustbin), 2);
        // An undone round gives 10 for the cap and 10 for the paper.
        EXPECT_EQ(level().score(), before + (c.done ? 0 : 20));
        EXPECT_EQ(level().node(kCapFound)->visible(), !c.done);
        // A done item is left alone, so an opacity of 1 stays 1 and is not brought down to 0.
        EXPECT_EQ(level().node(kCap)->opacity(), c.done ? c.opacity : 0);
        EXPECT_EQ(level().node(kPaper)->opacity(), c.done ? c.opacity : 0);
        // Outlasts the half-second glide, so the next round finds the paper at home again.
        wait(0.6);
    }
}

// --- tap items ------------------------------------------------------------------------

TEST_F(FrameworkTouch, ATapItemIsDoneOnceOnly) {
    tap(kClockOnly);
    const auto& s = level();
    EXPECT_EQ(s.node(kClock)->opacity(), 0);
    EXPECT_TRUE(s.node(kClockFound)->visible());
    const eng::Node* stars = newest("particle");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(shown(*stars), "Stars.plist");
    EXPECT_EQ(stars->position(), at(kClockFound));
    EXPECT_EQ(stars->zOrder(), 2);
    EXPECT_EQ(s.score(), 10);
    EXPECT_EQ(s.latestScorePopup()->zOrder(), 500);

    // The clock is now invisible, and its opacity of 0 is what marks it as done, so the same touch
    // must add no score, stars or sound.
    tap(kClockOnly);
    EXPECT_EQ(s.score(), 10);
    EXPECT_EQ(countShowing("particle", "Stars.plist"), 1);
    EXPECT_EQ(effectsPlayed("Tap.wav"), 1);
}

}  // namespace
