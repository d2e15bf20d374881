// The end of a level: the win test, the celebration, the completion popup
// with its stars and buttons, the game-over popup, and both together.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "shell/game_state.hpp"
#include "shell/host_commands.hpp"
#include "level/fixture_level.hpp"

namespace {

using namespace fixture;

struct Window {
    int width;
    int height;
};

// Also ends up in the names of parameterized tests, where GoogleTest takes letters, digits and
// underscores: hence "1280x720" with a plain x.
std::string windowName(const Window& w) { return std::to_string(w.width) + "x" + std::to_string(w.height); }

// One node of a popup as it should be built.
struct Part {
    const char* kind;
    // What shown() must return for the node: a picture's file name, a label's text, or nothing for
    // a menu.
    std::string shows;
    // In window coordinates, already scaled by design(), star() or centre().
    eng::Vec2 at;
    int z;
};

// Shared by the suites below. A popup is checked by taking a node known to be older than it,
// collecting what was added later and comparing that with a list of parts in build order.
class FrameworkEnd : public FixtureLevel {
protected:
    // Wins a fixture whose full score is one task (the clock).
    void win() {
        // design() turns a 1024x768 point into the window's, so the tap hits the clock at other
        // window sizes too. An ASSERT in a helper returns from the helper alone, so a caller goes
        // on even if the win failed.
        tap(design(kClockOnly.x, kClockOnly.y));
        ASSERT_NE(level().celebration(), nullptr);
    }
    // The level screen's children added after `after`, in build order.
    std::vector<const eng::Node*> builtAfter(const eng::Node* after) const {
        std::vector<const eng::Node*> nodes;
        for (const auto& child : level().children()) {
            if (child->orderAdded() > after->orderAdded()) nodes.push_back(child.get());
        }
        // Sorting by orderAdded makes the result independent of the order in which children()
        // lists the nodes. `after` itself is left out, as the comparison above is strict.
        std::sort(nodes.begin(), nodes.end(), [](auto* a, auto* b) { return a->orderAdded() < b->orderAdded(); });
        return nodes;
    }
    void expectParts(const std::vector<const eng::Node*>& nodes, const std::vector<Part>& parts) const {
        // Equal lengths are required before the loop, which indexes both lists with the same i.
        ASSERT_EQ(nodes.size(), parts.size());
        // The design space is 1024x768, and each axis scales on its own: at 1280x720 sx is 1.25
        // and sy is 0.9375.
        const float sx = window_.width / 1024, sy = window_.height / 768;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE("node " + std::to_string(i) + ": " + parts[i].shows);
            EXPECT_EQ(nodes[i]->kind(), std::string(parts[i].kind));
            EXPECT_EQ(shown(*nodes[i]), parts[i].shows);
            EXPECT_FLOAT_EQ(nodes[i]->position().x, parts[i].at.x);
            EXPECT_FLOAT_EQ(nodes[i]->position().y, parts[i].at.y);
            EXPECT_EQ(nodes[i]->zOrder(), parts[i].z);
            // A menu holds the buttons and its scale is not compared; the buttons get their own
            // call of expectParts.
            if (std::string(parts[i].kind) != "menu") {
                EXPECT_FLOAT_EQ(nodes[i]->scaleX(), sx);
                EXPECT_FLOAT_EQ(nodes[i]->scaleY(), sy);
            }
        }
    }
    // A star as it stands, the divisors swapped against the design space.
    Part star(const char* picture, float x) const {
        // x is divided by 768 and y by 1024, unlike design(). At 1024x768 a star at 233 stands at
        // x = 233 * 1024 / 768, about 310.67, and y = 480 * 768 / 1024 = 360. The z of 250 puts
        // stars above the popup's 200 and lets tests pick them out.
        return {"sprite", picture, {x * window_.width / 768, 480 * window_.height / 1024}, 250};
    }
    // Checks the result kept outside the level object, with the time split up: 180 seconds must
    // read as 3 minutes and 0 seconds. The hour is expected to be 0.
    void expectResult(int score, int minutes, int seconds) const {
        EXPECT_EQ(SCORE, score);
        EXPECT_EQ(HOUR, 0);
        EXPECT_EQ(MINUTE, minutes);
        EXPECT_EQ(SECOUND, seconds);
    }
};

// --- the win test and the celebration ---------------------------------------------

class FrameworkWin : public FrameworkEnd {};

