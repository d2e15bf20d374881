// Level 4, the yard: what is its own in its layout and its tasks, played
// through the real touch path. What every level does alike is in levels_test.cpp.
#include <string>
#include <vector>

#include "shell/Screen.hpp"
#include "levels/level4/level4_rows.hpp"
#include "levels/level_tables.hpp"
#include "support/level_checks.hpp"

namespace {

using namespace level4;

// Opens level 4 afresh for each test and keeps its screen in `s_`, which the helpers below and the
// tests read directly. The base set-up runs first, then the level is opened, so `s_` is null only
// until `SetUp` has finished.
class Level4 : public LevelPlay {
protected:
    void SetUp() override {
        LevelPlay::SetUp();
        s_ = &openLevel(4);
    }

    const level::DragItem& item(int row) const { return dragItem(s_->definition(), row); }
    // The leading `::` reaches the free function of the same name; without it the lookup would
    // stop at this one-argument member and the call would not compile.
    std::size_t drawIndex(int row) const { return ::drawIndex(*s_, row); }

    level::LevelScreen* s_ = nullptr;
};

// --- the layout ----------------------------------------------------------------------

TEST_F(Level4, RightAfterSetUpOnlyTheYardAndItsObjectsShow) {
    // The 40 visible rows include the target markers; the hidden rows 41 to 51 are the placed
    // copies, ten for the basket and one for the car.
    for (int row = 1; row <= 40; ++row) EXPECT_TRUE(node(row).visible()) << "row " << row;
    for (int row = 41; row <= 51; ++row) EXPECT_FALSE(node(row).visible()) << "row " << row;
    EXPECT_EQ(at(kContactMarker), shell::kOffScreenPoint);
    // Scale times picture width: 0.3 x 200 gives a 60-unit dustbin target, and 0.5 x 160 an
    // 80-unit basket target.
    EXPECT_FLOAT_EQ(node(kDustbinTarget).boundingBox().width, 0.3f * 200);
    EXPECT_FLOAT_EQ(node(kBasketTarget).boundingBox().width, 0.5f * 160);
}

TEST_F(Level4, TheYardIsThreeLayersAndTheFruitLiesBetweenTheBasketsBackAndFront) {
    EXPECT_LT(drawIndex(1), drawIndex(2));
    EXPECT_LT(drawIndex(2), drawIndex(3));
    EXPECT_LT(drawIndex(3), drawIndex(4)) << "the layers lie under every object";
    // Row numbers do not give the stacking here: the front is row 6 yet is drawn after rows 7 and
    // 8, and the copies, rows 41 to 50, are drawn between 7 and 8.
    constexpr int kBasketFront = 6, kBasketBack = 7, kBasketMiddle = 8;
    // Stops at 50 because row 51 is the car's copy, which does not go in the basket.
    for (int copy = 41; copy <= 50; ++copy) {
        EXPECT_LT(drawIndex(kBasketBack), drawIndex(copy)) << "row " << copy;
        EXPECT_LT(drawIndex(copy), drawIndex(kBasketMiddle)) << "row " << copy;
    }
    EXPECT_LT(drawIndex(kBasketMiddle), drawIndex(kBasketFront));
    EXPECT_LT(drawIndex(kBasketFront), drawIndex(kDuster));
}

// --- what each target accepts ---------------------------------------------------------------

TEST_F(Level4, TheFlowerGlidesHomeEightUnitsAboveWhereItStarted) {
    EXPECT_EQ(at(kFlower), (eng::Vec2{214, 335}));
    carry(kFlower, {500, 600});
    release({500, 600});
    EXPECT_EQ(at(kFlower), (eng::Vec2{214, 343}));
    // Placed, it rests there too, invisible.
    carry(kFlower, at(kDustbinTarget));
    // The earlier drop at {500, 600} met no target, so these ten points come from the dustbin
    // alone.
    EXPECT_EQ(s_->score(), 10);
    release(at(kDustbinTarget));
    EXPECT_EQ(at(kFlower), (eng::Vec2{214, 343}));
}

// --- what a placement shows ---------------------------------------------------------------------

TEST_F(Level4, EachKindOfPlacementShowsItsCopyParticleAndSound) {
    struct Case {
        int item;
        int copy;  // 0: none
        const char* copyPicture;
        eng::Vec2 copyAt;
        const char* particle;
        eng::Vec2 particleAt;
        int particleZ;
        const char* sound;
    };
    // apple2, yellow2 and yellow1 show the other picture in the basket.
    // clang-format off
    const Case kCases[] = {
        {9,  50, "Level_4_Obj_banana.png",  {102, 278}, "Stars.plist",       {102, 278}, 98, "Tap2.wav"},
        {29, 42, "Level_4_Obj_apple1.png",  {82, 288},  "Stars.plist",       {82, 288},  98, "Tap2.wav"},
        {35, 46, "Level_4_Obj_yellow1.png", {125, 302}, "Stars.plist",       {125, 302}, 98, "Tap2.wav"},
        {36, 47, "Level_4_Obj_yellow2.png", {83, 307},  "Stars.plist",       {83, 307},  98, "Tap2.wav"},
        {27, 51, "Level_4_Obj_car.png",     {210, 445}, "Stars.plist",       {210, 445}, 10, "Tap2.wav"},
        {10, 0,  nullptr,                   {},         "Right_click.plist", {821, 200}, 10, "Recycle.wav"},
        {kFlower, 0, nullptr,               {},         "Right_click.plist", {821, 200}, 10, "Recycle.wav"},
    };
    // clang-format on
    int expected = 0;
    // The cases share one running level, so the score builds up from 10 to 70 and no item may
    // appear twice.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.item);
        // Drops the sounds of earlier cases, since the check below compares the whole list and an
        // extra sound would fail it.
        clearRecords();
        carry(c.item, at(item(c.item).target));
        expected += 10;
        EXPECT_EQ(s_->score(), expected);
        if (c.copy != 0) {
            EXPECT_TRUE(node(c.copy).visible());
            EXPECT_EQ(*node(c.copy).picture(), c.copyPicture);
            EXPECT_EQ(at(c.copy), c.copyAt);
        }
        // Checked while the finger is still down: the placement happens on the move that reaches
        // the target, not on the release.
        expectNewestParticle(*s_, c.particle, c.particleAt, c.particleZ);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{c.sound});
        release(at(item(c.item).target));
    }
}

