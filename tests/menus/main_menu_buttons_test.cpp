// The main menu's buttons: Play and More with their click, squash and 0.5 s
// delay, the sound switch, touches that hit no button, and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/game_state.hpp"
#include "menus/menu_fixture.hpp"

namespace {

using namespace menutest;

// Rows of the main menu's layout.
constexpr int kPlayFrameRow = 8;
// Rows count from 1, and menuRow subtracts 1 to get the child index, so Play is child 8. Each
// frame is the row just before its button.
constexpr int kPlayRow = 9;
constexpr int kMoreFrameRow = 10;
constexpr int kMoreRow = 11;
constexpr int kSoundRow = 12;

const std::string kClick = "audio effect-play Button.mp3";

class MainMenuButtons : public MenuFixture, public ::testing::WithParamInterface<Window> {
protected:
    // at() throws when the row does not exist, which fails the test instead of reading past the
    // end. Row 0 fails too, since -1 becomes a huge index.
    const eng::Node& menuRow(int row) const { return *layerChildren().at(static_cast<std::size_t>(row - 1)); }
    eng::Vec2 play() const { return design(902, 295); }
    eng::Vec2 more() const { return design(902, 115); }
    eng::Vec2 sound() const { return design(960, 630); }
    // After 0.8 s the entrance moves are over and the buttons stand at their design positions. The
    // records of the launch are dropped, so a test's expected timeline starts with its own
    // touches.
    void launchAndSettle() {
        launch(GetParam());
        wait(0.8);
        clearRecords();
    }
};

// Compares whole lines, so a line that merely contains the text does not count.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Uses down() alone: the click and the delay start with the press, and a release would add a touch
// point line to the timeline.
TEST_P(MainMenuButtons, PlayClicksSquashesAndSlidesInTheLevelSelectionAfterHalfASecond) {
    launchAndSettle();
    down(play());
    EXPECT_EQ(timeline_, std::vector<std::string>{kClick});

    expectSquash(menuRow(kPlayRow), 4);  // 24 frames of the 30
    EXPECT_TRUE(hostCommands_.empty());
    EXPECT_EQ(sceneName(), "HelloWorld");
    // The level selection is built at 0.5 s (it sends its advertisement
    // request as it is built) and takes over with the next frame.
    EXPECT_EQ(framesUntil([this] { return !hostCommands_.empty(); }), framesFor(0.5) - framesFor(0.4));
    // The request proves that the new screen exists, but it is not yet the running scene, so its
    // name is read only after these frames.
    frames(kSceneTakesOver);
    EXPECT_EQ(sceneName(), "Select_Levels");
    ASSERT_NE(eng::director().transition(), nullptr);
    EXPECT_EQ(eng::director().transition()->kind, eng::Transition::Kind::SlideInFromRight);
    EXPECT_FLOAT_EQ(eng::director().transition()->seconds, 1.0f);
    EXPECT_EQ(transitionFrames(), framesFor(1.0));
    EXPECT_EQ(scenes_, std::vector<std::string>{"Select_Levels"});
}

// The menu is recorded before the press and compared at the end, by the address of its screen and
// by the place and scale of its rows. This shows that it was neither rebuilt nor left out of
// shape.
TEST_P(MainMenuButtons, MoreSendsMoreAfterHalfASecondAndTheMenuStaysAsItWas) {
    launchAndSettle();
    struct Snapshot {
        eng::Vec2 at;
        float scaleX, scaleY;
    };
    std::vector<Snapshot> before;
    for (const eng::Node* n : layerChildren()) before.push_back({n->position(), n->scaleX(), n->scaleY()});
    const auto* screenBefore = &mainMenu();

    down(more());
    EXPECT_EQ(timeline_, std::vector<std::string>{kClick});
    expectSquash(menuRow(kMoreRow), 4);
    EXPECT_TRUE(hostCommands_.empty());
    // The squash check has used 24 of the 30 frames, so the command must come exactly 6 frames
    // later, neither sooner nor later.
    EXPECT_EQ(framesUntil([this] { return !hostCommands_.empty(); }), framesFor(0.5) - framesFor(0.4));
    EXPECT_EQ(hostCommands_, std::vector<std::string>{"more"});
    // The command goes out at 0.5 s, while the squash lasts until 0.6 s, so another 0.1 s is
    // needed before the button has its full scale again.
    frames(framesFor(0.1));
    expectScale(menuRow(kMoreRow), sx(), sy());  // the squash's last step, at 0.6 s

    wait(1.5);
    EXPECT_EQ(&mainMenu(), screenBefore);
    EXPECT_TRUE(scenes_.empty());
    EXPECT_EQ(eng::director().transition(), nullptr);
    EXPECT_EQ(timeline_, (std::vector<std::string>{kClick, "host more"}));
    EXPECT_EQ(MUSIC, 1);
    const auto after = layerChildren();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // These are child indices, so 4 to 6 are rows 5 to 7. Their scale depends on the moment
        // they are read.
        if (i == 4 || i == 5 || i == 6) continue;  // the titles pulse
        SCOPED_TRACE("row " + std::to_string(i + 1));
        expectAt(*after[i], before[i].at);
        expectScale(*after[i], before[i].scaleX, before[i].scaleY);
    }
}

