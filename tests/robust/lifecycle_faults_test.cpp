// The phone locked and unlocked at awkward moments, the back key in the
// middle of a scene change, and the host re-making its drawing surface on
// every screen: the game carries on as if nothing had happened.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/host_api.hpp"
#include "shell/game_state.hpp"
#include "engine/application.hpp"
#include "level/fixture_level.hpp"
#include "menus/HelloWorld.hpp"

namespace {

using namespace fixture;

// Design points of the menus' buttons (on 1024 x 768 they are window points).
constexpr eng::Vec2 kPlay{902, 295};
constexpr eng::Vec2 kHome{160, 600};
constexpr eng::Vec2 kSkip{516, 143};
// Ordered by level, so level n is at index n - 1; toLevel relies on that order.
constexpr eng::Vec2 kLevelButtons[] = {{210, 395}, {525, 395}, {830, 395}, {353, 155}, {695, 155}};

// The case tables hold lambdas, which are not members of the fixture and reach it through a
// reference. The using-declarations therefore re-export the inherited steps as public, and the
// helpers below are public for the same reason.
class AwkwardMoments : public FixtureLevel {
public:
    // The steps the tables below are written with.
    using FixtureLevel::design;
    using FixtureLevel::openFixture;
    using GameFixture::start;
    using GameFixture::tap;
    using GameFixture::wait;