// --- the duster ------------------------------------------------------------------------------------

TEST_F(Level4, TheContactMarkerFollowsFiftyUnitsOfTheSwappedDivisorBelowTheFinger) {
    down(grab(kDuster));
    move({600, 600});
    // 50 x 768 / 1024 = 37.5 points below the finger.
    EXPECT_EQ(at(kContactMarker), (eng::Vec2{600, 562.5f}));
    EXPECT_EQ(at(kDuster), (eng::Vec2{600, 600}));
    release({600, 600});
    EXPECT_EQ(at(kDuster), (eng::Vec2{65, 189}));
    EXPECT_EQ(at(kContactMarker), (eng::Vec2{600, 562.5f})) << "the marker stays where the last move left it";
}

TEST_F(Level4, TwoFadedPatchesUnderTheMarkerAreCleanedOnePerEventEarlierFirst) {
    // A marker centre between grass 2 and grass 3 whose 40 x 40 box meets both.
    const eng::Rect g2 = node(kGrass2).boundingBox();
    const eng::Rect g3 = node(kGrass3).boundingBox();
    const eng::Vec2 marker{(g2.maxX() + g3.minX()) / 2, (g2.maxY() + g3.minY()) / 2};
    // Adds back the 37.5 units by which the marker trails below the finger, so that the marker's
    // centre lands on the chosen point.
    const eng::Vec2 finger{marker.x, marker.y + 37.5f};

    down(grab(kDuster));
    // Full opacity is 255, and at 5 a move it takes 51 moves to reach 0. Both patches lie under
    // the marker, so the same moves fade both.
    for (int i = 0; i < 51; ++i) move(finger);
    ASSERT_TRUE(node(kContactMarker).boundingBox().intersects(g2));
    ASSERT_TRUE(node(kContactMarker).boundingBox().intersects(g3));
    EXPECT_EQ(node(kGrass2).opacity(), 0);
    EXPECT_EQ(node(kGrass3).opacity(), 0);
    // Fading alone scores nothing; the points come with a further move over a patch already at 0.
    EXPECT_EQ(s_->score(), 0);

    // Read before the cleaning move, which sends the patch off screen while the particle plays
    // where the patch had been.
    const eng::Vec2 grass2At = at(kGrass2);
    clearRecords();
    move(finger);
    EXPECT_EQ(s_->score(), 10);
    EXPECT_EQ(at(kGrass2), shell::kOffScreenPoint);
    EXPECT_NE(at(kGrass3), shell::kOffScreenPoint) << "the cleaning ends the event";
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Recycle.wav"});
    expectNewestParticle(*s_, "Brush Clean.plist", grass2At, 10);

    // Grass 2 is out of the marker's reach now, so this move gets to grass 3.
    move(finger);
    EXPECT_EQ(s_->score(), 20);
    EXPECT_EQ(at(kGrass3), shell::kOffScreenPoint);
    // With both patches off screen, rubbing the same spot again must leave the score at 20.
    move(finger);
    EXPECT_EQ(s_->score(), 20);
}

}  // namespace