// The switch acts on the press, and the touch point is logged on the release, so that line comes
// last in both timelines.
TEST_P(MainMenuButtons, SoundSwitchFlipsPictureAndMusicWithNoClick) {
    launchAndSettle();
    // The cast is unchecked and holds only while this row is a sprite. The reference stays in use
    // across all the switching below, so the button must be the same node throughout.
    const auto& button = static_cast<const eng::Sprite&>(menuRow(kSoundRow));
    const std::string touchUp = "log " + formatted("X==>%f", sound().x) + formatted(",Y==%f", sound().y);

    down(sound());
    up(sound());
    EXPECT_EQ(timeline_, (std::vector<std::string>{"log clicked sound button", "audio effects-stop",
                                                   "audio music-stop", touchUp}));
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(*button.picture(), "Sound_off.png");
    // Kept to compare addresses later: switching off again must show this very picture object, not
    // an equal copy.
    const eng::CataloguePicture* offPicture = &button.shownPicture();
    EXPECT_EQ(eng::audio().musicState(), eng::MusicState::Stopped);
    // The press and the release have each used one frame of the 0.1 s step. Of its 6 frames 4
    // remain, and then the width is down to 0.7 of normal.
    frames(framesFor(0.1) - 2);
    expectScale(button, 0.7f * sx(), sy());  // the squash runs on the sound button too

    // Lets the squash end before the button is pressed again.
    wait(1.0);
    clearRecords();
    down(sound());
    up(sound());
    EXPECT_EQ(timeline_, (std::vector<std::string>{"log clicked sound button", "audio effects-resume",
                                                   "audio music-resume", "audio music-play Start.mp3 loop", touchUp}));
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(*button.picture(), "Sound_On.png");
    // Stopped music does not resume: switching on starts it from its beginning.
    EXPECT_EQ(eng::audio().musicStarts(), 2);
    EXPECT_EQ(eng::audio().musicState(), eng::MusicState::Playing);
    EXPECT_EQ(eng::audio().currentMusic(), "Start.mp3");

    // Each picture comes from the asset catalogue: the same picture every time.
    const eng::CataloguePicture* onPicture = &button.shownPicture();
    wait(1.0);
    tap(sound());
    EXPECT_EQ(&button.shownPicture(), offPicture);
    wait(1.0);
    tap(sound());
    EXPECT_EQ(&button.shownPicture(), onPicture);

    wait(1.0);
    EXPECT_TRUE(hostCommands_.empty());
    EXPECT_EQ(sceneName(), "HelloWorld");
    EXPECT_TRUE(scenes_.empty());
}

// The boxes are measured in each window, because both the buttons and the points tested depend on
// the window's scale.
TEST_P(MainMenuButtons, TouchesOffTheButtonsOnlyMoveTheTouchPoint) {
    launchAndSettle();
    const eng::Rect playBox = menuRow(kPlayRow).boundingBox();
    const eng::Rect moreBox = menuRow(kMoreRow).boundingBox();
    const eng::Rect soundBox = menuRow(kSoundRow).boundingBox();
    const eng::Rect playFrame = menuRow(kPlayFrameRow).boundingBox();
    const eng::Rect moreFrame = menuRow(kMoreFrameRow).boundingBox();
    const struct {
        const char* where;
        // The frame points lie one unit below the frame's top edge, halfway across: inside the
        // frame but above the button. This shows that the frame itself does not react.
        eng::Vec2 at;
    } points[] = {
        {"an empty part of the sky", design(600, 650)},
        {"the Play frame above the button", {playFrame.x + playFrame.width / 2, playFrame.y + playFrame.height - 1}},
        {"the More frame above the button", {moreFrame.x + moreFrame.width / 2, moreFrame.y + moreFrame.height - 1}},
        {"title 1", menuRow(5).position()},
        {"title 3", menuRow(7).position()},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.where);
        // Guards the test itself: a point that fell inside a button would make the checks below
        // meaningless.
        ASSERT_FALSE(playBox.contains(p.at) || moreBox.contains(p.at) || soundBox.contains(p.at));
        clearRecords();
        tap(p.at);
        EXPECT_NEAR(mainMenu().touchPoint().x, p.at.x, 1e-3);
        EXPECT_NEAR(mainMenu().touchPoint().y, p.at.y, 1e-3);
        // Twice the 0.5 s delay of Play and More, so an action started by mistake would be in the
        // timeline.
        wait(1.0);
        const std::string touchUp = "log " + formatted("X==>%f", p.at.x) + formatted(",Y==%f", p.at.y);
        EXPECT_EQ(timeline_, std::vector<std::string>{touchUp});
        EXPECT_EQ(sceneName(), "HelloWorld");
        EXPECT_EQ(MUSIC, 1);
    }
}

