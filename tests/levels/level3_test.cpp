// Level 3, the room full of litter: what is its own in its layout and its
// tasks, played through the real touch path. What every level does alike is in
// levels_test.cpp.
#include <string>
#include <vector>

#include "shell/Screen.hpp"
#include "levels/level3/level3_rows.hpp"
#include "levels/level_tables.hpp"
#include "support/level_checks.hpp"

namespace {

using namespace level3;

class Level3 : public LevelPlay {
protected:
    void SetUp() override {
        LevelPlay::SetUp();
        s_ = &openLevel(3);
    }

    level::LevelScreen* s_ = nullptr;
};

// --- the layout ----------------------------------------------------------------------

TEST_F(Level3, RightAfterSetUpNoCopyOrFoundMarkerIsVisible) {
    // The room, its 30 objects and the never-seen markers behind the background are shown.
    for (int row = 1; row <= 39; ++row) EXPECT_TRUE(node(row).visible()) << "row " << row;
    for (int row = 40; row <= 48; ++row) EXPECT_FALSE(node(row).visible()) << "row " << row;
    EXPECT_FLOAT_EQ(node(kDustbinTarget).boundingBox().width, 0.3f * 200);
    EXPECT_FLOAT_EQ(node(kKitchsTarget).boundingBox().height, 0.7f * 100);
}

// --- what each target accepts ---------------------------------------------------------------

TEST_F(Level3, LitterMustReachTheSmallDustbinTargetNotJustTheBin) {
    constexpr int kCup = 16;
    // Over the lower part of the bin's picture, below its drop area.
    carry(kCup, {55, 90});
    ASSERT_TRUE(node(kCup).boundingBox().intersects(node(kDustbinPicture).boundingBox()));
    EXPECT_EQ(s_->score(), 0);
    clearRecords();
    move({55, 165});
    EXPECT_EQ(s_->score(), 10);
    expectNewestParticle(*s_, "Right_click.plist", {55, 165}, 10);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Recycle.wav"});
}

// --- the level's own outcomes --------------------------------------------------------------------

TEST_F(Level3, PutAwayItemsShowTheirCopiesAndStarsAtTheirOwnPlaceAndZ) {
    struct Case {
        int item;
        int copy;
        eng::Vec2 particleAt;
        int particleZ;
        const char* what;
    };
    // The kitchs group is placed in the reverse of its stacking order.
    // clang-format off
    constexpr Case kCases[] = {
        {33, 40, {542, 600}, 2,  "guitar, stars at its target"},
        {28, 43, {963, 411}, 10, "calander, stars at its target"},
        {26, 44, {905, 418}, 10, "medicin, stars at its target"},
        {27, 48, {650, 378}, 10, "pencil, stars at its copy"},
        {31, 47, {621, 379}, 10, "perse, stars at its copy"},
        {32, 46, {539, 378}, 10, "watch, stars at its copy"},
        {30, 45, {579, 374}, 10, "book2, stars at its copy"},
    };
    // clang-format on
    int expected = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        clearRecords();
        const level::DragItem* item = findDragItem(s_->definition(), c.item);
        ASSERT_NE(item, nullptr);
        carry(c.item, at(item->target));
        expected += 10;
        EXPECT_EQ(s_->score(), expected);
        EXPECT_TRUE(node(c.copy).visible());
        expectNewestParticle(*s_, "Stars.plist", c.particleAt, c.particleZ);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Tap2.wav"});
        release(at(item->target));
    }

    // On the kitchs shelf the copies stack book2, watch, perse, pencil, whatever the order of placing.
    std::vector<int> drawn;
    for (const auto& child : s_->children()) {
        for (int copy : {45, 46, 47, 48}) {
            if (child.get() == &node(copy)) drawn.push_back(copy);
        }
    }
    EXPECT_EQ(drawn, (std::vector<int>{45, 46, 47, 48}));
}

