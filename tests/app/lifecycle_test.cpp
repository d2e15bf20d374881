// Going to the background and coming back: the frame loop stops and starts
// again without counting the time away, and the audio pauses and resumes
// only while sound is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/game_state.hpp"
#include "engine/application.hpp"
#include "menus/menu_fixture.hpp"

namespace {

using namespace menutest;

struct SoundCase {
    const char* name;
    bool soundOn;
    std::vector<std::string> toBackground;
    std::vector<std::string> toForeground;
    eng::MusicState musicAfter;
};

const SoundCase kSoundCases[] = {
    {"SoundOn", true, {"audio music-pause", "audio effects-pause"}, {"audio music-resume", "audio effects-resume"},
     eng::MusicState::Playing},
    {"SoundOff", false, {}, {}, eng::MusicState::Stopped},
};

void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

class Lifecycle : public MenuFixture, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(Lifecycle, BackgroundStopsFramesAndAudioAsTheSwitchSays) {
    const SoundCase& c = GetParam();
    launch();
    wait(0.8);
    if (!c.soundOn) tap(mainMenu().soundButton()->position());
    ASSERT_EQ(MUSIC, c.soundOn ? 1 : 0);
    const eng::Vec2 more = mainMenu().moreButton()->position();
    down(more);
    up(more);
    wait(0.25);  // "more" is due 30 frames after the touch-down: 13 frames from now
    const eng::Node* moreButton = mainMenu().moreButton();
    const float scaleBefore = moreButton->scaleX();
    const auto framesBefore = eng::director().frameCount();
    clearRecords();

    eng::enterBackground();
    EXPECT_EQ(timeline_, c.toBackground);
    EXPECT_FALSE(eng::director().isAnimating());

    // A host that keeps calling for frames gets none: nothing moves, nothing fires.
    frames(600);
    EXPECT_EQ(eng::director().frameCount(), framesBefore);
    EXPECT_FLOAT_EQ(moreButton->scaleX(), scaleBefore);
    EXPECT_EQ(timeline_, c.toBackground);

    clearRecords();
    eng::enterForeground();
    EXPECT_EQ(timeline_, c.toForeground);
    EXPECT_TRUE(eng::director().isAnimating());
    EXPECT_EQ(eng::audio().musicStarts(), 1) << "the music resumes, it does not start again";
    EXPECT_EQ(eng::audio().musicState(), c.musicAfter);

    // The first frame after coming back has the host's long step (the time
    // spent away) but counts as one ordinary frame: the More delay still
    // needs 12 frames after it.
    clearRecords();
    eng::director().runFrame(30.0);
    EXPECT_TRUE(hostCommands_.empty());
    EXPECT_EQ(framesUntil([this] { return !hostCommands_.empty(); }), 12);
    EXPECT_EQ(hostCommands_, std::vector<std::string>{"more"});
    EXPECT_EQ(sceneName(), "HelloWorld");
}

INSTANTIATE_TEST_SUITE_P(Sound, Lifecycle, ::testing::ValuesIn(kSoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
