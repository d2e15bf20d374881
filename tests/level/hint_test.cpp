// The hint button: a hint used and shown for 2 s, the stored count, and the
// popup when no hint is left.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "shell/game_state.hpp"
#include "engine/settings.hpp"
#include "level/fixture_level.hpp"

namespace {

using namespace fixture;

// Records each settings flush, so tests can check what was stored and how often.
class FrameworkHintBase : public FixtureLevel {
protected:
    void SetUp() override {
        FixtureLevel::SetUp();
        // The listener captures this fixture, so TearDown() has to remove it before flushed_ is
        // destroyed.
        eng::settings().setFlushListener([this](const std::string& key, int value) { flushed_.emplace_back(key, value); });
    }
    void TearDown() override {
        eng::settings().setFlushListener(nullptr);
        FixtureLevel::TearDown();
    }
    // Key and value of each flush, oldest first. clearRecords() does not empty it, so its size
    // counts over the whole test.
    std::vector<std::pair<std::string, int>> flushed_;
};

// The parameter is a level number, starting at 1.
class FrameworkHint : public FrameworkHintBase, public ::testing::WithParamInterface<int> {};

TEST_P(FrameworkHint, AHintIsUsedStoredAndShownForTwoSecondsWithTouchesOff) {
    const int number = GetParam();
    const auto& s = openFixture(withFullScore(number, kFullScore));
    tap(kHintButton);
    EXPECT_EQ(HINTS, shell::kInitialHints - 1);
    EXPECT_EQ(eng::settings().integer("get_Hints"), shell::kInitialHints - 1);
    // Comparing the whole list also proves that the hint caused exactly one flush.
    EXPECT_EQ(flushed_, (std::vector<std::pair<std::string, int>>{{"get_Hints", shell::kInitialHints - 1}}));

    const eng::Sprite* picture = s.hintPicture();
    ASSERT_NE(picture, nullptr);
    // The 0 is a fixed prefix, not padding: level 3 gives "level 03 hint.png".
    EXPECT_EQ(shown(*picture), "level 0" + std::to_string(number) + " hint.png");
    EXPECT_EQ(picture->position(), centre());
    EXPECT_EQ(picture->zOrder(), 160);
    EXPECT_FLOAT_EQ(picture->scaleX(), 1);
    EXPECT_FLOAT_EQ(picture->scaleY(), 1);
    EXPECT_FALSE(s.touchEnabled());
    // The count is above 10000: its label changes but stays hidden under the star.
    EXPECT_EQ(*s.hud().hintCountLabel->text(), std::to_string(shell::kInitialHints - 1));
    EXPECT_FALSE(s.hud().hintCountLabel->visible());
    EXPECT_TRUE(s.hud().starLabel->visible());

    // No touch reaches the level while the hint is up.
    tap(kClockOnly);
    // The same tap scores 10 at the end of the test, so a 0 here means the touch was blocked, not
    // that it missed the clock.
    EXPECT_EQ(s.score(), 0);
    frames(115);  // 119 frames since the hint button
    EXPECT_EQ(picture->position(), centre());
    EXPECT_FALSE(s.touchEnabled());
    // Frame 120, which is 2 s at 60 frames a second, is the one that ends the hint.
    frames(1);
    // The picture is moved away and not destroyed, so the pointer can still be read.
    EXPECT_EQ(picture->position(), kOffScreen);
    EXPECT_TRUE(s.touchEnabled());
    tap(kClockOnly);
    EXPECT_EQ(s.score(), 10);
}

INSTANTIATE_TEST_SUITE_P(Levels, FrameworkHint, everyLevel());

// A suite of its own without a parameter, since TEST_F and TEST_P cannot share one.
class FrameworkHints : public FrameworkHintBase {};

TEST_F(FrameworkHints, EachHintMakesANewPictureAndTheOldOneStaysAway) {
    const auto& s = openFixture();
    tap(kHintButton);
    const eng::Sprite* first = s.hintPicture();
    // The second tap would be ignored while the first hint is up, because touches are off until it
    // ends.
    wait(2);
    tap(kHintButton);
    const eng::Sprite* second = s.hintPicture();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->position(), kOffScreen);
    EXPECT_EQ(second->position(), centre());
    EXPECT_EQ(HINTS, shell::kInitialHints - 2);
    EXPECT_EQ(flushed_.size(), 2u);
}

// A window size to run the popup test at.
struct Window {
    int width;
    int height;
};

class FrameworkNoHint : public FrameworkHintBase, public ::testing::WithParamInterface<Window> {};