TEST_F(Level3, TapItemsAreReplacedByTheirFoundMarkersOnce) {
    struct Case {
        int item;
        int found;
        const char* foundPicture;
        eng::Vec2 foundAt;
    };
    constexpr Case kCases[] = {
        {29, 41, "Level_3_Obj_toy2.png", {300, 258}},     // toy2 at toy1's place
        {5, 42, "Level_3_Obj_frame22.png", {670, 620}},  // frame22 3 units left of frame2
    };
    int expected = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.foundPicture);
        clearRecords();
        const eng::Vec2 p = grab(c.item);
        tap(p);
        expected += 10;
        EXPECT_EQ(s_->score(), expected);
        EXPECT_EQ(node(c.item).opacity(), 0);
        EXPECT_TRUE(node(c.found).visible());
        EXPECT_EQ(*node(c.found).picture(), c.foundPicture);
        EXPECT_EQ(at(c.found), c.foundAt);
        expectNewestParticle(*s_, "Stars.plist", c.foundAt, 2);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Tap.wav"});
        tap(p);
        EXPECT_EQ(s_->score(), expected) << "a second tap does nothing";
    }
    EXPECT_EQ(at(42).x, at(5).x - 3);
}

// --- the brush -------------------------------------------------------------------------------------

TEST_F(Level3, TheContactMarkerStartsOnScreenAndIsMovedBeforeItsFirstTest) {
    EXPECT_EQ(at(kContactMarker), (eng::Vec2{273, 536}));
    down(grab(kBrush));
    // 125 x 768 / 1024 = 93.75 points below the finger puts the marker on the water.
    move({760, 248.75f});
    EXPECT_EQ(at(kContactMarker), (eng::Vec2{760, 155}));
    EXPECT_EQ(at(kBrush), (eng::Vec2{760, 248.75f}));
    EXPECT_EQ(node(kWater).opacity(), 250) << "the very first move rubs where the marker now is";
}

TEST_F(Level3, TheRubRunsFirstAndTheCleaningMoveEndsTheEvent) {
    // No play can hold a drag item and the brush selected at once (selecting
    // one clears the other), so the rub's place at the head of the moves is
    // what keeps a cleaning move from reaching the drags.
    ASSERT_FALSE(s_->definition().order.move.empty());
    EXPECT_EQ(s_->definition().order.move.front().op, level::Op::Rub);

    const eng::Vec2 rub = aiming::rubFinger(*s_, kWater);
    down(grab(kBrush));
    for (int i = 0; i < 51; ++i) move(rub);
    clearRecords();
    move(rub);
    EXPECT_EQ(s_->score(), 10);
    EXPECT_EQ(at(kWater), shell::kOffScreenPoint);
    expectNewestParticle(*s_, "Brush Clean.plist", {760, 155}, 10);
    EXPECT_TRUE(effectsPlayed().empty()) << "a cleaned patch is silent in this level";
    move(rub);
    EXPECT_EQ(s_->score(), 10);
    release(rub);
    EXPECT_EQ(at(kBrush), (eng::Vec2{985, 290}));
}

// --- the way in and the way on -----------------------------------------------------------------------

class Level3Transitions : public GameFixture {};

TEST_F(Level3Transitions, LevelTwosNextButtonOpensThisLevel) {
    openLevel(2).Complete();
    tap({590, 235});  // the completion popup's next button
    ASSERT_NE(eng::director().transition(), nullptr);
    EXPECT_EQ(eng::director().transition()->kind, eng::Transition::Kind::SlideInFromRight);
    EXPECT_FLOAT_EQ(eng::director().transition()->seconds, 0.5f);
    EXPECT_EQ(sceneName(), "Level_Screen_3");
}

TEST_F(Level3Transitions, ThisLevelsNextButtonFadesIntoLevelFour) {
    openLevel(3).Complete();
    tap({590, 235});
    ASSERT_NE(eng::director().transition(), nullptr);
    EXPECT_EQ(eng::director().transition()->kind, eng::Transition::Kind::Fade);
    EXPECT_FLOAT_EQ(eng::director().transition()->seconds, 1.0f);
    EXPECT_EQ(sceneName(), "Level_Screen_4");
    wait(1.1);
    EXPECT_FALSE(eng::director().inTransition());
    EXPECT_EQ(sceneName(), "Level_Screen_4");
}

}  // namespace
