/*
 * Drives actions by hand, without a director or scene: each test starts an action on a bare node,
 * then feeds it steps of 1/60 s and reads the node's properties. Starting comes first, and frame
 * counts stand for time, so 60 frames are one second.
 */
#include <gtest/gtest.h>

#include "engine/action.hpp"
#include "engine/node.hpp"

namespace {
// Keeps stepping after the action is done, which lets tests check that a finished action holds its
// end values.
void advance(eng::Action& a, eng::Node& n, int frames, double dt = 1.0 / 60) {
    for (int i = 0; i < frames; ++i) a.advance(n, dt);
}
}  // namespace

TEST(Action, MoveToEndsExactlyOnItsTarget) {
    eng::Node n;
    n.setPosition(0.3f, 7.1f);
    auto a = eng::moveTo(0.8f, {175, 300});
    a->start(n);
    // 24 frames are half of the 0.8 s move. The next 30 run 6 frames past its end at 48, so an
    // overshoot would show.
    advance(*a, n, 24);
    EXPECT_FALSE(a->done());
    EXPECT_GT(n.position().x, 0.3f);
    advance(*a, n, 30);
    EXPECT_TRUE(a->done());
    EXPECT_EQ(n.position(), (eng::Vec2{175, 300}));
}

TEST(Action, SequenceHandsLeftoverTimeOnAndLastsTheSumOfItsSteps) {
    eng::Node n;
    auto seq = eng::sequence(eng::steps(eng::moveTo(0.5f, {0, 51}), eng::fadeOut(0)));
    seq->start(n);
    // One frame short of 0.5 s the fade must not have begun. Frame 30 ends the move, and the
    // zero-length fade has to run on what is left of that step.
    advance(*seq, n, 29);
    EXPECT_EQ(n.opacity(), 255);
    advance(*seq, n, 1);
    EXPECT_TRUE(seq->done());
    EXPECT_EQ(n.position().y, 51);
    EXPECT_EQ(n.opacity(), 0) << "the instant fade follows in the same frame";
}

TEST(Action, SquashOfSixScaleStepsEndsAtTheLastOne) {
    eng::Node n;
    n.setScaleX(2);
    n.setScaleY(2);
    auto seq = eng::sequence(eng::steps(eng::scaleTo(0.1f, 1.4f, 2), eng::scaleTo(0.1f, 2, 1.4f),
                                        eng::scaleTo(0.1f, 1.4f, 2), eng::scaleTo(0.1f, 2, 1.4f),
                                        eng::scaleTo(0.1f, 2, 1.4f), eng::scaleTo(0.1f, 2, 2)));
    seq->start(n);
    // Six frames cover the first 0.1 s step; all six steps take 36.
    advance(*seq, n, 6);
    EXPECT_FLOAT_EQ(n.scaleX(), 1.4f);
    advance(*seq, n, 30);
    EXPECT_TRUE(seq->done());
    EXPECT_FLOAT_EQ(n.scaleX(), 2);
    EXPECT_FLOAT_EQ(n.scaleY(), 2);
}

TEST(Action, RepeatForeverPulsesBetweenAbsoluteScales) {
    eng::Node n;
    n.setScale(2);  // a title set up at twice its size
    auto pulse = eng::repeatForever(eng::sequence(eng::steps(eng::scaleTo(1.05f, 1.1f), eng::scaleTo(1.07f, 1.0f))));
    pulse->start(n);
    advance(*pulse, n, 63);  // 1.05 s
    EXPECT_NEAR(n.scaleX(), 1.1f, 1e-4);
    float lo = 9, hi = 0;
    // 20 s spans about nine rounds of 2.12 s. Measuring begins after the first step, so the
    // starting scale of 2 does not count towards the highest value.
    for (int i = 0; i < 60 * 20; ++i) {
        pulse->advance(n, 1.0 / 60);
        lo = std::min(lo, n.scaleX());
        hi = std::max(hi, n.scaleX());
    }
    EXPECT_FALSE(pulse->done());
    EXPECT_NEAR(lo, 1.0f, 1e-3);
    EXPECT_NEAR(hi, 1.1f, 1e-3);
}

TEST(Action, SeveralActionsOnOneNodeEachChangeTheirOwnProperty) {
    eng::Node n;
    auto move = eng::moveTo(1, {100, 0});
    auto scale = eng::scaleTo(0.5f, 3);
    move->start(n);
    scale->start(n);
    // The move runs to its end before the scale takes a step, so a scale action that wrote the
    // position back would undo it.
    advance(*move, n, 60);
    advance(*scale, n, 30);
    EXPECT_EQ(n.position().x, 100);
    EXPECT_EQ(n.scaleX(), 3);
}