// With one hint left the count shows; the last one used, the button opens the
// no-hint popup, whose play button closes it without pausing anything.
TEST_P(FrameworkNoHint, TheLastHintThenThePopupAndItsPlayButton) {
    const auto [w, h] = GetParam();
    // Popup parts stretch separately in each direction: 1280 x 720 gives 1.25 and 0.9375.
    const float sx = static_cast<float>(w) / 1024, sy = static_cast<float>(h) / 768;
    // Set before the room opens, so that the display is built with a count low enough to show.
    HINTS = 1;
    const auto& s = openFixture(w, h);
    EXPECT_TRUE(s.hud().hintCountLabel->visible());
    EXPECT_EQ(*s.hud().hintCountLabel->text(), "1");
    // Button points are given for 1024 x 768. At 1280 x 720 this one moves to (1181.25, 84.375).
    const eng::Vec2 hintButton = design(kHintButton.x, kHintButton.y);
    tap(hintButton);
    EXPECT_EQ(HINTS, 0);
    EXPECT_EQ(eng::settings().integer("get_Hints"), 0);
    EXPECT_EQ(*s.hud().hintCountLabel->text(), "0");
    wait(2);
    EXPECT_EQ(*s.hud().hintCountLabel->text(), "0");
    // The next tap needs touches back on; without them the popup checks would fail for the wrong
    // reason.
    ASSERT_TRUE(s.touchEnabled());

    clearRecords();
    tap(hintButton);
    EXPECT_TRUE(logged("no hint available"));
    EXPECT_EQ(HINTS, 0);
    // Still the flush of the last hint: asking with none left stores nothing.
    EXPECT_EQ(flushed_.size(), 1u);
    // This one sprite is the used hint, parked off screen; no second one was made.
    EXPECT_EQ(countShowing("sprite", "level 01 hint.png"), 1);
    EXPECT_FALSE(s.touchEnabled());
    EXPECT_FALSE(eng::director().isPaused());

    const auto& popup = s.popup();
    // What one popup sprite should look like, with its scale before the window stretch.
    struct Part {
        const eng::Node* node;
        const char* shows;
        eng::Vec2 at;
        float scale;
    };
    // The frame and title are placed on a design 768 wide and 1024 high, unlike the scales, which
    // use 1024 x 768. At 1024 x 768 the frame lands at (512, 337.5).
    const Part parts[] = {
        {popup.dim, "level complete_bg.png", centre(), 1},
        {popup.frame, "level complete_frame.png", {384.0f * w / 768, 450.0f * h / 1024}, 1},
        {popup.title, "Hint_title.png", {384.0f * w / 768, 550.0f * h / 1024}, 0.8f},
    };
    for (const Part& p : parts) {
        // Names the part in any failure message from this pass of the loop.
        SCOPED_TRACE(p.shows);
        ASSERT_NE(p.node, nullptr);
        EXPECT_EQ(shown(*p.node), p.shows);
        EXPECT_FLOAT_EQ(p.node->position().x, p.at.x);
        EXPECT_FLOAT_EQ(p.node->position().y, p.at.y);
        // The title's 0.8 becomes 1.0 across and 0.75 up at 1280 x 720.
        EXPECT_FLOAT_EQ(p.node->scaleX(), p.scale * sx);
        EXPECT_FLOAT_EQ(p.node->scaleY(), p.scale * sy);
        EXPECT_EQ(p.node->zOrder(), 200);
    }
    ASSERT_NE(popup.menu, nullptr);
    EXPECT_EQ(popup.menu->position(), (eng::Vec2{0, 0}));
    EXPECT_EQ(popup.menu->zOrder(), 200);
    const auto buttons = buttonsOf(*popup.menu);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(shown(*buttons[0]), "Hint_Play.png");
    // The menu sits at (0, 0), so this is also the window point: (862.5, 206.25) at 1280 x 720.
    EXPECT_EQ(buttons[0]->position(), design(690, 220));
    EXPECT_FLOAT_EQ(buttons[0]->scaleX(), sx);
    EXPECT_FLOAT_EQ(buttons[0]->scaleY(), sy);

    // Leaves only the press in the records, so the audio list below must hold that one sound and
    // nothing else.
    clearRecords();
    press(buttons[0]);
    EXPECT_TRUE(logged("clicked Resume popup"));
    EXPECT_EQ(audioCalls(), (std::vector{call(eng::AudioOp::EffectPlay, "Button.mp3")}));
    // Closing shrinks the parts to nothing but keeps the nodes, so their pointers are still good.
    // The casts give the list a single element type.
    for (const eng::Node* n : {static_cast<const eng::Node*>(popup.menu), static_cast<const eng::Node*>(popup.dim),
                               static_cast<const eng::Node*>(popup.frame), static_cast<const eng::Node*>(popup.title)}) {
        EXPECT_EQ(n->scaleX(), 0);
        EXPECT_EQ(n->scaleY(), 0);
    }
    EXPECT_TRUE(s.touchEnabled());
    EXPECT_FALSE(eng::director().isPaused());
    // Closing the popup neither grants a hint nor shows one.
    EXPECT_EQ(HINTS, 0);
    EXPECT_EQ(countShowing("sprite", "level 01 hint.png"), 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, FrameworkNoHint, ::testing::Values(Window{1024, 768}, Window{1280, 720}),
                         [](const auto& info) {
                             // Names the cases by size, such as 1280x720, where gtest would
                             // otherwise use an index.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
