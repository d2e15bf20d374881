// Frames of any length: a host that stalls for hours, or sends a step of
// 1e20 seconds, gets its frame back at once, and the scene after it is one
// the game can go on with.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/action.hpp"
#include "engine/assets.hpp"
#include "engine/director.hpp"
#include "engine/nodes.hpp"
#include "test_support.hpp"

namespace {

constexpr double kFrame = 1.0 / 60;

struct LongFrames : test_support::TempFolderTest {
    LongFrames() : TempFolderTest("engine-long-frames") {}
    void SetUp() override {
        TempFolderTest::SetUp();
        test_support::writeFile(root / "Forever.plist",
                                "<plist version=\"1.0\"><dict><key>duration</key><real>-1</real>"
                                "<key>maxParticles</key><integer>500</integer>"
                                "<key>emissionRate</key><real>3000</real></dict></plist>");
        eng::assets().setRoot(root);
        build();
    }
    // A scene with a repeating and a one-shot schedule, actions that end and
    // one that repeats, and an effect that emits for ever.
    void build() {
        ticks = 0;
        onceFired = 0;
        eng::director().reset();
        auto scene = eng::Scene::create("Long");
        node = scene->addChild(std::make_unique<eng::Node>());
        node->schedule("tick", [this] { ++ticks; }, 1.0);
        node->scheduleOnce("once", [this] { ++onceFired; }, 5.0);
        std::vector<eng::ActionPtr> toAndFro;
        toAndFro.push_back(eng::moveTo(0.5f, {100, 0}));
        toAndFro.push_back(eng::moveTo(0.5f, {0, 0}));
        node->runAction(eng::repeatForever(eng::sequence(std::move(toAndFro))));
        node->runAction(eng::scaleTo(2.0f, 3.0f));
        effect = scene->addChild(eng::ParticleSystem::create("Forever.plist"));
        eng::director().runWithScene(std::move(scene));
    }
    void TearDown() override {
        eng::director().reset();
        eng::assets().setRoot({});
        TempFolderTest::TearDown();
    }

    eng::Node* node = nullptr;
    eng::ParticleSystem* effect = nullptr;
    int ticks = 0;
    int onceFired = 0;
};

}  // namespace

TEST_F(LongFrames, AnyStepReturnsAtOnceAndLeavesASceneThatGoesOn) {
    const double steps[] = {1e8, 1e20, std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity()};
    for (double step : steps) {
        SCOPED_TRACE(step);
        build();
        eng::director().runFrame(kFrame);
        ASSERT_EQ(ticks, 0);
        const auto started = std::chrono::steady_clock::now();
        eng::director().runFrame(step);
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_LT(took, std::chrono::milliseconds(200));

        // Each timed piece of work has done what the step asks, once.
        EXPECT_EQ(ticks, 1) << "one late call, not one for each second of the step";
        EXPECT_EQ(onceFired, 1);
        EXPECT_FLOAT_EQ(node->scaleX(), 3.0f);
        EXPECT_TRUE(std::isfinite(node->position().x));
        EXPECT_GE(node->position().x, 0.0f);
        EXPECT_LE(node->position().x, 100.0f);
        EXPECT_TRUE(effect->emitting());
        EXPECT_EQ(effect->particles().size(), 500u) << "full, and no more than full";
        for (const auto& p : effect->particles()) {
            ASSERT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y));
        }

        // And the frames after it run at the normal pace: the repeating
        // schedule once a second, not once a frame to make up the step.
        for (int i = 0; i < 59; ++i) eng::director().runFrame(kFrame);
        EXPECT_LE(ticks, 2);
        for (int i = 0; i < 120; ++i) eng::director().runFrame(kFrame);
        EXPECT_GE(ticks, 3);
        EXPECT_LE(ticks, 4);
        EXPECT_EQ(onceFired, 1);
        EXPECT_LE(effect->particles().size(), 500u);
        EXPECT_GT(effect->particles().size(), 0u);
        eng::Frame frame;
        eng::director().buildFrame(frame);
        EXPECT_GT(frame.items.size(), 0u);
    }
}

TEST_F(LongFrames, RepeatingScheduleKeepsItsPhaseAcrossASlowFrame) {
    // A frame of 3.25 s against an interval of 1 s: one call, and the next
    // comes 0.75 s later, where it would have come had the frames been regular.
    eng::director().runFrame(kFrame);
    eng::director().runFrame(3.25 - kFrame);
    EXPECT_EQ(ticks, 1);
    for (int i = 0; i < 44; ++i) eng::director().runFrame(kFrame);
    EXPECT_EQ(ticks, 1);
    eng::director().runFrame(kFrame);
    EXPECT_EQ(ticks, 2);
}
