// A font dropped into the asset folder while the game plays is used from the
// next screen built: the level entered after it measures its labels in it,
// while the level on show when it came keeps the boxes it was built with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets.hpp"
#include "engine/font_builder.hpp"
#include "engine/nodes.hpp"
#include "engine/text.hpp"
#include "level/LevelScreen.hpp"
#include "robust/scratch_folder.hpp"
#include "support/game_fixture.hpp"

namespace {

namespace fs = std::filesystem;

constexpr eng::Vec2 kPlay{902, 295};
constexpr eng::Vec2 kLevel2{525, 395};

class FontDroppedIn : public GameFixture {
protected:
    void enterLevel2() {
        tap(kPlay);
        wait(1.6);
        ASSERT_EQ(sceneName(), "Select_Levels");
        tap(kLevel2);
        wait(1.5);
        ASSERT_EQ(sceneName(), "Level_Screen_2");
    }
    const eng::Label& clock() const { return *level().hud().timeLabel; }
};

TEST_F(FontDroppedIn, TheNextScreensLabelsAreMeasuredInIt) {
    robust::ScratchFolder scratch;
    fs::copy_file(fs::path(ASSETS_DIR) / "placeholders.tsv", scratch / "placeholders.tsv");
    eng::assets().setRoot(scratch.path());
    start();
    wait(1);
    enterLevel2();
    const eng::Size inTheFallback = clock().contentSize();
    EXPECT_EQ(inTheFallback, eng::measureText({}, clock().fontSize(), *clock().text()));

    // Every character of the built font is 0.6 of an em wide.
    test_support::FontBuilder font;
    font.addSquare();
    scratch.write("SnowForSanta.ttf", font.build());
    wait(0.5);
    EXPECT_EQ(clock().contentSize(), inTheFallback) << "the level on show keeps its boxes";

    back();
    wait(1);
    ASSERT_EQ(sceneName(), "HelloWorld");
    enterLevel2();
    const float characters = static_cast<float>(clock().text()->size());
    EXPECT_FLOAT_EQ(clock().contentSize().width, characters * 0.6f * clock().fontSize());
}

}  // namespace
