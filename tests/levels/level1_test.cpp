// Level 1, the child's room: its layout as built, and its tasks played
// through the real touch path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "levels/level1/level1_data.hpp"
#include "levels/level1/level1_tables.hpp"
#include "support/game_fixture.hpp"

namespace {

using level::At;
using level::LayoutRow;
using level::Outcome;

constexpr int kFullScore = 360;
constexpr eng::Vec2 kOffScreen{10000, 10000};

// Rows named where a test needs one.
constexpr int kBotal = 41, kBotalCopy = 10, kBol = 39, kCupBord = 12;
constexpr int kToy3Copy = 5, kToy4Copy = 6;
constexpr int kPanel = 16, kCup = 35, kDrum = 36, kToy6 = 22, kFirstLRed = 52, kPatti25 = 47;
constexpr int kClock = 28, kClockFound = 77;
constexpr int kBrush = 15, kContactMarker = 60, kPatch1 = 43, kPatch2 = 44;
constexpr int kDustbin = 59, kDrumPlace = 61, kCupBoard = 62, kToyBox = 63, kStall = 64, kCupBox = 65;

std::vector<LayoutRow> allRows() {
    std::vector<LayoutRow> rows(level1::firstRun().begin(), level1::firstRun().end());
    rows.insert(rows.end(), level1::secondRun().begin(), level1::secondRun().end());
    return rows;
}

// The newest node of a kind the screen holds (particle effects are added per task).
const eng::Node* newest(const level::LevelScreen& s, const char* kind) {
    const eng::Node* found = nullptr;
    for (const auto& child : s.children()) {
        if (std::string(child->kind()) == kind && (!found || child->orderAdded() > found->orderAdded())) found = child.get();
    }
    return found;
}

// Position in the drawing order: a lower index is drawn below.
long drawIndex(const level::LevelScreen& s, int row) {
    const auto& kids = s.children();
    return std::find_if(kids.begin(), kids.end(), [&](const auto& c) { return c.get() == s.node(row); }) - kids.begin();
}

eng::Rect boxAround(eng::Vec2 centre, eng::Size size) {
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

::testing::AssertionResult samePoint(eng::Vec2 actual, eng::Vec2 expected) {
    if (std::abs(actual.x - expected.x) < 1e-3f && std::abs(actual.y - expected.y) < 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

// The middle of the part two boxes share (they must meet).
eng::Vec2 middleOfOverlap(const eng::Rect& a, const eng::Rect& b) {
    return {(std::max(a.minX(), b.minX()) + std::min(a.maxX(), b.maxX())) / 2,
            (std::max(a.minY(), b.minY()) + std::min(a.maxY(), b.maxY())) / 2};
}

// --- layout ---------------------------------------------------------------------

struct Window {
    int width;
    int height;
};

class Level1Layout : public GameFixture, public ::testing::WithParamInterface<Window> {};

TEST_P(Level1Layout, EveryRowIsBuiltAsItsTableSays) {
    const auto [w, h] = GetParam();
    const level::LevelScreen& s = openLevel(1, w, h);
    const float sx = static_cast<float>(w) / 1024, sy = static_cast<float>(h) / 768;
    const auto rows = allRows();
    ASSERT_EQ(rows.size(), 80u);
    int previousOrder = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LayoutRow& r = rows[i];
        SCOPED_TRACE("row " + std::to_string(r.row));
        EXPECT_EQ(r.row, static_cast<int>(i) + 1);  // one row per table row, in build order
        const eng::Node* n = s.node(r.row);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(*n->picture(), r.picture);
        const eng::Vec2 expected = r.place.at == At::Screen         ? eng::Vec2{r.place.x, r.place.y}
                                   : r.place.at == At::WindowCentre ? eng::Vec2{w / 2.0f, h / 2.0f}
                                                                    : eng::Vec2{r.place.x * sx, r.place.y * sy};
        EXPECT_FLOAT_EQ(n->position().x, expected.x);
        EXPECT_FLOAT_EQ(n->position().y, expected.y);
        EXPECT_EQ(n->zOrder(), r.z);
        const bool particle = r.look == level::Look::Particle;
        EXPECT_FLOAT_EQ(n->scaleX(), particle ? sy : sx * r.scale);
        EXPECT_FLOAT_EQ(n->scaleY(), sy * r.scale);
        EXPECT_EQ(n->visible(), r.start == level::Start::Shown);
        EXPECT_EQ(n->opacity(), 255);
        EXPECT_GT(n->orderAdded(), previousOrder);
        previousOrder = n->orderAdded();
    }
    // The heads-up display's pictures are built between rows 58 and 59.
    EXPECT_LT(s.node(58)->orderAdded(), s.hud().bar->orderAdded());
    EXPECT_GT(s.node(59)->orderAdded(), s.hud().hintButton->orderAdded());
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

INSTANTIATE_TEST_SUITE_P(Windows, Level1Layout, ::testing::Values(Window{1024, 768}, Window{2048, 1536}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// --- play -----------------------------------------------------------------------

class Level1 : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        openLevel(1);
    }

    eng::Vec2 grab(int row) {
        const auto p = grabPoint(level(), row);
        if (!p) ADD_FAILURE() << "no point selects row " << row;
        return p.value_or(eng::Vec2{-1, -1});
    }
    eng::Vec2 at(int row) const { return level().node(row)->position(); }

    // A task's checks, made right after the event that did it: exactly 10
    // more points, the pop-up at its z and the task's particle effect where
    // the task says.
    void expectDone(int before, int popupZ, const char* particle, int particleZ, eng::Vec2 particleAt) {
        const auto& s = level();
        EXPECT_EQ(s.score(), before + 10);
        EXPECT_EQ(s.latestScorePopup()->zOrder(), popupZ);
        const eng::Node* effect = newest(s, "particle");
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(*effect->picture(), particle);
        EXPECT_EQ(effect->zOrder(), particleZ);
        EXPECT_TRUE(samePoint(effect->position(), particleAt));
    }
    // The touch-up after a task: the win comes with it only once the score is full.
    void liftAndSettle(eng::Vec2 p) {
        EXPECT_FALSE(logged("you win"));
        up(p);
        EXPECT_EQ(countLogged("you win"), level().score() == kFullScore ? 1 : 0);
        wait(0.5);
    }

    void carryHome(const level::DragItem& item) {
        SCOPED_TRACE("drag item, row " + std::to_string(item.row));
        const int before = level().score();
        const eng::Vec2 from = grab(item.row), to = at(item.target);
        down(from);
        for (int i = 1; i <= 10; ++i) move(from + (to - from) * (static_cast<float>(i) / 10));
        EXPECT_EQ(level().node(item.row)->opacity(), 0);
        if (item.outcome == Outcome::Litter) {
            expectDone(before, 0, "Right_click.plist", 10, at(item.target));
        } else {
            EXPECT_TRUE(level().node(item.copy)->visible());
            expectDone(before, 500, "Stars.plist", 2, at(item.copy));
        }
        liftAndSettle(to);
    }

    void touch(const level::TapItem& item) {
        SCOPED_TRACE("tap item, row " + std::to_string(item.row));
        const int before = level().score();
        const eng::Vec2 p = grab(item.row);
        down(p);
        EXPECT_EQ(level().node(item.row)->opacity(), 0);
        EXPECT_TRUE(level().node(item.foundMarker)->visible());
        expectDone(before, 500, "Stars.plist", 2, at(item.foundMarker));
        liftAndSettle(p);
    }

    // Rubs with the contact marker on the patch alone: 51 steps bring it to
    // 0 and the 52nd move cleans it.
    void rubAway(int patch) {
        SCOPED_TRACE("dust patch, row " + std::to_string(patch));
        const int before = level().score();
        const eng::Vec2 patchAt = at(patch);
        const eng::Vec2 finger = rubPoint(level(), patch);
        down(grab(kBrush));
        int moves = 0;
        while (at(patch) != kOffScreen && moves < 60) {
            move({finger.x + static_cast<float>(moves % 2), finger.y});
            ++moves;
        }
        EXPECT_EQ(moves, 52);
        expectDone(before, 0, "Brush Clean.plist", 10, patchAt);
        liftAndSettle(finger);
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
            if (patch != skipped) rubAway(patch);
        }
    }
};

TEST_F(Level1, PlayedToTheFullScoreItCompletesWithThreeStars) {
    playAllTasksBut();
    const auto& s = level();
    EXPECT_EQ(s.score(), kFullScore);
    ASSERT_NE(s.celebration(), nullptr);
    EXPECT_EQ(*s.celebration()->picture(), "Full Clean.plist");
    EXPECT_FALSE(s.touchEnabled());
    EXPECT_EQ(s.endPopup().completionMenu, nullptr);

    wait(3);
    ASSERT_NE(s.endPopup().completionMenu, nullptr);
    EXPECT_EQ(s.endPopup().completionMenu->zOrder(), 205);
    EXPECT_EQ(s.endPopup().stars.size(), 3u);
    EXPECT_EQ(*s.endPopup().scoreLabel->text(), "360");
    EXPECT_EQ(*s.endPopup().timeLabel->text(), *s.hud().timeLabel->text());
    EXPECT_LE(s.elapsedSeconds(), 99);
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
        const auto& items = level1::definition().dragItems;
        const int ownMarker = std::find_if(items.begin(), items.end(), [&](const auto& d) { return d.row == c.item; })->target;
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
