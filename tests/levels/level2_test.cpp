// Level 2, the kitchen: what is its own in its layout and its tasks, played
// through the real touch path. What every level does alike is in levels_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include "levels/level2/level2_rows.hpp"
#include "levels/level_tables.hpp"
#include "support/level_checks.hpp"

namespace {

using namespace level2;

// --- play -----------------------------------------------------------------------

class Level2 : public LevelPlay {
protected:
    void SetUp() override {
        LevelPlay::SetUp();
        openLevel(2);
    }

    // Grabs the item and carries it onto its marker; returns where the finger is.
    eng::Vec2 carryOnto(int row, int marker) {
        const eng::Vec2 to = at(marker);
        carry(row, to);
        return to;
    }
};

TEST_F(Level2, PlateTwoReleasedOffItsTargetGlidesHigherThanItStarted) {
    EXPECT_TRUE(samePoint(at(kPlate2), {291, 235}));
    drag(grab(kPlate2), {600, 350});
    wait(0.25);
    EXPECT_FALSE(samePoint(at(kPlate2), {291, 266}));  // still on its way
    wait(0.3);
    EXPECT_TRUE(samePoint(at(kPlate2), {291, 266}));
    EXPECT_EQ(level().score(), 0);
}

// The knife group shows its stars at the item's copy, the other groups and
// the single places at the target.
TEST_F(Level2, StarsStandAtTheCopyForTheKnivesAndAtTheTargetForTheRest) {
    struct Case {
        int item;
        eng::Vec2 stars;
    };
    const Case cases[] = {
        {kKnif3, {144, 580}}, {kKap, {117, 580}},     {kKnif1, {101, 578}},  {kKnif4, {65, 570}},
        {kPlate1, {273, 536}}, {kCuptea, {354, 615}}, {kMirchi, {250, 468}}, {kBooks, {860, 462}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        const eng::Vec2 finger = carryOnto(c.item, dragItem(level2::definition(), c.item).target);
        const eng::Node* effect = newestParticle(level());
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(*effect->picture(), "Stars.plist");
        EXPECT_TRUE(samePoint(effect->position(), c.stars));
        up(finger);
        wait(0.5);
    }
}

// With the contact marker over both stains, both fade together; the move
// that cleans water ends there and leaves water2 for the next move.
TEST_F(Level2, TheMoveThatCleansWaterSkipsWater2) {
    auto& s = level();
    const eng::Rect water = s.node(kWater)->boundingBox();
    const eng::Rect water2 = s.node(kWater2)->boundingBox();
    const eng::Vec2 contactAt{(water.minX() + water2.maxX()) / 2, (water.centre().y + water2.centre().y) / 2};
    const eng::Rect contact = boxAround(contactAt, s.node(kContactMarker)->contentSize());
    ASSERT_TRUE(contact.intersects(water) && contact.intersects(water2)) << "the contact marker cannot cover both";
    const eng::Vec2 finger{contactAt.x, contactAt.y + 125.0f * 768 / 1024};

    down(grab(kBrush));
    for (int i = 0; i < 51; ++i) move(finger);
    EXPECT_EQ(s.node(kWater)->opacity(), 0);
    EXPECT_EQ(s.node(kWater2)->opacity(), 0);

    move(finger);
    EXPECT_TRUE(samePoint(at(kWater), kOffScreen));
    EXPECT_FALSE(samePoint(at(kWater2), kOffScreen));
    EXPECT_EQ(s.score(), 10);
    const eng::Node* effect = newestParticle(s);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(*effect->picture(), "Car_Clean_Shinnig_Particle.plist");

    move(finger);
    EXPECT_TRUE(samePoint(at(kWater2), kOffScreen));
    EXPECT_EQ(s.score(), 20);
}

// Apple 1, once placed, waits invisibly at home, partly under plate 2 (earlier
// in the touch-down order): a touch on both takes the invisible apple.
TEST_F(Level2, AnInvisiblePlacedItemTakesTheSelectionFromAVisibleEarlierOne) {
    const eng::Vec2 finger = carryOnto(kApple1, dragItem(level2::definition(), kApple1).target);
    up(finger);
    wait(0.6);
    auto& s = level();
    ASSERT_EQ(s.node(kApple1)->opacity(), 0);
    const eng::Rect apple = s.node(kApple1)->boundingBox();
    const eng::Rect plate = s.node(kPlate2)->boundingBox();
    ASSERT_TRUE(apple.intersects(plate)) << "apple 1's home no longer lies under plate 2";

    const eng::Vec2 both = middleOfOverlap(apple, plate);
    down(both);
    EXPECT_TRUE(s.isSelected(kApple1));
    EXPECT_FALSE(s.isSelected(kPlate2));
    move({600, 350});
    EXPECT_TRUE(samePoint(at(kPlate2), {291, 235}));
    EXPECT_EQ(s.score(), 10);
}

using Level2FromLevel1 = GameFixture;

TEST_F(Level2FromLevel1, LevelOnesNextButtonOpensTheKitchen) {
    openLevel(1).Complete();
    tap(level().design(590, 235));
    const eng::Transition* t = eng::director().transition();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, eng::Transition::Kind::SlideInFromRight);
    EXPECT_FLOAT_EQ(t->seconds, 0.5f);
    wait(0.6);
    EXPECT_EQ(sceneName(), "Level_Screen_2");
    EXPECT_EQ(level().definition().values.number, 2);
}

}  // namespace
