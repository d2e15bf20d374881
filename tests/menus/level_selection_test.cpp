// The level selection screen: how it is built (the advertisement request
// first), the level 2 to 5 buttons, the home button, the back key from every
// state, and one advertisement request for every build, also when a level's
// pause popup leads back here.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "shell/host_commands.hpp"
#include "level/LevelScreen.hpp"
#include "menus/menu_fixture.hpp"

namespace {

using namespace menutest;

// The tests compare the timeline with whole expected lists, so this string must match the recorded
// line exactly, file name and spaces included.
const std::string kClick = "audio effect-play Button.mp3";

struct SelectNode {
    const char* shows;
    std::optional<eng::Vec2> at;  // a design position; none: the window centre
};

// The rows stand in the order of the layer's children, and the tests index the children by it: 0
// is the background, 1 the title, 2 the home button, and level n is at 2 + n. A node added or
// moved on the screen needs the same change here.
const SelectNode kLayout[] = {
    {"Level_Bg.png", std::nullopt},         {"Level_title.png", eng::Vec2{520, 580}},
    {"Level_Home.png", eng::Vec2{160, 600}}, {"Level_1.png", eng::Vec2{210, 395}},
    {"Level_2.png", eng::Vec2{525, 395}},    {"Level_3.png", eng::Vec2{830, 395}},
    {"Level_4.png", eng::Vec2{353, 155}},    {"Level_5.png", eng::Vec2{695, 155}},
};
// The title keeps pulsing, so its scale is no fixed value. The layout test leaves it out of the
// scale check and checks the pulse instead.
constexpr std::size_t kTitleIndex = 1;

// Design positions of the buttons.
constexpr eng::Vec2 kHome{160, 600};
// Level n is at index n - 1, so level 4 is kLevelButton[3], at (353, 155). The points repeat those
// in kLayout and must change with them.
constexpr eng::Vec2 kLevelButton[] = {{210, 395}, {525, 395}, {830, 395}, {353, 155}, {695, 155}};
constexpr eng::Vec2 kSkip{516, 143};

class LevelSelection : public MenuFixture, public ::testing::WithParamInterface<Window> {
protected:
    eng::Vec2 at(eng::Vec2 designPoint) const { return design(designPoint.x, designPoint.y); }
    // Takes 1 to 5. Nothing checks the range, and 0 or 6 would read outside the array.
    eng::Vec2 levelButton(int number) const { return at(kLevelButton[number - 1]); }
    // The new scene's name already shows while it slides in, so the end of the transition is
    // awaited too. A failed ASSERT only leaves this helper, and the calling test goes on.
    void waitForScene(const std::string& name) {
        ASSERT_GE(framesUntil([&] { return sceneName() == name && !eng::director().inTransition(); }), 0)
            << "never reached " << name;
    }
    // The null check must come first, because the next lines read through the pointer. It is an
    // ASSERT, which needs a function returning void.
    void expectTransition(eng::Transition::Kind kind, float seconds) {
        ASSERT_NE(eng::director().transition(), nullptr);
        EXPECT_EQ(eng::director().transition()->kind, kind);
        EXPECT_FLOAT_EQ(eng::director().transition()->seconds, seconds);
    }
    // Gives the expected host commands when n screens have been built and nothing else was sent:
    // the same unit id n times.
    std::vector<std::string> adRequests(std::size_t n) const { return std::vector<std::string>(n, shell::adUnitId()); }
};

// Goes through the main menu's Play button so that the records cover the whole build. Only down()
// is used, because lifting the finger would log the touch point and add a line to the timeline.
TEST_P(LevelSelection, IsBuiltWithTheAdvertisementRequestFirstAndItsRowsInPlace) {
    launch(GetParam());
    wait(0.8);
    clearRecords();
    down(design(902, 295));
    // The first host command marks the moment the screen is built. The new scene becomes the
    // running one only kSceneTakesOver frames later, and levelSelection() is not read before that.
    ASSERT_GE(framesUntil([this] { return !hostCommands_.empty(); }), 0);
    frames(kSceneTakesOver);

    // The order matters as much as the content: the advertisement request comes before the size
    // logs and the audio calls, and the scene line comes last.
    const std::vector<std::string> expected = {
        kClick,
        std::string("host ") + shell::adUnitId(),
        "log " + formatted("Width=%f", window_.width),
        "log " + formatted("Height=%f", window_.height),
        "log " + formatted("scaleFactorx==%f", sx()),
        "log " + formatted("scaleFactory==%f", sy()),
        "audio effects-resume",
        "audio music-resume",
        "audio music-play Start.mp3 loop",
        "scene Select_Levels",
    };
    EXPECT_EQ(timeline_, expected);
    EXPECT_EQ(hostCommands_, adRequests(1));

    const Select_Levels& screen = levelSelection();
    EXPECT_TRUE(screen.touchEnabled());
    EXPECT_TRUE(screen.backKeyEnabled());
    EXPECT_EQ(screen.tipsFlag(), 0);
    EXPECT_EQ(screen.tipsPage(), 1);
    const auto nodes = layerChildren();
    ASSERT_EQ(nodes.size(), std::size(kLayout)) << "no sound button, no tips yet";
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(kLayout[i].shows);
        EXPECT_EQ(std::string(nodes[i]->kind()), "sprite");
        EXPECT_EQ(*nodes[i]->picture(), kLayout[i].shows);
        EXPECT_EQ(nodes[i]->zOrder(), 0);
        // A row without a position belongs at the window's centre. The others are design points
        // converted to the window under test.
        expectAt(*nodes[i], kLayout[i].at ? at(*kLayout[i].at) : windowCentre());
        if (i != kTitleIndex) expectScale(*nodes[i], sx(), sy());
    }
    expectTitlePulse({nodes[kTitleIndex]}, kSceneTakesOver);
}

