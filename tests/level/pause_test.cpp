// The pause popup and its buttons, restart, the way to the level selection,
// and the back key from every state of a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "shell/game_state.hpp"
#include "level/fixture_level.hpp"

namespace {

using namespace fixture;

// Copies the four node pointers out at the time of the call, so a test can still look at a closed
// popup's nodes after the screen has filled its Popup with those of a new one.
std::vector<const eng::Node*> popupNodes(const level::Popup& p) { return {p.menu, p.dim, p.frame, p.title}; }

struct Window {
    int width;
    int height;
};

// There is no SetUp of its own here, because each case opens the level in its own window size
// inside the test body.
class FrameworkPausePopup : public FixtureLevel, public ::testing::WithParamInterface<Window> {};

TEST_P(FrameworkPausePopup, PausesTheDirectorAndOffersThreeButtons) {
    const auto [w, h] = GetParam();
    // The two axes scale apart from each other: the 1280 x 720 window gives 1.25 across and 0.9375
    // down, so a popup that used one factor for both would fail there.
    const float sx = static_cast<float>(w) / 1024, sy = static_cast<float>(h) / 768;
    const auto& s = openFixture(w, h);
    tap(design(kPauseButton.x, kPauseButton.y));
    EXPECT_TRUE(eng::director().isPaused());
    EXPECT_EQ(audioCalls().back(), call(eng::AudioOp::EffectPlay, "Button.mp3"));
    EXPECT_FALSE(s.touchEnabled());

    const auto& popup = s.popup();
    // One record serves both lists below, the loose pictures of the popup and the buttons in its
    // menu.
    struct Part {
        const eng::Node* node;
        const char* shows;
        eng::Vec2 at;
    };
    const Part parts[] = {
        {popup.dim, "pause_trasperant.png", centre()},
        {popup.frame, "level complete_frame.png", centre()},
        {popup.title, "pause_title.png", design(510, 545)},
    };
    for (const Part& p : parts) {
        SCOPED_TRACE(p.shows);
        ASSERT_NE(p.node, nullptr);
        EXPECT_EQ(shown(*p.node), p.shows);
        EXPECT_EQ(p.node->position(), p.at);
        EXPECT_FLOAT_EQ(p.node->scaleX(), sx);
        EXPECT_FLOAT_EQ(p.node->scaleY(), sy);
        EXPECT_EQ(p.node->zOrder(), 200);
    }
    ASSERT_NE(popup.menu, nullptr);
    // With the menu at the origin, the buttons' positions, which are relative to the menu, can be
    // compared directly with window points.
    EXPECT_EQ(popup.menu->position(), (eng::Vec2{0, 0}));
    EXPECT_EQ(popup.menu->zOrder(), 200);
    const auto buttons = buttonsOf(*popup.menu);
    // This has to stop the test on a wrong count, since the table below reads buttons 0 to 2 by
    // index.
    ASSERT_EQ(buttons.size(), 3u);
    const Part expected[] = {
        {buttons[0], "Level_button.png", design(520, 395)},
        {buttons[1], "pause_play.png", design(347, 292)},
        {buttons[2], "pause_restart.png", design(690, 292)},
    };
    for (const Part& b : expected) {
        SCOPED_TRACE(b.shows);
        EXPECT_EQ(shown(*b.node), b.shows);
        EXPECT_EQ(b.node->position(), b.at);
        EXPECT_FLOAT_EQ(b.node->scaleX(), sx);
        EXPECT_FLOAT_EQ(b.node->scaleY(), sy);
    }
    EXPECT_EQ(s.levelSelectionButton(), buttons[0]);

    // The level under the popup takes no touch; the timer stands.
    tap(design(kClockOnly.x, kClockOnly.y));
    // Two seconds are enough for a running level timer to leave 0, and the clock tap just before
    // would have brought 10 points had it reached the room.
    wait(2);
    EXPECT_EQ(s.score(), 0);
    EXPECT_EQ(s.elapsedSeconds(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, FrameworkPausePopup, ::testing::Values(Window{1024, 768}, Window{1280, 720}),
                         [](const auto& info) {
                             // The case name may hold only letters, digits and underscores, hence
                             // the "x" in a name such as 1280x720.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

class FrameworkPause : public FixtureLevel {
protected:
    void SetUp() override {
        FixtureLevel::SetUp();
        openFixture();
    }
    // The index follows the order in the menu: 0 is the level selection, 1 play, 2 restart. The
    // popup is read afresh at each call, so after a second pause this gives the new popup's
    // button; at() throws if there is no such button.
    const eng::Button* popupButton(std::size_t i) const { return buttonsOf(*level().popup().menu).at(i); }
};

TEST_F(FrameworkPause, PlayHidesTheFourNodesAndASecondPauseBuildsNewOnes) {
    const auto& s = level();
    tap(kPauseButton);
    const auto first = popupNodes(s.popup());
    // Drops the click of the pause tap, so that the exact list of sound calls below holds the play
    // button's click alone.
    clearRecords();
    press(popupButton(1));
    EXPECT_TRUE(logged("clicked Resume popup"));
    EXPECT_EQ(audioCalls(), (std::vector{call(eng::AudioOp::EffectPlay, "Button.mp3")}));
    EXPECT_FALSE(eng::director().isPaused());
    EXPECT_TRUE(s.touchEnabled());
    // Play closes the popup by scaling its nodes to zero, not by removing them, which is why these
    // pointers can still be read here and after the second pause.
    for (const eng::Node* n : first) {
        EXPECT_EQ(n->scaleX(), 0);
        EXPECT_EQ(n->scaleY(), 0);
    }
    // The points show that touches really reach the room again, beyond what the touchEnabled flag
    // says.
    tap(kClockOnly);
    EXPECT_EQ(s.score(), 10);

    tap(kPauseButton);
    EXPECT_TRUE(eng::director().isPaused());
    const auto second = popupNodes(s.popup());
    // The old nodes are still alive, so differing addresses prove that the second pause built new
    // nodes and did not scale the old ones up again.
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_NE(first[i], second[i]);
        EXPECT_EQ(first[i]->parent(), &s);  // the old node stays in the scene
        EXPECT_EQ(first[i]->scaleX(), 0);
        EXPECT_EQ(second[i]->scaleX(), 1);
    }
    // One of the two titles is the closed one at scale 0, the other is on show: a closed popup
    // still counts as a node of the scene.
    EXPECT_EQ(countShowing("sprite", "pause_title.png"), 2);
    press(popupButton(1));
    for (const eng::Node* n : second) EXPECT_EQ(n->scaleX(), 0);
    EXPECT_FALSE(eng::director().isPaused());
}

TEST_F(FrameworkPause, LevelSelectionButtonResumesPulsesAndSlidesFromTheLeft) {
    tap(kPauseButton);
    const eng::Button* button = popupButton(0);
    // The button's position is relative to its menu, while touches are given in scene points.
    const eng::Vec2 p = button->parent()->toScene(button->position());
    clearRecords();
    downOnly(p);
    upOnly(p);
    // The level selection screen is made at once, with its own sound calls after the click.
    ASSERT_FALSE(audioCalls().empty());
    EXPECT_EQ(audioCalls().front(), call(eng::AudioOp::EffectPlay, "Button.mp3"));
    EXPECT_TRUE(logged("home pop up clicked"));
    EXPECT_FALSE(eng::director().isPaused());
    // The pulse is looked for right after the finger lifts, before the frame below is run and the
    // scene change is checked.
    EXPECT_GT(button->runningActionCount(), 0u);
    frames(1);
    EXPECT_EQ(sceneName(), "Select_Levels");
    ASSERT_NE(eng::director().transition(), nullptr);
    EXPECT_EQ(eng::director().transition()->kind, eng::Transition::Kind::SlideInFromLeft);
    EXPECT_FLOAT_EQ(eng::director().transition()->seconds, 0.5f);
}

// Restart builds the same level anew; only the globals carry over.
class FrameworkRestart : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(FrameworkRestart, RestartOpensTheSameLevelFromSetUp) {
    const int number = GetParam();
    // Kept only to compare addresses at the end; nothing is read through it once restart has been
    // pressed.
    const level::LevelScreen* before = &openLevel(number);
    // The wait and the hint move the clock and the hint count off their starting values, so that
    // the checks below can tell a fresh level from the old one carried on.
    wait(3.5);
    tap(kHintButton);
    // Touches are off while a hint is up, so the hint has to end before the pause button is
    // tapped.
    wait(2);
    tap(kPauseButton);
    ASSERT_TRUE(eng::director().isPaused());
    const eng::Button* restart = buttonsOf(*level().popup().menu).at(2);
    const eng::Vec2 p = restart->parent()->toScene(restart->position());
    clearRecords();
    down(p);
    up(p);
    EXPECT_TRUE(logged("game is restart"));
    EXPECT_FALSE(eng::director().isPaused());
    const std::string name = "Level_Screen_" + std::to_string(number);
    // The new level is already the named scene while the transition to it still runs; level 3, for
    // example, gives Level_Screen_3.
    EXPECT_EQ(sceneName(), name);
    ASSERT_NE(eng::director().transition(), nullptr);
    EXPECT_EQ(eng::director().transition()->kind, eng::Transition::Kind::RotateAndZoom);
    EXPECT_FLOAT_EQ(eng::director().transition()->seconds, 1);
    const auto& fresh = level();
    EXPECT_NE(&fresh, before);
    EXPECT_EQ(fresh.score(), 0);
    EXPECT_EQ(fresh.elapsedSeconds(), 0);
    EXPECT_EQ(*fresh.hud().timeLabel->text(), "00:00");
    // HINTS is a global, so the hint spent before the restart stays spent, while score and clock,
    // which belong to the screen, start at 0.
    EXPECT_EQ(HINTS, shell::kInitialHints - 1);
    EXPECT_TRUE(fresh.touchEnabled());
}

INSTANTIATE_TEST_SUITE_P(Levels, FrameworkRestart, everyLevel());

// --- the back key ---------------------------------------------------------------

enum class State { Playing, HintShown, NoHintPopup, Paused, Completing, CompletionPopup, GameOver };

// The text becomes the test's name suffix, so it must be unique in the list and made of letters,
// digits or underscores.
struct BackCase {
    const char* what;
    State state;
};

class FrameworkBackKey : public FixtureLevel, public ::testing::WithParamInterface<BackCase> {
protected:
    // Whether any node of the running scene moves or changes scale within `seconds`.
    bool sceneAnimates(double seconds) {
        using Pose = std::tuple<float, float, float, float>;
        // Only position and scale count as movement; a node that merely fades or turns leaves its
        // pose unchanged.
        auto pose = [](const eng::Node& n) { return Pose{n.position().x, n.position().y, n.scaleX(), n.scaleY()}; };
        std::map<const eng::Node*, Pose> before;
        eng::forEachNode(*eng::director().runningScene(), [&](const eng::Node& n) { before[&n] = pose(n); });
        wait(seconds);
        bool changed = false;
        eng::forEachNode(*eng::director().runningScene(), [&](const eng::Node& n) {
            const auto found = before.find(&n);
            // Nodes added during the wait have no earlier pose and are passed over. Only the start
            // and the end are compared, so a node that is back at its old pose by then counts as
            // still.
            if (found != before.end() && found->second != pose(n)) changed = true;
        });
        return changed;
    }
    // Takes a freshly opened level into the given state by taps and waiting. It counts on a full
    // score of 10, so that the single clock tap, worth 10, completes the level. It returns void
    // because the ASSERT macros need that.
    void enter(State state) {
        switch (state) {
            case State::Playing: break;
            case State::HintShown: tap(kHintButton); break;
            case State::NoHintPopup:
                // With no hints left, the same button opens the no-hint popup instead of the hint.
                // That popup is reached through popup(), as the pause popup is.
                HINTS = 0;
                tap(kHintButton);
                ASSERT_NE(level().popup().menu, nullptr);
                break;
            case State::Paused: tap(kPauseButton); break;
            case State::Completing:
                tap(kClockOnly);
                ASSERT_NE(level().celebration(), nullptr);
                break;
            case State::CompletionPopup:
                tap(kClockOnly);
                // The tap only starts the celebration, which is the Completing state; the
                // completion popup comes after it, within this wait.
                wait(3.1);
                ASSERT_NE(level().endPopup().completionMenu, nullptr);
                break;
            case State::GameOver:
                // Just past the 180 seconds after which the clock ends the level.
                wait(180.1);
                ASSERT_NE(level().endPopup().gameOverMenu, nullptr);
                break;
        }
    }
};

TEST_P(FrameworkBackKey, LeadsAtOnceToARunningMainMenu) {
    // Lowers the full score to 10, so that one clock tap can reach the completion states.
    openFixture(withFullScore(1, 10));
    enter(GetParam().state);
    clearRecords();
    back();
    EXPECT_EQ(sceneName(), "HelloWorld");
    // The records were cleared after the state was entered, so this says that the key opened the
    // main menu and no other scene on the way.
    EXPECT_EQ(scenes_, (std::vector<std::string>{"HelloWorld"}));
    EXPECT_FALSE(eng::director().inTransition());
    // Matters most from the Paused state: the key has to resume the director as well, or the main
    // menu would come up frozen, which the last check would show as a scene without movement.
    EXPECT_FALSE(eng::director().isPaused());
    EXPECT_EQ(effectsPlayed("Button.mp3"), 0);
    EXPECT_TRUE(sceneAnimates(0.5));
}

// Each State has its case here; a new one needs a branch in enter() and a line in this list.
INSTANTIATE_TEST_SUITE_P(States, FrameworkBackKey,
                         ::testing::Values(BackCase{"Playing", State::Playing}, BackCase{"HintShown", State::HintShown},
                                           BackCase{"NoHintPopup", State::NoHintPopup},
                                           BackCase{"Paused", State::Paused},
                                           BackCase{"Completing", State::Completing},
                                           BackCase{"CompletionPopup", State::CompletionPopup},
                                           BackCase{"GameOver", State::GameOver}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