// The score reaches the full score on a touch-down; the win comes with the lift.
TEST_F(FrameworkWin, TheLiftAtTheFullScoreStartsTheCelebrationAndThreeSecondsLaterTheCompletion) {
    const auto& s = openFixture(withFullScore(1, 20), 1280, 720);
    tap(design(kClockOnly.x, kClockOnly.y));
    EXPECT_EQ(s.score(), 10);
    EXPECT_FALSE(logged("you win"));
    const eng::Vec2 both = design(kClockAndCap.x, kClockAndCap.y);  // (643.75, 618.75)
    downOnly(both);
    // The clock has already scored its 10, so the point it shares with the cap adds just the cap's
    // 10. On a fresh level the same point gives 20 at once.
    ASSERT_EQ(s.score(), 20);
    EXPECT_FALSE(logged("you win"));
    upOnly(both);
    EXPECT_TRUE(logged("X==>643.750000,Y==618.750000"));
    EXPECT_EQ(countLogged("you win"), 1);
    EXPECT_EQ(s.celebration(), nullptr);
    // The lift logs the win, but the celebration is not there until the next frame, hence the null
    // check before this step and the non-null one after it.
    frames(1);
    const eng::ParticleSystem* celebration = s.celebration();
    ASSERT_NE(celebration, nullptr);
    EXPECT_EQ(shown(*celebration), "Full Clean.plist");
    EXPECT_EQ(celebration->position(), centre());
    EXPECT_EQ(celebration->zOrder(), 100);
    // Both axes use the height's factor, 720 / 768 = 0.9375, so the effect is not stretched
    // sideways by the 1.25 that the popup's parts get.
    EXPECT_FLOAT_EQ(celebration->scaleX(), 720.0f / 768);
    EXPECT_FLOAT_EQ(celebration->scaleY(), 720.0f / 768);
    EXPECT_EQ(effectsPlayed("Complete.wav"), 1);
    EXPECT_FALSE(s.touchEnabled());
    EXPECT_TRUE(hostCommands_.empty());

    // 179 frames and one more make 180, three seconds at 60 frames a second. Looking on both sides
    // of the last frame pins the delay to the exact frame.
    frames(179);
    EXPECT_EQ(s.endPopup().completionMenu, nullptr);
    frames(1);
    EXPECT_NE(s.endPopup().completionMenu, nullptr);
    // The ad command goes out with the completion popup; the list was still empty when the
    // celebration began.
    EXPECT_EQ(hostCommands_, (std::vector<std::string>{shell::adUnitId()}));
    EXPECT_EQ(countLogged("you win"), 1);
}

TEST_F(FrameworkWin, BelowTheFullScoreNoLiftWins) {
    const auto& s = openFixture(withFullScore(1, 30));
    tap(kClockAndCap);
    ASSERT_EQ(s.score(), 20);
    // One more lift, still below 30 points, and then a wait longer than the three seconds between
    // a win and its popup, so a late win would be seen too.
    drag(kToyOnly, {500, 600}, 3);
    wait(4);
    EXPECT_FALSE(logged("you win"));
    EXPECT_EQ(s.celebration(), nullptr);
    EXPECT_TRUE(s.touchEnabled());
}

// --- the completion popup -------------------------------------------------------------

class FrameworkCompletion : public FrameworkEnd, public ::testing::WithParamInterface<std::tuple<int, Window>> {};