// The delay is 0.3 s. expectSquash has already run 0.2 s of it, so at 60 frames a second 18 - 12 =
// 6 frames remain, plus the frames the scene needs to take over.
TEST_P(LevelSelection, HomeSlidesInTheMainMenuFromTheLeftAfterAThirdOfASecond) {
    openLevelSelection(GetParam());
    clearRecords();
    down(at(kHome));
    EXPECT_EQ(timeline_, std::vector<std::string>{kClick});
    expectSquash(*layerChildren()[2], 2);
    EXPECT_EQ(sceneName(), "Select_Levels");
    EXPECT_EQ(framesUntil([this] { return sceneName() == "HelloWorld"; }),
              framesFor(0.3) - framesFor(0.2) + kSceneTakesOver);
    expectTransition(eng::Transition::Kind::SlideInFromLeft, 1.0f);
    EXPECT_EQ(transitionFrames(), framesFor(1.0));
    // Going home builds the main menu, which sends no advertisement request.
    EXPECT_TRUE(hostCommands_.empty());
}

TEST_P(LevelSelection, TouchesOffTheButtonsOnlyMoveTheTouchPoint) {
    openLevelSelection(GetParam());
    // The points are an empty spot, the title, and the gap between the buttons of level 1 (x 210)
    // and level 2 (x 525).
    for (const eng::Vec2 p : {design(900, 700), design(520, 580), design(370, 395)}) {
        clearRecords();
        tap(p);
        // Longer than the 0.3 s button delay, so a button hit by mistake would have added its
        // scene change to the timeline by now.
        wait(0.5);
        EXPECT_EQ(timeline_, std::vector<std::string>{"log " + formatted("X==>%f", p.x) + formatted(",Y==%f", p.y)});
        EXPECT_NEAR(levelSelection().touchPoint().x, p.x, 1e-3);
        EXPECT_NEAR(levelSelection().touchPoint().y, p.y, 1e-3);
        EXPECT_EQ(levelSelection().tipsFlag(), 0);
        EXPECT_EQ(layerChildren().size(), std::size(kLayout));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LevelSelection, ::testing::ValuesIn(kWindows), windowName);

// --- levels 2 to 5 ------------------------------------------------------------------

class LevelButtonsByWindow : public MenuFixture, public ::testing::WithParamInterface<std::tuple<int, Window>> {};

// Runs for each pair of level and window. Level 1 is left out because it shows its tips before the
// level opens.
TEST_P(LevelButtonsByWindow, OpenTheirLevelAfterAThirdOfASecondSlidingInFromTheRight) {
    const auto [number, window] = GetParam();
    openLevelSelection(window);
    clearRecords();
    const eng::Vec2 button = design(kLevelButton[number - 1].x, kLevelButton[number - 1].y);
    down(button);
    EXPECT_EQ(timeline_, std::vector<std::string>{kClick});
    // Children 0 to 2 are the background, title and home button, so level 2 is child 4 and level 5
    // is child 7.
    expectSquash(*layerChildren()[static_cast<std::size_t>(2 + number)], 2);
    EXPECT_EQ(levelSelection().tipsFlag(), 0);
    EXPECT_EQ(layerChildren().size(), std::size(kLayout)) << "levels 2 to 5 show no tips";

    // Built outside the lambda below, which captures it by reference. Before C++20 a lambda may
    // not capture a structured binding such as number.
    const std::string level = "Level_Screen_" + std::to_string(number);
    EXPECT_EQ(framesUntil([&] { return sceneName() == level; }), framesFor(0.3) - framesFor(0.2) + kSceneTakesOver);
    ASSERT_NE(eng::director().transition(), nullptr);
    EXPECT_EQ(eng::director().transition()->kind, eng::Transition::Kind::SlideInFromRight);
    EXPECT_FLOAT_EQ(eng::director().transition()->seconds, 1.0f);
    EXPECT_EQ(transitionFrames(), framesFor(1.0));
    EXPECT_EQ(scenes_, std::vector<std::string>{level});
    EXPECT_TRUE(hostCommands_.empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelButtonsByWindow,
                         ::testing::Combine(::testing::Values(2, 3, 4, 5),
                                            ::testing::Values(Window{1024, 768}, Window{2048, 1536})),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique within the suite, so both the level and the window size
                             // go into the name.
                             const Window w = std::get<1>(info.param);
                             return "Level" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::to_string(w.width) + "x" + std::to_string(w.height);
                         });

// --- one advertisement request per build -------------------------------------------

TEST_P(LevelSelection, EveryBuildSendsOneAdvertisementRequestAlsoBackFromALevelsPausePopup) {
    // The records are never cleared in this test, so the expected count is a running total: 1
    // here, then 2, 3 and 4 as the screen is built again.
    openLevelSelection(GetParam());
    EXPECT_EQ(hostCommands_, adRequests(1));

    tap(at(kHome));
    waitForScene("HelloWorld");
    EXPECT_EQ(hostCommands_, adRequests(1));
    // Lets the main menu's entrance moves finish. A button is hit where it is at that moment, so
    // an earlier tap on Play's design position could miss.
    wait(0.8);
    tap(design(902, 295));
    waitForScene("Select_Levels");
    EXPECT_EQ(hostCommands_, adRequests(2));

    back();
    ASSERT_EQ(sceneName(), "HelloWorld");
    wait(0.8);
    tap(design(902, 295));
    waitForScene("Select_Levels");
    EXPECT_EQ(hostCommands_, adRequests(3));

    // Level 1 through its tips, then its pause popup's level-selection button.
    tap(levelButton(1));
    // The tips appear only after a delay, and until then there is no skip button to tap. Three
    // skips lead from page 1 to page 4, and the fourth opens the level.
    wait(0.3);
    for (int skip = 1; skip <= 4; ++skip) tap(at(kSkip));
    waitForScene("Level_Screen_1");
    EXPECT_EQ(hostCommands_, adRequests(3));
    // The position is read from the level's own pause button. The popup must have paused the game
    // before its level-selection button is tapped.
    tap(level().hud().pauseButton->position());
    ASSERT_TRUE(eng::director().isPaused());
    tap(design(520, 395));
    ASSERT_EQ(sceneName(), "Select_Levels");
    expectTransition(eng::Transition::Kind::SlideInFromLeft, 0.5f);
    EXPECT_EQ(hostCommands_, adRequests(4));

    // A later visit shows the tips again from their first page.
    waitForScene("Select_Levels");
    EXPECT_EQ(levelSelection().tipsPage(), 1);
    EXPECT_EQ(levelSelection().tipsFlag(), 0);
    tap(levelButton(1));
    wait(0.3);
    EXPECT_EQ(levelSelection().tipsPage(), 1);
    ASSERT_NE(levelSelection().skipButton(), nullptr);
    // The skip button is the last child added, and its picture names the page it belongs to.
    EXPECT_EQ(*layerChildren().back()->picture(), "Tips_1_skip.png");
    EXPECT_EQ(hostCommands_, adRequests(4));
}

// --- the back key -------------------------------------------------------------------

enum class Press { Level1, Level2, Home, Skip };

// One tap and the seconds to wait after it. The wait decides which state the screen is in when the
// next step or the back key comes.
struct Step {
    Press press;
    double waitAfter;
};

struct BackCase {
    const char* name;
    std::vector<Step> steps;
};

// Level 1 with a wait of 0.1 s is still before its tips, and with 0.5 s page 1 is up. Each skip
// then moves one page on, so two skips give page 3 and four open the level. The two pending cases
// stop at 0.1 s of a 0.3 s delay.
const BackCase kBackCases[] = {
    {"Choosing", {}},
    {"WaitingForTheTips", {{Press::Level1, 0.1}}},
    {"TipsPage1", {{Press::Level1, 0.5}}},
    {"TipsPage3WhileItSlides", {{Press::Level1, 0.5}, {Press::Skip, 0.9}, {Press::Skip, 0.2}}},
    {"TipsPage4", {{Press::Level1, 0.5}, {Press::Skip, 0.1}, {Press::Skip, 0.1}, {Press::Skip, 1.0}}},
    {"Level1SlidingIn", {{Press::Level1, 0.5}, {Press::Skip, 0.1}, {Press::Skip, 0.1}, {Press::Skip, 0.1},
                         {Press::Skip, 0.2}}},
    {"Level2Pending", {{Press::Level2, 0.1}}},
    {"HomePending", {{Press::Home, 0.1}}},
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BackCase.
// Failures then print the case's name instead of its raw bytes.
void PrintTo(const BackCase& c, std::ostream* out) { *out << c.name; }

class LevelSelectionBackKey : public MenuFixture, public ::testing::WithParamInterface<BackCase> {
protected:
    eng::Vec2 pointOf(Press p) const {
        switch (p) {
            case Press::Level1: return design(kLevelButton[0].x, kLevelButton[0].y);
            case Press::Level2: return design(kLevelButton[1].x, kLevelButton[1].y);
            case Press::Home: return design(kHome.x, kHome.y);
            case Press::Skip: return design(kSkip.x, kSkip.y);
        }
        return {};
    }
};

// The records are cleared after the steps, because opening the screen has already sent an
// advertisement request. What is left comes from the back key alone.
TEST_P(LevelSelectionBackKey, ShowsTheMainMenuAtOnceWithNoTransition) {
    openLevelSelection();
    for (const Step& s : GetParam().steps) {
        tap(pointOf(s.press));
        wait(s.waitAfter);
    }
    clearRecords();

    back();
    EXPECT_EQ(sceneName(), "HelloWorld");
    EXPECT_EQ(eng::director().transition(), nullptr);

    // Whatever was pending on the screen that went never happens.
    wait(1.5);
    // The wait above outlasts a 0.3 s button delay and a 1.0 s slide together, so a scene change
    // left over from the old screen would show up here as a second entry.
    EXPECT_EQ(scenes_, std::vector<std::string>{"HelloWorld"});
    EXPECT_TRUE(hostCommands_.empty());
    EXPECT_EQ(sceneName(), "HelloWorld");
    EXPECT_FALSE(eng::director().hasEnded());
}

INSTANTIATE_TEST_SUITE_P(States, LevelSelectionBackKey, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
