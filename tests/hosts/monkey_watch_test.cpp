// The monkey's watch: on a level being played everything holds, and each
// fault a broken game could show is reported, in words that say what broke.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "shell/game_state.hpp"
#include "app/host_api.hpp"
#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "level/LevelScreen.hpp"
#include "monkey/watch.hpp"
#include "navigation/navigation.hpp"

namespace {

// Starts the game on level 2 with a watch listening to its log and scene changes. Tests then
// disturb the level and ask the watch what it makes of it.
class LevelWatched : public ::testing::Test {
protected:
    // The order matters. What an earlier test left behind is cleared first, and the log sink and
    // scene listener are in place before the game starts, so the watch hears its first lines and
    // scenes. The window size handed over at launch is what later sizes are compared with. The
    // closing frame brings the level on screen, where level() looks for it.
    void SetUp() override {
        app::resetProcess();
        eng::audio().reset();
        eng::assets().setRoot(ASSETS_DIR);
        eng::setSettings(eng::Settings());
        eng::setLogSink([this](std::string_view line) { watch.heard(line); });
        eng::director().setSceneListener([this](const std::string& name) { watch.sceneStarted(name); });
        app::startGame(1024, 768);
        watch.launched(eng::director().windowSize());
        eng::director().replaceScene(navigation::levelScene(2));
        frame();
    }
    void TearDown() override {
        app::resetProcess();
        eng::audio().reset();
        // The sink holds a pointer to this fixture, so it must be gone before the fixture is. It
        // is dropped last, so lines logged during the resets still find a live watch.
        eng::setLogSink(nullptr);
    }
    static void frame() { eng::director().runFrame(1.0 / 60); }
    // Works only while a scene with the level screen as its first child is running; another kind
    // of first child makes the cast throw. A test that changes the scene must not call this
    // afterwards.
    static level::LevelScreen& level() {
        return dynamic_cast<level::LevelScreen&>(*eng::director().runningScene()->children().front());
    }

    host::monkey::Watch watch;
};

TEST_F(LevelWatched, APlayedLevelBreaksNothing) {
    auto& s = level();
    // A task done as the game does it: opacity 0, then the score.
    s.node(s.definition().dragItems.front().row)->setOpacity(0);
    s.isScore();
    // 120 frames are two seconds of play. The check is made after each one, so a fault that shows
    // for a single frame is caught too.
    for (int i = 0; i < 120; ++i) {
        frame();
        ASSERT_EQ(watch.check(), "") << "frame " << i;
    }
    // Both halves of a pause are checked, as being paused is a fault only when no popup is open.
    s.openPausePopup();
    EXPECT_EQ(watch.check(), "");
    s.clickedResumePopup();
    EXPECT_EQ(watch.check(), "");
}

// One way to break the game and the words expected for it. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct Fault {
    const char* name;
    std::function<void(level::LevelScreen&, host::monkey::Watch&)> inject;  // the watch checks only when it is asked
    const char* reported;                                                   // a part of the report
};

// The row is the number by which node() and isSelected() find an item. The level must have at
// least one item to drag.
int firstItem(const level::LevelScreen& s) { return s.definition().dragItems.front().row; }

// Fading the item out marks its task as done, and isScore() then adds the 10 points that go with
// it. Doing only one of the two is a fault, as the first two rows of the table show.
void doTheFirstTask(level::LevelScreen& s) {
    s.node(firstItem(s))->setOpacity(0);
    s.isScore();
}

