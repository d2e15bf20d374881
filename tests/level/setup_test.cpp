// Set-up of a level screen: its order, the heads-up display, the hint count
// and the star label, and the sound switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/game_state.hpp"
#include "level/fixture_level.hpp"

namespace {

using namespace fixture;

struct Window {
    int width;
    int height;
};

// One node as set-up should build it.
struct Expected {
    std::string kind;
    // The picture's file name for a sprite, the text for a label, in the form shown() returns it.
    std::string shows;
    eng::Vec2 at;
    int z;
    float scaleX;
    float scaleY;
    bool visible = true;
};

// Builds the expected log line with printf rules, so the number of decimals matches: 1280 with
// "Width=%f" gives "Width=1280.000000". Text beyond 63 characters would be cut off.
std::string formatted(const char* format, float value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

class FrameworkSetUp : public FixtureLevel, public ::testing::WithParamInterface<Window> {
protected:
    // Turns rows of the layout table into expected sprites, in table order, and appends them to
    // what is already listed.
    void addRows(std::vector<Expected>& out, std::span<const level::LayoutRow> rows, float sx, float sy) const {
        for (const auto& r : rows) {
            // A row's place is read in one of three ways: as a window point taken as it stands, as
            // the window's centre whatever x and y say, or as a design point turned into a window
            // point by design().
            const eng::Vec2 p = r.place.at == level::At::Screen         ? eng::Vec2{r.place.x, r.place.y}
                                : r.place.at == level::At::WindowCentre ? centre()
                                                                        : design(r.place.x, r.place.y);
            // The row's own scale multiplies both window factors: 0.5 in a 1280 x 720 window gives
            // 0.625 by 0.46875. A row that does not start as Shown must still be in the scene,
            // only invisible.
            out.push_back({"sprite", r.picture, p, r.z, sx * r.scale, sy * r.scale, r.start == level::Start::Shown});
        }
    }
};

TEST_P(FrameworkSetUp, BuildsRoomAndHeadsUpDisplayInOrder) {
    const auto [w, h] = GetParam();
    const auto& s = openFixture(w, h);
    const float sx = static_cast<float>(w) / 1024, sy = static_cast<float>(h) / 768;

    const auto width = std::find(log_.begin(), log_.end(), formatted("Width=%f", static_cast<float>(w)));
    ASSERT_NE(width, log_.end());
    // The three lines after the width are read by index below, so they must exist first.
    ASSERT_GE(log_.end() - width, 4);
    EXPECT_EQ(width[1], formatted("Height=%f", static_cast<float>(h)));
    EXPECT_EQ(width[2], formatted("scaleFactorx==%f", sx));
    EXPECT_EQ(width[3], formatted("scaleFactory==%f", sy));

    std::vector<Expected> expected;
    // The list must be filled in the order in which set-up adds the nodes, since the two are
    // compared index by index: first layout run, display pictures, second layout run, then labels,
    // sound button and star.
    addRows(expected, definition_->layout.firstRun, sx, sy);
    const Expected hudPictures[] = {
        {"sprite", "Level_Bar.png", design(512, 37), 150, sx, sy},
        {"sprite", "Level_Pause.png", design(215, 60), 150, sx, sy},
        {"sprite", "Level_Frame.png", design(425, 60), 150, sx, sy},
        {"sprite", "Level_Scre.png", design(400, 65), 150, sx, sy},
        {"sprite", "Level_Frame.png", design(685, 60), 150, sx, sy},
        {"sprite", "Level_Time.png", design(650, 61), 150, sx, sy},
        {"sprite", "Level_Hint_frame.png", design(942, 70), 150, sx, sy},
        {"sprite", "Level_Hint_Label.png", design(858, 55), 150, sx, sy},
        {"sprite", "Level_Hint.png", design(945, 90), 150, sx, sy},
    };
    expected.insert(expected.end(), std::begin(hudPictures), std::end(hudPictures));
    addRows(expected, definition_->layout.secondRun, sx, sy);
    // The sound button's picture names what a tap would bring, so Level_Sound_Off.png stands here
    // while the sound is on.
    const Expected rest[] = {
        {"label", "10000000", design(857, 56), 150, sx, sy, false},  // the hint count, hidden under the star
        {"label", "0", design(434, 48), 150, sx, sy},
        {"label", "00:00", design(698, 52), 150, sx, sy},
        {"sprite", "Level_Sound_Off.png", design(88, 60), 150, sx, sy},
        {"sprite", "star_lbl.png", design(857, 56), 150, sx, sy},
    };
    expected.insert(expected.end(), std::begin(rest), std::end(rest));

    std::vector<const eng::Node*> nodes;
    for (const auto& child : s.children()) nodes.push_back(child.get());
    // Sorted by when they were added, so the comparison rests on the order of set-up and not on
    // the order in which children() holds them.
    std::sort(nodes.begin(), nodes.end(), [](auto* a, auto* b) { return a->orderAdded() < b->orderAdded(); });
    // Stops the test on a missing or extra node; the loop below would otherwise read past the
    // shorter list or compare shifted pairs.
    ASSERT_EQ(nodes.size(), expected.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE("node " + std::to_string(i) + ": " + expected[i].shows);
        const eng::Node& n = *nodes[i];
        EXPECT_EQ(n.kind(), expected[i].kind);
        EXPECT_EQ(shown(n), expected[i].shows);
        EXPECT_FLOAT_EQ(n.position().x, expected[i].at.x);
        EXPECT_FLOAT_EQ(n.position().y, expected[i].at.y);
        EXPECT_EQ(n.zOrder(), expected[i].z);
        EXPECT_FLOAT_EQ(n.scaleX(), expected[i].scaleX);
        EXPECT_FLOAT_EQ(n.scaleY(), expected[i].scaleY);
        EXPECT_EQ(n.visible(), expected[i].visible);
        // Holds for the hidden nodes too: they are hidden by the visible flag and not by fading
        // them out.
        EXPECT_EQ(n.opacity(), 255);
    }

    const auto& hud = s.hud();
    for (const eng::Label* label : {hud.hintCountLabel, hud.scoreLabel, hud.timeLabel}) {
        EXPECT_EQ(label->fontName(), "SnowForSanta");
        EXPECT_FLOAT_EQ(label->fontSize(), 35);
        EXPECT_EQ(label->color(), eng::kWhite);
    }
    // Shows that the display's pointers lead to the right sprites, which the list of nodes above
    // cannot tell.
    EXPECT_EQ(shown(*hud.pauseButton), "Level_Pause.png");
    EXPECT_EQ(shown(*hud.hintButton), "Level_Hint.png");
    EXPECT_EQ(s.score(), 0);
    EXPECT_EQ(s.elapsedSeconds(), 0);
    // These are rows that a touch can select; a new level must start with none of them held.
    for (int row : {kToy, kBook, kPaper, kPhone, kBrush, kChainPaper, kChainCup}) EXPECT_FALSE(s.isSelected(row)) << row;
    EXPECT_TRUE(s.touchEnabled());
    EXPECT_TRUE(s.backKeyEnabled());
}

// The first window gives factors of 1, the second 2 on both axes, the third 1.25 and 0.9375, where
// a mix-up of the axes would show.
INSTANTIATE_TEST_SUITE_P(Windows, FrameworkSetUp,
                         ::testing::Values(Window{1024, 768}, Window{2048, 1536}, Window{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The star label covers the hint count only while the count is above 10000;
// the label's text follows HINTS either way.
class FrameworkHintCount : public FixtureLevel, public ::testing::WithParamInterface<int> {};

TEST_P(FrameworkHintCount, StarLabelOnlyAboveTenThousand) {
    const int hints = GetParam();
    const bool star = hints > 10000;
    // Has to be set before the level opens, because set-up reads it to build the label and to
    // decide on the star.
    HINTS = hints;
    const auto& s = openFixture();
    EXPECT_EQ(*s.hud().hintCountLabel->text(), std::to_string(hints));
    EXPECT_EQ(s.hud().hintCountLabel->visible(), !star);
    EXPECT_EQ(countShowing("sprite", "star_lbl.png"), star ? 1 : 0);
    EXPECT_EQ(s.hud().starLabel != nullptr, star);
}

// 10001 and 10000 stand on either side of the limit: the first gets the star, the second shows its
// number.
INSTANTIATE_TEST_SUITE_P(Counts, FrameworkHintCount, ::testing::Values(shell::kInitialHints, 10001, 10000, 3, 0));

class FrameworkSound : public FixtureLevel {};

TEST_F(FrameworkSound, EntryRuleAndSoundButtonAgree) {
    // Set before opening, so that the level's entry has to silence the sound by itself, without a
    // tap on the button.
    MUSIC = 0;
    auto& s = openFixture();
    EXPECT_EQ(audioCalls(), (std::vector{call(eng::AudioOp::EffectsStop), call(eng::AudioOp::MusicStop)}));
    EXPECT_EQ(shown(*s.hud().soundButton), "Level_Sound_On.png");

    clearRecords();
    tap(kSoundButton);
    EXPECT_TRUE(logged("clicked sound button"));
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(shown(*s.hud().soundButton), "Level_Sound_Off.png");
    // No button click: only the switch's own calls.
    EXPECT_EQ(audioCalls(), (std::vector{call(eng::AudioOp::EffectsResume), call(eng::AudioOp::MusicResume),
                                         musicPlay("Levels.mp3")}));

    // The second tap must lead back to the state the level was entered in, with the same picture
    // and the same two stop calls.
    clearRecords();
    tap(kSoundButton);
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(shown(*s.hud().soundButton), "Level_Sound_On.png");
    EXPECT_EQ(audioCalls(), (std::vector{call(eng::AudioOp::EffectsStop), call(eng::AudioOp::MusicStop)}));
}

TEST_F(FrameworkSound, WithSoundOnTheLevelMusicPlaysLooped) {
    openFixture();
    EXPECT_EQ(audioCalls(), (std::vector{call(eng::AudioOp::EffectsResume), call(eng::AudioOp::MusicResume),
                                         musicPlay("Levels.mp3")}));
    // The list above holds the calls that were made; these two lines ask the audio engine itself
    // what came of them.
    EXPECT_EQ(eng::audio().currentMusic(), "Levels.mp3");
    EXPECT_EQ(eng::audio().musicState(), eng::MusicState::Playing);
}

}  // namespace