    void toMainMenu() {
        start();
        wait(1.0);  // the entrance moves have ended
    }
    void toSelection() {
        toMainMenu();
        tap(kPlay);
        // That makes 1.5 s; the last 0.1 s is slack, so the name is read after the transition has
        // ended.
        wait(1.6);  // 0.5 s before the change, 1 s of transition
        ASSERT_EQ(sceneName(), "Select_Levels");
    }
    // Takes 1 to 5; the table lookup does not check the range. An ASSERT that fails in toSelection
    // leaves only that helper, so the taps here still run and the final name check fails as well.
    void toLevel(int number) {
        toSelection();
        tap(kLevelButtons[number - 1]);
        if (number == 1) {
            // Level 1 comes after the four tip pages, each skipped.
            wait(0.4);
            for (int page = 1; page <= 4; ++page) {
                tap(kSkip);
                wait(0.2);
            }
        }
        wait(1.5);
        ASSERT_EQ(sceneName(), "Level_Screen_" + std::to_string(number));
    }
    void pressPause() { tap(design(kPauseButton.x, kPauseButton.y)); }
    // The index counts the popup's buttons: 0 leaves for the level selection, 1 plays on, 2
    // restarts. A negative index turns into a huge unsigned one, so at() throws instead of reading
    // outside the list.
    void pressPopupButton(int index) { press(buttonsOf(*level().popup().menu).at(static_cast<std::size_t>(index))); }
    void awayFor(double seconds) {
        eng::enterBackground();
        wait(seconds);  // the host keeps asking for frames; none of them runs
        eng::enterForeground();
    }
    // Frames until `done`, at most `limit`; the number of frames it took.
    int framesUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is tested before each frame, so one that already holds gives 0. One that
        // never holds gives `limit`, with no separate failure value; callers compare the result
        // with an expected count far below 600, so a timeout still fails.
        int n = 0;
        while (!done() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
};

// --- going to the background ------------------------------------------------------

struct Change {
    const char* name;
    std::function<void(AwkwardMoments&)> begin;  // leaves a transition just started
    double seconds;                              // how long it lasts
    const char* to;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class BackgroundDuringTransition : public AwkwardMoments, public ::testing::WithParamInterface<Change> {};

// With 1.0 s, total is 60 frames: 30 run, progress is near 0.5, and about 30 must remain after the
// absence. With 0.5 s the figures are 30, 15 and 15. The remainder is worked out from the measured
// progress, and one frame of tolerance covers where in a frame the transition began.
TEST_P(BackgroundDuringTransition, FreezesItAndItEndsAfterTheTimeItHadLeft) {
    const Change& c = GetParam();
    c.begin(*this);
    ASSERT_TRUE(eng::director().inTransition());
    const int total = static_cast<int>(c.seconds * 60);
    frames(total / 2);
    const float halfWay = eng::director().transitionProgress();
    // Ten seconds is far longer than any transition in the table, so if frames ran while away the
    // transition would be over, not just slightly ahead.
    awayFor(10);
    EXPECT_FLOAT_EQ(eng::director().transitionProgress(), halfWay) << "the transition moved in the background";
    const float framesLeft = (1 - halfWay) * static_cast<float>(total);
    EXPECT_NEAR(framesUntil([] { return !eng::director().inTransition(); }), framesLeft, 1);
    EXPECT_EQ(sceneName(), c.to);
    EXPECT_FALSE(eng::director().isPaused());
}

const Change kChanges[] = {
    {"MainMenuToSelection",
     [](AwkwardMoments& t) {
         t.toMainMenu();
         t.tap(kPlay);
         t.wait(0.5);
     },
     1.0, "Select_Levels"},
    {"SelectionToLevel3",
     [](AwkwardMoments& t) {
         t.toSelection();
         t.tap(kLevelButtons[2]);
         t.wait(0.3);
     },
     1.0, "Level_Screen_3"},
    {"PausedLevelToSelection",
     [](AwkwardMoments& t) {
         t.toLevel(2);
         t.pressPause();
         t.pressPopupButton(0);
     },
     0.5, "Select_Levels"},
    {"RestartFromThePausePopup",
     [](AwkwardMoments& t) {
         t.toLevel(4);
         t.pressPause();
         // The restarted level has the same name as the one left, so in this case the scene name
         // alone proves little; the checks on the transition carry the test.
         t.pressPopupButton(2);
     },
     1.0, "Level_Screen_4"},
};

INSTANTIATE_TEST_SUITE_P(Changes, BackgroundDuringTransition, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AwkwardMoments, BackgroundDuringTheCompletionWaitKeepsItsThreeSecondsOfPlay) {
    const auto& s = openFixture(withFullScore(1, 10));
    tap(kClockOnly);  // the one task: the touch-up wins
    frames(1);
    ASSERT_NE(s.celebration(), nullptr);
    wait(1);
    awayFor(30);
    // Two seconds of play were left: the popup comes then, not at once and not later.
    EXPECT_NEAR(framesUntil([&] { return s.endPopup().completionMenu != nullptr; }), 180 - 61, 1);
    EXPECT_EQ(s.endPopup().stars.size(), 3u) << "the time away does not count against the stars";
    EXPECT_EQ(s.elapsedSeconds(), 3);
}

TEST_F(AwkwardMoments, BackgroundWhilePausedComesBackPausedWithItsPopup) {
    const auto& s = openFixture();
    // Stopping half a second past a tick keeps the later reading clear of a boundary: 5.5 s and
    // the final 1 s make 6.5 s of play, which reads as 6.
    wait(5.5);
    pressPause();
    ASSERT_TRUE(eng::director().isPaused());
    // A copy, not a reference, so that the comparison below is with the text as it stood when the
    // pause began.
    const std::string clock = *s.hud().timeLabel->text();
    awayFor(60);
    EXPECT_TRUE(eng::director().isPaused());
    EXPECT_TRUE(s.popup().menu->reachable());
    wait(3);
    EXPECT_EQ(*s.hud().timeLabel->text(), clock) << "no tick while paused, away or back";
    pressPopupButton(1);  // play
    EXPECT_FALSE(eng::director().isPaused());
    EXPECT_TRUE(s.touchEnabled());
    wait(1);
    EXPECT_EQ(s.elapsedSeconds(), 6) << "the clock goes on from where it stood";
}

// --- the back key in the middle of a scene change -----------------------------------

struct BackCase {
    const char* name;
    std::function<void(AwkwardMoments&)> begin;  // leaves a transition under way
    const char* after;                           // the screen the back key leads to; "" when the game ends
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class BackDuringTransition : public AwkwardMoments, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackDuringTransition, IsTheIncomingScreensBackKeyAndLeavesAPlayableScreen) {
    const BackCase& c = GetParam();
    c.begin(*this);
    // 12 frames are 0.2 s, which is still inside the shortest transition here, the 0.5 s one out
    // of a paused level.
    frames(12);
    ASSERT_TRUE(eng::director().inTransition());
    back();
    if (std::string(c.after).empty()) {
        EXPECT_TRUE(eng::director().hasEnded());
        // An ended game has no menu left to try, so the checks below apply only to the cases that
        // lead to a screen.
        return;
    }
    EXPECT_EQ(sceneName(), c.after);
    EXPECT_FALSE(eng::director().inTransition());
    // Matters most for the cases that leave through the pause popup: a pause carried over would
    // freeze the menu's entrance.
    EXPECT_FALSE(eng::director().isPaused());
    // The main menu it leads to plays: its entrance ends and Play works.
    wait(1);
    auto* menu = screen<HelloWorld>();
    ASSERT_NE(menu, nullptr);
    // The button has to rest where the next tap lands, which shows that the entrance moves ran to
    // their end.
    EXPECT_EQ(menu->playButton()->position(), design(kPlay.x, kPlay.y));
    tap(kPlay);
    wait(1.6);
    EXPECT_EQ(sceneName(), "Select_Levels");
}

const BackCase kBackCases[] = {
    {"IntoSelection",
     [](AwkwardMoments& t) {
         t.toMainMenu();
         t.tap(kPlay);
         t.wait(0.5);
     },
     "HelloWorld"},
    {"IntoALevel",
     [](AwkwardMoments& t) {
         t.toSelection();
         t.tap(kLevelButtons[1]);
         t.wait(0.3);
     },
     "HelloWorld"},
    {"OutOfAPausedLevel",
     [](AwkwardMoments& t) {
         t.toLevel(5);
         t.pressPause();
         t.pressPopupButton(0);
     },
     "HelloWorld"},
    {"IntoARestartedLevel",
     [](AwkwardMoments& t) {
         t.toLevel(3);
         t.pressPause();
         t.pressPopupButton(2);
     },
     "HelloWorld"},
    // The main menu's own back key ends the game, also while it slides in.
    {"IntoTheMainMenu",
     [](AwkwardMoments& t) {
         t.toSelection();
         t.tap(kHome);
         t.wait(0.3);
     },
     ""},
};

INSTANTIATE_TEST_SUITE_P(Changes, BackDuringTransition, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- a second renderer initialisation ------------------------------------------------

struct Where {
    const char* name;
    std::function<void(AwkwardMoments&)> reach;
};

void PrintTo(const Where& w, std::ostream* os) { *os << w.name; }

class SecondRendererInit : public AwkwardMoments, public ::testing::WithParamInterface<Where> {};

// Needs a running scene, since it dereferences the pointer; the test asserts that there is one
// before calling it.
int nodeCount() {
    int n = 0;
    eng::forEachNode(*eng::director().runningScene(), [&n](const eng::Node&) { ++n; });
    return n;
}

TEST_P(SecondRendererInit, ChangesNothingOnThisScreen) {
    GetParam().reach(*this);
    eng::Scene* scene = eng::director().runningScene();
    ASSERT_NE(scene, nullptr);
    const int nodes = nodeCount();
    const bool paused = eng::director().isPaused();
    // Taken as values after the screen is reached, because a case may change them on the way, as
    // NoHintPopup does by setting HINTS to 0.
    const int music = MUSIC, hints = HINTS;
    // Reaching the screen has filled the records; emptied here, they can hold only what the two
    // calls below cause.
    clearRecords();

    // One size is smaller than the running window and one larger, so a call that took its size
    // over would show in windowSize().
    app::startGame(800, 600);
    app::startGame(2048, 1536);

    // The same pointer and the same node count together rule out both a rebuilt scene and nodes
    // added to the old one.
    EXPECT_EQ(eng::director().runningScene(), scene);
    EXPECT_EQ(eng::director().windowSize(), (eng::Size{1024, 768}));
    EXPECT_EQ(nodeCount(), nodes);
    EXPECT_EQ(eng::director().isPaused(), paused);
    EXPECT_EQ(MUSIC, music);
    EXPECT_EQ(HINTS, hints);
    // The message is evaluated only when the check fails, that is when log_ has a line, so front()
    // is never called on an empty log.
    EXPECT_TRUE(log_.empty()) << "first: " << log_.front();
    EXPECT_TRUE(audio_.empty());
    EXPECT_TRUE(hostCommands_.empty());
    EXPECT_TRUE(scenes_.empty());
}

const Where kScreens[] = {
    {"MainMenu", [](AwkwardMoments& t) { t.toMainMenu(); }},
    {"MainMenuEntering", [](AwkwardMoments& t) { t.start(); }},
    {"Selection", [](AwkwardMoments& t) { t.toSelection(); }},
    {"TipsPage",
     [](AwkwardMoments& t) {
         t.toSelection();
         t.tap(kLevelButtons[0]);
         t.wait(0.4);
     }},
    {"InATransition",
     [](AwkwardMoments& t) {
         t.toMainMenu();
         t.tap(kPlay);
         // 0.5 s pass before the change, so this is 0.3 s into the one-second transition.
         t.wait(0.8);
     }},
    {"Level1", [](AwkwardMoments& t) { t.toLevel(1); }},
    {"Level2", [](AwkwardMoments& t) { t.toLevel(2); }},
    {"Level3", [](AwkwardMoments& t) { t.toLevel(3); }},
    {"Level4", [](AwkwardMoments& t) { t.toLevel(4); }},
    {"Level5", [](AwkwardMoments& t) { t.toLevel(5); }},
    {"PausePopup",
     [](AwkwardMoments& t) {
         t.toLevel(2);
         t.pressPause();
     }},
    {"HintShown",
     [](AwkwardMoments& t) {
         t.toLevel(3);
         t.tap(t.design(kHintButton.x, kHintButton.y));
     }},
    {"NoHintPopup",
     [](AwkwardMoments& t) {
         t.toLevel(4);
         // Set once the level is up and just before the tap, so that the hint button finds no
         // hints left.
         HINTS = 0;
         t.tap(t.design(kHintButton.x, kHintButton.y));
     }},
    {"CompletionWait",
     [](AwkwardMoments& t) {
         t.openFixture(withFullScore(1, 10));
         t.tap(kClockOnly);
         // The popup comes three seconds after the win: 1 s falls inside the wait, and the 3.2 s
         // of the next case falls just after it.
         t.wait(1);
     }},
    {"CompletionPopup",
     [](AwkwardMoments& t) {
         t.openFixture(withFullScore(1, 10));
         t.tap(kClockOnly);
         t.wait(3.2);
     }},
    {"GameOver",
     [](AwkwardMoments& t) {
         t.toLevel(5);
         t.wait(181);
     }},
};

// GoogleTest builds the test names from these strings, so each must be unique within its table and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, SecondRendererInit, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