// Each row starts from a fresh level that the watch has just found in order. To add a rule, add a
// row with the smallest step that breaks it and a part of the report that no other rule would
// give.
const Fault kFaults[] = {
    {"ScoreWithoutATask", [](level::LevelScreen& s, host::monkey::Watch&) { s.isScore(); },
     "the score is 10 with 0 tasks done"},
    {"TaskWithoutAScore", [](level::LevelScreen& s, host::monkey::Watch&) { s.node(firstItem(s))->setOpacity(0); },
     "the score is 0 with 1 tasks done"},
    {"OneTaskScoredTwice",
     [](level::LevelScreen& s, host::monkey::Watch&) {
         // The first task brings the score to 10 rightly; the second call makes it 20 while still
         // only one task is done.
         doTheFirstTask(s);
         s.isScore();
     },
     "the score is 20 with 1 tasks done"},
    {"AScoreLineWithoutAScore", [](level::LevelScreen&, host::monkey::Watch&) { eng::log("score is 10"); },
     "the score is 0 after 1 \"score is\" lines"},
    {"AScoreThatJumps", [](level::LevelScreen&, host::monkey::Watch&) { eng::log("score is 30"); },
     "the score went from 0 to 30"},
    {"MusicNeitherOnNorOff", [](level::LevelScreen&, host::monkey::Watch&) { MUSIC = 2; }, "MUSIC is 2"},
    {"HintsGoingUp", [](level::LevelScreen&, host::monkey::Watch&) { ++HINTS; }, "HINTS went up"},
    {"StoredHintsApart", [](level::LevelScreen&, host::monkey::Watch&) { eng::settings().setInteger("get_Hints", 5); },
     "the stored hint count is 5"},
    {"PausedWithNoPopup", [](level::LevelScreen&, host::monkey::Watch&) { eng::director().pause(); },
     "paused on Level_Screen_2 with no popup"},
    {"TouchesOffForGood", [](level::LevelScreen& s, host::monkey::Watch&) { s.setTouchEnabled(false); },
     "nothing will turn them on"},
    {"TouchesOnWhileCompleting",
     [](level::LevelScreen& s, host::monkey::Watch&) {
         // Completing the level is expected to leave touches off, so turning them back on
         // contradicts it.
         s.complete_paricals();
         s.setTouchEnabled(true);
     },
     "are on while it is completing"},
    {"ASecondCelebration",
     [](level::LevelScreen& s, host::monkey::Watch& w) {
         s.complete_paricals();
         // The empty report here shows that a first celebration is in order, so the later report
         // is about the second.
         EXPECT_EQ(w.check(), "");
         s.complete_paricals();
     },
     "the celebration came a second time"},
    {"ASecondGameOver",
     [](level::LevelScreen& s, host::monkey::Watch& w) {
         s.game_Over();
         // As with the celebration, one game over must pass before the repeated one is reported.
         EXPECT_EQ(w.check(), "");
         s.game_Over();
     },
     "the game-over popup came a second time"},
    {"TheClockPastTheLimit",
     [](level::LevelScreen& s, host::monkey::Watch&) {
         // The loop includes the limit itself, so the clock ticks once more than the limit allows:
         // a limit of 60 would give 61 ticks.
         for (int i = 0; i <= level::kTimeLimitSeconds; ++i) s.timer();
     },
     "past the time limit"},
    {"TheWindowResized",
     [](level::LevelScreen&, host::monkey::Watch&) {
         eng::View::shared().setFrameSize({800, 600});
     },
     "the window size changed from 1024x768 to 800x600"},
    {"ASceneOfNoScreen",
     [](level::LevelScreen&, host::monkey::Watch&) { eng::director().runWithScene(eng::Scene::create("Elsewhere")); },
     "\"Elsewhere\" is none of the seven screens"},
    {"AScreenlessScene",
     [](level::LevelScreen&, host::monkey::Watch&) {
         // Here the name is a proper one and only the contents are lacking, so a watch that went
         // by names alone would miss it.
         eng::director().runWithScene(eng::Scene::create("Select_Levels"));
     },
     "does not hold its screen"},
};

// Lets GoogleTest show a fault by its name where it would otherwise dump the bytes of the struct.
void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

class Faults : public LevelWatched, public ::testing::WithParamInterface<Fault> {};

TEST_P(Faults, AreReportedInWords) {
    // The level must be in order before the fault goes in, or the report could be about something
    // else.
    ASSERT_EQ(watch.check(), "");
    GetParam().inject(level(), watch);
    const std::string report = watch.check();
    EXPECT_NE(report.find(GetParam().reported), std::string::npos) << "the report: " << report;
}

INSTANTIATE_TEST_SUITE_P(Watch, Faults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// A task that comes undone is seen even when the score still matches something.
TEST_F(LevelWatched, ATaskThatComesUndoneIsReported) {
    auto& s = level();
    doTheFirstTask(s);
    // This check lets the watch see the task as done; without it there would be nothing to come
    // undone.
    ASSERT_EQ(watch.check(), "");
    s.node(firstItem(s))->setOpacity(255);
    EXPECT_NE(watch.check().find("came undone"), std::string::npos);
}

TEST_F(LevelWatched, TheClockRunningOnAfterTheEndIsReported) {
    auto& s = level();
    s.game_Over();
    // The game over itself must pass, so that the single tick after it is what gets reported.
    ASSERT_EQ(watch.check(), "");
    s.timer();
    EXPECT_NE(watch.check().find("the clock went on"), std::string::npos);
}

// An item still selected after a touch-up that reached the level: a release that did not happen.
TEST_F(LevelWatched, AnItemLeftSelectedByATouchUpIsReported) {
    auto& s = level();
    int selected = 0;
    for (const level::DragItem& item : s.definition().dragItems) {
        const eng::Vec2 at = s.node(item.row)->position();
        // Nodes count y from the bottom of the window and touches from the top, hence the turn
        // about the height of 768: an item at y 100 is touched at 668.
        const eng::Touch t{0, {at.x, 768 - at.y}};
        eng::director().touchesBegan({&t, 1});
        // An item may not answer a touch at its centre, so the items are tried in turn until one
        // is picked up. A result of 0 stands for none.
        if (s.isSelected(item.row)) {
            selected = item.row;
            break;
        }
    }
    ASSERT_NE(selected, 0) << "no item could be picked up at its centre";
    // Holding an item is no fault while the finger is still down.
    ASSERT_EQ(watch.checkReleased(), "") << "no touch-up came yet";
    eng::log("X==>1.000000,Y==1.000000");  // the line of a touch-up, with no release
    EXPECT_NE(watch.checkReleased().find("still selected after a touch-up"), std::string::npos);
}

}  // namespace
