// Several fingers on a level: the screen follows the first finger down
// alone, so a second finger neither takes over nor drops what the first one
// carries; nothing scores twice, and nothing stays selected that the next
// touch-up cannot send home.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/game_state.hpp"
#include "level/fixture_level.hpp"

namespace {

using namespace fixture;

class Fingers : public FixtureLevel {
protected:
    using Placed = std::pair<int, eng::Vec2>;  // a finger's id and its window point

    std::vector<eng::Touch> set(std::initializer_list<Placed> fingers) const {
        std::vector<eng::Touch> touches;
        for (const auto& [id, p] : fingers) touches.push_back({id, {p.x, window_.height - p.y}});
        return touches;
    }
    // Each set is handed over between two frames; `frame` says whether one runs after it.
    void down(std::initializer_list<Placed> f, bool frame = true) {
        eng::director().touchesBegan(set(f));
        if (frame) frames(1);
    }
    void move(std::initializer_list<Placed> f, bool frame = true) {
        eng::director().touchesMoved(set(f));
        if (frame) frames(1);
    }
    void up(std::initializer_list<Placed> f, bool frame = true) {
        eng::director().touchesEnded(set(f));
        if (frame) frames(1);
    }
    void cancelled(std::initializer_list<Placed> f) {
        eng::director().touchesCancelled(set(f));
        frames(1);
    }