// Taps the place where Play will end up, which must do nothing, and then the place where it is,
// which must work although the button is still moving.
TEST_P(MainMenuButtons, AButtonOnItsEntranceMoveIsTouchedWhereItIsNow) {
    launch(GetParam());
    // At launch Play is still off to the right of its design position.
    tap(play());
    EXPECT_FALSE(contains(timeline_, kClick));
    wait(0.2);
    const eng::Vec2 playNow = menuRow(kPlayRow).position();
    // Makes sure that Play is still clearly on its way, at least 10 design units to the right.
    // Otherwise the press below would prove nothing about a moving button.
    ASSERT_GT(playNow.x, play().x + 10 * sx());
    clearRecords();
    down(playNow);
    EXPECT_EQ(timeline_, std::vector<std::string>{kClick});
    // The press itself has run one frame, so 29 of the 30 are left before the level selection is
    // built, plus the frames it needs to take over.
    EXPECT_EQ(framesUntil([this] { return sceneName() == "Select_Levels"; }), framesFor(0.5) - 1 + kSceneTakesOver);
}

INSTANTIATE_TEST_SUITE_P(Windows, MainMenuButtons, ::testing::ValuesIn(kWindows), windowName);

// --- sound off --------------------------------------------------------------------

class MainMenuSoundOff : public MainMenuButtons {};

// The sound state is in MUSIC and outlives each screen, so the test follows it from the menu to
// the level selection and back before switching it on.
TEST_P(MainMenuSoundOff, NothingSoundsUntilSwitchedOnAndNothingLateThen) {
    launchAndSettle();
    tap(sound());
    ASSERT_EQ(MUSIC, 0);
    clearRecords();

    tap(more());
    wait(1.0);
    EXPECT_EQ(hostCommands_, std::vector<std::string>{"more"});
    EXPECT_TRUE(audioCalls().empty());

    // The level selection starts silent and stops effects and music again.
    tap(play());
    ASSERT_GE(framesUntil([this] { return sceneName() == "Select_Levels" && !eng::director().inTransition(); }), 0);
    // The list is exact, so it also shows that the press on Play made no click.
    EXPECT_EQ(audioCalls(), (std::vector<eng::AudioCall>{call(eng::AudioOp::EffectsStop), call(eng::AudioOp::MusicStop)}));

    // So does the main menu it leads back to, whose sound button shows "off".
    clearRecords();
    // The home button of the level selection. The wait above includes the end of the slide, so the
    // tap comes when the new screen is fully in place.
    tap(design(160, 600));
    ASSERT_GE(framesUntil([this] { return sceneName() == "HelloWorld" && !eng::director().inTransition(); }), 0);
    EXPECT_EQ(audioCalls(), (std::vector<eng::AudioCall>{call(eng::AudioOp::EffectsStop), call(eng::AudioOp::MusicStop)}));
    wait(0.8);
    EXPECT_EQ(*menuRow(kSoundRow).picture(), "Sound_off.png");

    // Switching on plays the music and none of the clicks skipped before.
    clearRecords();
    tap(sound());
    // Long enough for a click that had only been put off to be heard, and the exact list below
    // would then fail.
    wait(2.0);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(audioCalls(), (std::vector<eng::AudioCall>{call(eng::AudioOp::EffectsResume),
                                                         call(eng::AudioOp::MusicResume), musicPlay("Start.mp3")}));
}

INSTANTIATE_TEST_SUITE_P(Windows, MainMenuSoundOff, ::testing::Values(Window{1024, 768}, Window{2048, 1536}),
                         windowName);

// --- the back key -------------------------------------------------------------------

enum class Pending { Nothing, Play, More };

// The same name is used in the level selection tests. Both are in unnamed namespaces, so the two
// types stay separate.
struct BackCase {
    const char* name;
    double settle;  // seconds after launch before the press
    Pending press;
};

// The back key comes 0.2 s after the press, so a pending Play or More is stopped 0.2 s into its
// 0.5 s delay. The first case presses nothing and reaches the back key about 0.4 s after launch.
const BackCase kBackCases[] = {
    {"DuringTheEntranceMoves", 0.2, Pending::Nothing},
    {"WithPlayPending", 0.8, Pending::Play},
    {"WithMorePending", 0.8, Pending::More},
};

void PrintTo(const BackCase& c, std::ostream* out) { *out << c.name; }

class MainMenuBackKey : public MenuFixture, public ::testing::WithParamInterface<BackCase> {};

// The records are cleared just before the back key, so the click of the pending button does not
// count and the timeline must stay empty.
TEST_P(MainMenuBackKey, EndsTheGameWhateverIsPending) {
    const BackCase& c = GetParam();
    launch();
    wait(c.settle);
    if (c.press == Pending::Play) down(design(902, 295));
    if (c.press == Pending::More) down(design(902, 115));
    wait(0.2);
    clearRecords();

    eng::director().backKey();
    EXPECT_TRUE(eng::director().hasEnded());
    // Nothing that was pending happens, and the menu's scene is released.
    wait(2.0);
    // The message is built only when the check fails, that is when the timeline has an entry, so
    // front() is not called on an empty vector.
    EXPECT_TRUE(timeline_.empty()) << "first: " << timeline_.front();
    EXPECT_EQ(eng::director().runningScene(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(States, MainMenuBackKey, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
