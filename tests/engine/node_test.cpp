/*
 * Checks a node's box, draw order and opacity on nodes that stand alone, and its schedules and
 * actions on a node that the director drives. The timed tests start with hang(), which puts the
 * node under a running scene, and then pass time with frames(), so the expected counts come from
 * frame numbers and not from a real clock. The director is shared by the whole program, so the
 * fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/director.hpp"
#include "engine/node.hpp"

namespace {

struct Frames : ::testing::Test {
    void SetUp() override { eng::director().reset(); }
    void TearDown() override { eng::director().reset(); }
    // Frames with a node hung under a running scene, so the director drives it.
    eng::Node* hang() {
        auto scene = eng::Scene::create("Test");
        node = scene->addChild(std::make_unique<eng::Node>());
        eng::director().runWithScene(std::move(scene));
        return node;
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) eng::director().runFrame(dt);
    }
    // Null until hang() is called. The scene owns the node, so after a director reset hang() has
    // to run again before this is used.
    eng::Node* node = nullptr;
};

}  // namespace

TEST(Node, BoundingBoxIsContentTimesScaleCentredOnPosition) {
    struct Sized : eng::Node {
        Sized() { setContentSize({40, 20}); }
    } n;
    n.setPosition(100, 50);
    n.setScaleX(2);
    n.setScaleY(0.5f);
    // Width 40 * 2 = 80 and height 20 * 0.5 = 10, so the low corner is (100 - 40, 50 - 5) = (60,
    // 45).
    EXPECT_EQ(n.boundingBox(), (eng::Rect{60, 45, 80, 10}));
    n.setVisible(false);
    n.setOpacity(0);
    EXPECT_EQ(n.boundingBox(), (eng::Rect{60, 45, 80, 10})) << "visibility and opacity do not change the box";
}

TEST(Node, ChildrenDrawByZThenOrderAdded) {
    eng::Node root;
    auto add = [&](const char* name, int z) {
        auto c = std::make_unique<eng::Node>();
        c->setName(name);
        root.addChild(std::move(c), z);
    };
    add("a0", 0);
    add("b5", 5);
    add("c-1", -1);
    add("d0", 0);
    add("e5", 5);
    std::string order;
    for (const auto& c : root.children()) order += c->name() + " ";
    EXPECT_EQ(order, "c-1 a0 d0 b5 e5 ");
    // The list itself is sorted, but the order number stays: "c-1" was the third child added,
    // counting from 0.
    EXPECT_EQ(root.children()[0]->orderAdded(), 2);
}

TEST(Node, OpacityWrapsModulo256) {
    eng::Node n;
    n.setOpacity(3);
    n.setOpacity(static_cast<std::uint8_t>(n.opacity() - 5));
    EXPECT_EQ(n.opacity(), 254);
}

TEST_F(Frames, RepeatingScheduleDoesNotDriftAtAnyFrameRate) {
    for (double fps : {60.0, 30.0, 144.0, 7.0}) {
        eng::director().reset();
        hang();
        int ticks = 0;
        node->schedule("tick", [&] { ++ticks; }, 1.0);
        const int perSecond = static_cast<int>(fps);
        // One frame short of 180 s. The check allows 179 or 180, since rounding may bring the last
        // call a frame early; one frame later the count must be exact.
        frames(perSecond * 180 - 1, 1.0 / fps);
        EXPECT_GE(ticks, 179) << fps;
        frames(1, 1.0 / fps);
        EXPECT_EQ(ticks, 180) << fps;
    }
}

TEST_F(Frames, OneShotWithZeroDelayFiresOnTheNextFrameEvenFromInsideAFrame) {
    hang();
    int outer = 0, inner = 0;
    node->scheduleOnce("outer", [&] {
        ++outer;
        // Were this run in the same frame, a callback that schedules itself again with no delay
        // would keep that frame from ending.
        node->scheduleOnce("inner", [&] { ++inner; }, 0);
    }, 0);
    frames(1);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0) << "scheduled during a frame: waits for the next";
    frames(1);
    EXPECT_EQ(inner, 1);
    frames(5);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1);
}

TEST_F(Frames, SchedulingTheSameKeyReplacesAndUnscheduleCancels) {
    hang();
    int a = 0, b = 0;
    node->scheduleOnce("k", [&] { ++a; }, 0.5);
    node->scheduleOnce("k", [&] { ++b; }, 0.5);
    frames(30);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    node->schedule("r", [&] { ++a; }, 0.1);
    // Six frames make 0.1 s, enough for one call, so a becomes 1 and must stay there after the
    // cancel.
    frames(6);
    node->unschedule("r");
    frames(60);
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(node->isScheduled("r"));
}

TEST_F(Frames, DelayCountsFromTheCall) {
    hang();
    int fired = 0;
    node->scheduleOnce("d", [&] { ++fired; }, 0.5);
    frames(29);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(Frames, PauseStopsSchedulesAndActions) {
    hang();
    int ticks = 0;
    node->schedule("t", [&] { ++ticks; }, 1.0);
    node->runAction(eng::moveTo(1.0f, {60, 0}));
    frames(30);
    eng::director().pause();
    frames(600);
    EXPECT_EQ(ticks, 0);
    EXPECT_FLOAT_EQ(node->position().x, 30);
    eng::director().resume();
    frames(30);
    EXPECT_EQ(ticks, 1);
    EXPECT_FLOAT_EQ(node->position().x, 60);
}

TEST_F(Frames, StoppedAnimationDoesNotCatchUp) {
    hang();
    int ticks = 0;
    node->schedule("t", [&] { ++ticks; }, 1.0);
    frames(30);
    eng::director().stopAnimation();
    frames(600);
    eng::director().startAnimation();
    eng::director().runFrame(3600.0);  // the host's clock jumped while away
    EXPECT_EQ(ticks, 0);
    // The 30 frames before the stop and these 29 make 59/60 s, so the jumped frame must count for
    // about one normal frame: with nothing the tick would be late, with 3600 s it would have come
    // already.
    frames(29);
    EXPECT_EQ(ticks, 1);
}