TEST_P(FrameworkCompletion, PopupShowsStarsTimeScoreAndTheLevelsButtons) {
    const auto [number, window] = GetParam();
    const auto& s = openFixture(withFullScore(number, 10), window.width, window.height);
    // The clock runs on through the celebration: a win at 10 seconds and three more give the 13
    // expected below.
    runUntilElapsed(10);
    win();
    // Kept as the marker for builtAfter: it is the last node added before the popup's own.
    const eng::Node* celebration = s.celebration();
    wait(3);
    ASSERT_NE(s.endPopup().completionMenu, nullptr);
    EXPECT_EQ(s.elapsedSeconds(), 13);
    EXPECT_FALSE(s.touchEnabled());

    const bool last = number == 5;
    // The first level's menu has a z of its own; the others share the z of the popup's pictures.
    const int menuZ = number == 1 ? 205 : 200;
    // In build order, not drawing order: the stars are made first, yet their z of 250 puts them on
    // top. There are three because 13 seconds is below the 100 at which one is lost.
    std::vector<Part> parts = {
        star("Comp_big_3.png", 233),
        star("Comp_big_2.png", 382),
        star("Comp_big_1.png", 537),
        {"sprite", "level complete_bg.png", centre(), 200},
        {"sprite", "level complete_frame.png", centre(), 200},
        {"sprite", "level completed_ tittel.png", design(512, 560), 200},
        {"sprite", "Comp_Time.png", design(310, 470), 200},
        {"label", "00:13", design(360, 470), 200},
        {"sprite", "Comp_Score.png", design(695, 470), 200},
        {"label", "10", design(750, 472), 200},
        {"menu", "", {0, 0}, menuZ},
    };
    expectParts(builtAfter(celebration), parts);
    EXPECT_EQ(s.endPopup().timeLabel->fontSize(), 30);
    EXPECT_EQ(s.endPopup().scoreLabel->fontSize(), 35);
    for (const eng::Label* label : {s.endPopup().timeLabel, s.endPopup().scoreLabel}) {
        EXPECT_EQ(label->fontName(), "SnowForSanta");
        EXPECT_EQ(label->color(), eng::kYellow);
    }

    // The fifth level has no next button, and its other three stand at different x positions, so
    // each position depends on `last`.
    std::vector<Part> buttons = {{"button", "Comp_level.png", design(last ? 325 : 260, 235), 0}};
    if (!last) buttons.push_back({"button", "level complete_next_btn.png", design(590, 235), 0});
    buttons.push_back({"button", "level complete_replay.png", design(last ? 520 : 430, 235), 0});
    buttons.push_back({"button", "complete_fb_btn.png", design(last ? 700 : 750, 235), 0});
    const auto made = buttonsOf(*s.endPopup().completionMenu);
    // Copied into a vector of Node pointers, the type expectParts takes, since buttonsOf returns
    // buttons.
    expectParts({made.begin(), made.end()}, buttons);
    EXPECT_EQ(s.levelSelectionButton(), made.front());

    expectResult(10, 0, 13);
    wait(3);
    // Another three seconds change neither the count nor the label in the HUD: the clock stops at
    // the completion.
    EXPECT_EQ(s.elapsedSeconds(), 13);
    EXPECT_EQ(*s.hud().timeLabel->text(), "00:13");
}

// Ten cases, five levels in two windows: one window has the design size, where the popup's scales
// are 1, and the other scales x and y by different factors. A name reads "Level3_1280x720".
INSTANTIATE_TEST_SUITE_P(LevelsAndWindows, FrameworkCompletion,
                         ::testing::Combine(everyLevel(),
                                            ::testing::Values(Window{1024, 768}, Window{1280, 720})),
                         [](const auto& info) {
                             return "Level" + std::to_string(std::get<0>(info.param)) + "_" +
                                    windowName(std::get<1>(info.param));
                         });

struct Stars {
    int seconds;  // elapsed when the completion popup opens
    int count;
};

class FrameworkStars : public FrameworkEnd, public ::testing::WithParamInterface<Stars> {};

TEST_P(FrameworkStars, StarsFollowTheElapsedSecondsAtTheCompletion) {
    const Stars& c = GetParam();
    const auto& s = openFixture(withFullScore(1, 10));
    // Three seconds go by between the win and the popup, so for a count of 99 the win comes at 96.
    runUntilElapsed(c.seconds - 3);
    win();
    wait(3);
    ASSERT_NE(s.endPopup().completionMenu, nullptr);
    ASSERT_EQ(s.elapsedSeconds(), c.seconds);
    const char* pictures[] = {"Comp_big_3.png", "Comp_big_2.png", "Comp_big_1.png"};
    // Stars are lost from the end of the list: with a count of 2, Comp_big_1.png is the one
    // missing.
    std::vector<std::string> expected(pictures, pictures + c.count);
    std::vector<std::string> made;
    for (const eng::Node* n : built("sprite")) {
        // Other sprites of the level and popup are passed over by their z; 250 belongs to the
        // stars.
        if (n->zOrder() == 250) made.push_back(shown(*n));
    }
    EXPECT_EQ(made, expected);
}