    eng::Vec2 toyTarget() const { return at(kToyTarget); }
    eng::Vec2 dustbin() const { return at(kDustbin); }
    int celebrations() const { return countShowing("particle", "Full Clean.plist"); }
};

TEST_F(Fingers, OneSetOfTwoFingersIsReadByItsFirstTouchAndScoresOnce) {
    const auto& s = openFixture();
    down({{1, kToyOnly}, {0, at(kPaper)}});
    EXPECT_TRUE(s.isSelected(kToy));
    EXPECT_FALSE(s.isSelected(kPaper)) << "the second finger of the set is not read";
    // Both fingers move together, each onto the other item's target: only the first finger counts.
    for (int i = 1; i <= 6; ++i) {
        const float k = static_cast<float>(i) / 6;
        move({{1, kToyOnly + (toyTarget() - kToyOnly) * k}, {0, at(kPaper) + (dustbin() - at(kPaper)) * k}});
    }
    move({{1, toyTarget()}, {0, dustbin()}});
    EXPECT_EQ(s.score(), 10);
    EXPECT_EQ(s.node(kPaper)->opacity(), 255) << "the paper was never carried";
    up({{1, toyTarget()}, {0, dustbin()}});
    EXPECT_EQ(countLogged("score is 10"), 1);
    EXPECT_FALSE(logged("score is 20"));
}

TEST_F(Fingers, FingersTakingTurnsWithOneItemScoreItOnce) {
    const auto& s = openFixture();
    down({{0, kToyOnly}});
    down({{1, kNothing}});  // not followed, so the toy stays selected
    move({{0, toyTarget()}});
    ASSERT_EQ(s.score(), 10);
    // The second finger now moves over the target, again and again, and moves nothing.
    for (int i = 0; i < 5; ++i) {
        move({{1, toyTarget() + eng::Vec2{static_cast<float>(i), 0}}});
        move({{0, toyTarget()}});
    }
    up({{1, toyTarget()}});
    up({{0, toyTarget()}});
    EXPECT_EQ(s.score(), 10);
    EXPECT_EQ(countLogged("score is 10"), 1);
}

TEST_F(Fingers, TwoFingersOnOneTapItemScoreItOnce) {
    const auto& s = openFixture();
    down({{0, kClockOnly}, {1, kClockOnly + eng::Vec2{2, 2}}});
    down({{2, kClockOnly}}, false);
    up({{0, kClockOnly}, {1, kClockOnly}, {2, kClockOnly}});
    EXPECT_EQ(s.score(), 10);
    EXPECT_EQ(countLogged("score is 10"), 1);
}

TEST_F(Fingers, ASecondFingerNeitherTakesOverNorDropsTheItemTheFirstCarries) {
    const auto& s = openFixture();
    const eng::Vec2 carried = kNothing + eng::Vec2{0, 100};
    down({{0, kToyOnly}});
    move({{0, carried}});
    down({{1, kBookOnly}});
    move({{1, kNothing}});
    EXPECT_EQ(s.node(kToy)->position(), carried) << "the toy stays with the first finger";
    EXPECT_TRUE(s.isSelected(kToy));
    EXPECT_FALSE(s.isSelected(kBook)) << "the second finger selects nothing";
    up({{1, kNothing}});
    wait(0.6);
    EXPECT_EQ(s.node(kToy)->position(), carried) << "the second finger's lift does not send the toy home";
    move({{0, toyTarget()}});
    EXPECT_EQ(s.score(), 10) << "the first finger still carries the toy to its place";
    up({{0, toyTarget()}});
    EXPECT_EQ(countLogged("score is 10"), 1);
}

// The heads-up display's buttons are pressed by the followed finger alone.
TEST_F(Fingers, ASecondFingerOnAButtonOfTheDisplayPressesNothing) {
    const auto& s = openFixture();
    down({{0, kToyOnly}});
    for (const eng::Vec2 button : {kPauseButton, kHintButton, kSoundButton}) {
        down({{1, button}});
        up({{1, button}});
    }
    EXPECT_TRUE(s.touchEnabled()) << "neither the pause popup nor the hint opened";
    EXPECT_EQ(s.popup().menu, nullptr);
    EXPECT_EQ(s.hintPicture(), nullptr);
    EXPECT_EQ(HINTS, app::kInitialHints);
    EXPECT_EQ(MUSIC, 1) << "the sound switch is untouched";
    EXPECT_TRUE(s.isSelected(kToy));
    up({{0, kToyOnly}});
}

// A finger lifted while a popup or a hint holds the touches off is never
// heard; its item stays selected until the next touch-up, which sends it home.
struct Holder {
    const char* what;
    void (level::LevelScreen::*open)();  // what holds the touches off while the finger is down
    bool popup;  // closed with its play button; else a hint, gone by itself after 2 s
};

void PrintTo(const Holder& holder, std::ostream* os) { *os << holder.what; }

class FingerLiftedUnheard : public Fingers, public ::testing::WithParamInterface<Holder> {};

TEST_P(FingerLiftedUnheard, LeavesItsItemForTheNextTouchUpToSendHome) {
    const Holder h = GetParam();
    auto& s = openFixture();
    const eng::Vec2 home = at(kToy);
    down({{0, kToyOnly}});
    move({{0, kNothing}});
    (s.*h.open)();
    frames(1);
    ASSERT_FALSE(s.touchEnabled());
    up({{0, kNothing}});  // not heard
    if (h.popup) {
        press(buttonsOf(*s.popup().menu).at(1));  // play
    } else {
        wait(2.1);
    }
    ASSERT_TRUE(s.touchEnabled());
    EXPECT_TRUE(s.isSelected(kToy)) << "nothing has released the toy yet";
    const eng::Vec2 elsewhere = kNothing + eng::Vec2{40, 0};
    down({{2, elsewhere}});
    up({{2, elsewhere}});
    EXPECT_FALSE(s.isSelected(kToy));
    wait(0.6);
    EXPECT_EQ(s.node(kToy)->position(), home);
    EXPECT_EQ(s.score(), 0);
}

INSTANTIATE_TEST_SUITE_P(Holders, FingerLiftedUnheard,
                         ::testing::Values(Holder{"PausePopup", &level::LevelScreen::openPausePopup, true},
                                           Holder{"Hint", &level::LevelScreen::getHint, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Fingers, ACancelledTouchSendsItsItemHome) {
    const auto& s = openFixture();
    const eng::Vec2 home = at(kToy);
    down({{0, kToyOnly}});
    move({{0, kNothing}});
    cancelled({{0, kNothing}});
    EXPECT_FALSE(s.isSelected(kToy));
    wait(0.6);
    EXPECT_EQ(s.node(kToy)->position(), home);
}

// The winning touch-up and a second finger on the hint button in the same
// moment: the completion sequence holds the touches off until its popup,
// and the level is celebrated once.
TEST_F(Fingers, AHintAtTheWinningMomentDoesNotHandTheTouchesBackBeforeThePopup) {
    const auto& s = openFixture(withFullScore(1, 10));
    down({{0, kClockOnly}});
    ASSERT_EQ(s.score(), 10);
    up({{0, kClockOnly}}, false);
    down({{1, kHintButton}});  // the same gap between two frames
    ASSERT_TRUE(s.isScheduled("hideHint"));
    bool touchesCameBack = false;
    for (int frame = 0; frame < 200 && !s.endPopup().completionMenu; ++frame) {
        touchesCameBack = touchesCameBack || s.touchEnabled();
        down({{2, kNothing}}, false);
        up({{2, kNothing}});
    }
    EXPECT_FALSE(touchesCameBack) << "the touches came back while the level was completing";
    EXPECT_NE(s.endPopup().completionMenu, nullptr);
    EXPECT_EQ(celebrations(), 1);
}

}  // namespace