// The values sit on both sides of each limit: 99 and 100 for the third star, 139 and 140 for the
// second. 179 is the last whole second before the game over.
INSTANTIATE_TEST_SUITE_P(Seconds, FrameworkStars,
                         ::testing::Values(Stars{99, 3}, Stars{100, 2}, Stars{139, 2}, Stars{140, 1}, Stars{179, 1}),
                         [](const auto& info) { return std::to_string(info.param.seconds) + "s"; });

// --- the completion popup's buttons ------------------------------------------------------

enum class Pressed { LevelSelection, Next, Replay };

struct ButtonCase {
    int level;
    Pressed button;
    // Null for the level's own screen, whose name the test builds from `level`. The pointer must
    // be to text that lasts, such as a literal, because the cases outlive the function that makes
    // them.
    const char* scene;
    eng::Transition::Kind transition;
    float seconds;
    bool clicks;  // plays the button sound
};

// Five levels with three buttons each, less the missing next button of level 5, make 14 cases.
std::vector<ButtonCase> completionButtons() {
    using Kind = eng::Transition::Kind;
    std::vector<ButtonCase> cases;
    // Indexed by the level being left, from 1 to 4, so entry 0 is a filler: next[3] is
    // "Level_Screen_4".
    const char* next[] = {"", "Level_Screen_2", "Level_Screen_3", "Level_Screen_4", "Level_Screen_5"};
    for (int n = 1; n <= 5; ++n) {
        const std::string self = "Level_Screen_" + std::to_string(n);
        cases.push_back({n, Pressed::LevelSelection, "Select_Levels", Kind::SlideInFromLeft, 0.5f, true});
        if (n < 5) {
            // Level 3 differs from the rest: it fades for a full second where the others slide for
            // half of one. The next button makes no button sound on any level.
            cases.push_back({n, Pressed::Next, next[n], n == 3 ? Kind::Fade : Kind::SlideInFromRight, n == 3 ? 1.0f : 0.5f,
                             false});
        }
        cases.push_back({n, Pressed::Replay, nullptr, Kind::RotateAndZoom, 1, true});
    }
    return cases;
}

std::string caseName(const ButtonCase& c) {
    // Indexed by the value of Pressed, so the names must stay in the order of its enumerators.
    const char* names[] = {"LevelSelection", "Next", "Replay"};
    return "Level" + std::to_string(c.level) + names[static_cast<int>(c.button)];
}

// Named by its case, so that failure messages do not print the struct's raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << caseName(c); }

class FrameworkCompletionButton : public FrameworkEnd, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(FrameworkCompletionButton, OpensItsSceneWithItsTransition) {
    const ButtonCase& c = GetParam();
    const auto& s = openFixture(withFullScore(c.level, 10));
    win();
    // A little over the three seconds, so the popup and its menu are there before the buttons are
    // looked up.
    wait(3.1);
    const auto buttons = buttonsOf(*s.endPopup().completionMenu);
    // Replay is counted from the end, as the next button before it may be missing: index 2 of four
    // buttons, index 1 of the three on level 5. The share button is last.
    const std::size_t index = c.button == Pressed::LevelSelection ? 0 : c.button == Pressed::Next ? 1 : buttons.size() - 2;
    const eng::Button* button = buttons.at(index);
    // A button's position is relative to its menu, while touches are given in scene coordinates,
    // so the parent converts it.
    const eng::Vec2 p = button->parent()->toScene(button->position());
    // Forgets the sounds of the win, so that the count below covers this press alone.
    clearRecords();
    downOnly(p);
    upOnly(p);
    EXPECT_EQ(effectsPlayed("Button.mp3"), c.clicks ? 1 : 0);
    // The new scene is looked for one frame after the lift, not straight after it.
    frames(1);
    const std::string scene = c.scene ? c.scene : "Level_Screen_" + std::to_string(c.level);
    EXPECT_EQ(sceneName(), scene);
    ASSERT_NE(eng::director().transition(), nullptr);
    EXPECT_EQ(eng::director().transition()->kind, c.transition);
    EXPECT_FLOAT_EQ(eng::director().transition()->seconds, c.seconds);
}

INSTANTIATE_TEST_SUITE_P(Buttons, FrameworkCompletionButton, ::testing::ValuesIn(completionButtons()),
                         [](const auto& info) { return caseName(info.param); });

TEST_F(FrameworkEnd, ShareSendsShareOnEveryPressAndChangesNothingElse) {
    const auto& s = openFixture(withFullScore(5, 10));
    win();
    wait(3.1);
    const eng::Button* share = s.endPopup().shareButton;
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(shown(*share), "complete_fb_btn.png");
    clearRecords();
    for (int press = 1; press <= 3; ++press) {
        // Worked out anew for each press, from where the button stands at that moment.
        const eng::Vec2 p = share->parent()->toScene(share->position());
        downOnly(p);
        upOnly(p);
        // Checked after each press, before time is moved on, so a command sent late or twice fails
        // at the press that caused it.
        EXPECT_EQ(hostCommands_.size(), static_cast<std::size_t>(press));
        EXPECT_GT(share->runningActionCount(), 0u);
        wait(0.5);
    }
    // The ad command sent with the popup was dropped by clearRecords, which leaves the three
    // shares alone in the list.
    EXPECT_EQ(hostCommands_, (std::vector<std::string>{"share", "share", "share"}));
    EXPECT_EQ(effectsPlayed("Button.mp3"), 3);
    EXPECT_EQ(sceneName(), "Fixture");
    // Still the same level object: sharing has not rebuilt the screen.
    EXPECT_EQ(&level(), &s);
}

// --- game over ---------------------------------------------------------------------------

class FrameworkGameOver : public FrameworkEnd, public ::testing::WithParamInterface<Window> {};

TEST_P(FrameworkGameOver, PopupShowsTheTimeAndScoreInRedAndTwoButtons) {
    const auto [w, h] = GetParam();
    const auto& s = openFixture(w, h);
    tap(design(kClockAndCap.x, kClockAndCap.y));
    ASSERT_EQ(s.score(), 20);
    // No celebration exists here to mark where the popup begins, so the newest label serves as the
    // marker.
    const eng::Node* lastBefore = built("label").back();  // the second "+10"
    wait(180);
    ASSERT_NE(s.endPopup().gameOverMenu, nullptr);
    EXPECT_FALSE(s.touchEnabled());
    // Each label has the same point and z as its GO_label.png plate, so being built after it is
    // what puts the text on top.
    const std::vector<Part> parts = {
        {"sprite", "Game_over_bg.png", centre(), 200},
        {"sprite", "Game_over_frame.png", centre(), 200},
        {"sprite", "GO_TimesUp.png", design(512, 526), 200},
        {"sprite", "game_over_stiker.png", design(512, 344), 200},
        {"sprite", "GO_label.png", design(300, 435), 200},
        {"label", "03:00", design(300, 435), 200},
        {"sprite", "GO_label.png", design(715, 435), 200},
        {"label", "20", design(715, 435), 200},
        {"menu", "", {0, 0}, 200},
    };
    expectParts(builtAfter(lastBefore), parts);
    for (const eng::Label* label : {s.endPopup().timeLabel, s.endPopup().scoreLabel}) {
        EXPECT_EQ(label->fontName(), "SnowForSanta");
        EXPECT_FLOAT_EQ(label->fontSize(), 40);
        EXPECT_EQ(label->color(), eng::kRed);
    }
    const auto made = buttonsOf(*s.endPopup().gameOverMenu);
    expectParts({made.begin(), made.end()}, {{"button", "game_over_home.png", design(277, 270), 0},
                                             {"button", "game_over_replay.png", design(738, 270), 0}});
    expectResult(20, 3, 0);
    // Unlike the completion, the game over sends the host no ad command.
    EXPECT_TRUE(hostCommands_.empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, FrameworkGameOver, ::testing::Values(Window{1024, 768}, Window{1280, 720}),
                         [](const auto& info) { return windowName(info.param); });

TEST_F(FrameworkEnd, GameOverHomeButtonGoesToTheMainMenu) {
    const auto& s = openFixture();
    wait(180.1);
    const eng::Button* home = s.endPopup().homeButton;
    ASSERT_NE(home, nullptr);
    const eng::Vec2 p = home->parent()->toScene(home->position());
    clearRecords();
    downOnly(p);
    upOnly(p);
    // Guards the front() below, which must not be called on an empty list.
    ASSERT_FALSE(audioCalls().empty());
    EXPECT_EQ(audioCalls().front(), call(eng::AudioOp::EffectPlay, "Button.mp3"));
    EXPECT_TRUE(logged("home pop up clicked"));
    EXPECT_GT(home->runningActionCount(), 0u);
    frames(1);
    EXPECT_EQ(sceneName(), "HelloWorld");
    ASSERT_NE(eng::director().transition(), nullptr);
    EXPECT_EQ(eng::director().transition()->kind, eng::Transition::Kind::SlideInFromLeft);
    EXPECT_FLOAT_EQ(eng::director().transition()->seconds, 0.5f);
}

TEST_F(FrameworkEnd, ReplayAfterGameOverGivesAFullHundredAndEightySeconds) {
    openFixture();
    wait(180.1);
    const auto buttons = buttonsOf(*level().endPopup().gameOverMenu);
    press(buttons.at(1));
    EXPECT_EQ(sceneName(), "Level_Screen_1");
    // Asked for again after the press, as replay has put a new level in the old one's place; a
    // reference taken before would belong to the old one.
    const auto& fresh = level();
    EXPECT_EQ(fresh.elapsedSeconds(), 0);
    EXPECT_EQ(fresh.endPopup().gameOverMenu, nullptr);
    // Elapsed seconds are whole, so 179.5 reads 179 and there is no popup yet; 0.6 more passes
    // 180. Any time carried over from the first game would bring the end too early.
    wait(179.5);
    EXPECT_EQ(fresh.elapsedSeconds(), 179);
    EXPECT_EQ(fresh.endPopup().gameOverMenu, nullptr);
    wait(0.6);
    EXPECT_NE(fresh.endPopup().gameOverMenu, nullptr);
}

// A hint does not stop the clock: the game over comes while it is up, above it.
TEST_F(FrameworkEnd, TheGameOverComesWhileAHintIsShown) {
    const auto& s = openFixture();
    runUntilElapsed(179);
    tap(kHintButton);
    wait(0.6);
    ASSERT_NE(s.endPopup().gameOverMenu, nullptr);
    EXPECT_EQ(s.hintPicture()->position(), centre());
    // The hint stays up under the popup: it is neither removed nor moved, only outranked by z.
    EXPECT_LT(s.hintPicture()->zOrder(), s.endPopup().gameOverMenu->zOrder());
    EXPECT_EQ(*s.endPopup().timeLabel->text(), "03:00");
}

// A win in the last 3 s: the clock's game over comes first, and the
// completion popup 3 s after the win, over it and without stars.
TEST_F(FrameworkEnd, AWinInTheLastSecondsShowsGameOverThenTheCompletionOverIt) {
    const auto& s = openFixture(withFullScore(1, 10));
    // A win at 178 makes the completion due at about 181, after the clock's limit of 180, so both
    // popups come.
    runUntilElapsed(178);
    win();
    runUntilElapsed(180, 1);
    ASSERT_NE(s.endPopup().gameOverMenu, nullptr);
    EXPECT_EQ(s.endPopup().completionMenu, nullptr);
    expectResult(10, 3, 0);

    wait(1.6);
    ASSERT_NE(s.endPopup().completionMenu, nullptr);
    // The clock stopped with the game over, so the completion too shows 180 seconds, though it
    // opens about a second later.
    EXPECT_EQ(s.elapsedSeconds(), 180);
    EXPECT_EQ(*s.endPopup().timeLabel->text(), "03:00");
    EXPECT_GT(s.endPopup().completionMenu->orderAdded(), s.endPopup().gameOverMenu->orderAdded());
    // At 180 seconds the last star is gone as well, so no sprite may have the stars' z.
    for (const eng::Node* n : built("sprite")) EXPECT_NE(n->zOrder(), 250) << shown(*n);
    expectResult(10, 3, 0);
    // One command for two popups, the completion's.
    EXPECT_EQ(hostCommands_, (std::vector<std::string>{shell::adUnitId()}));
    wait(2);
    EXPECT_EQ(s.elapsedSeconds(), 180);

    // Where the two popups' buttons overlap, the completion popup's takes the touch.
    const eng::Vec2 both{270, 250};
    // These two checks keep the test honest: if the layout moves and the point leaves either
    // button, they fail before the tap can pass for the wrong reason.
    ASSERT_TRUE(s.levelSelectionButton()->boundingBox().contains(both));
    ASSERT_TRUE(s.endPopup().homeButton->boundingBox().contains(both));
    tap(both);
    // The home button underneath would have opened "HelloWorld", so the scene's name tells which
    // of the two took the touch.
    EXPECT_EQ(sceneName(), "Select_Levels");
}

}  // namespace
