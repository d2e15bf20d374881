// The benchmarks' own tools: the player that reaches every scenario, the
// plain SDL program the drawing is measured against, and the walk the
// memory figure is taken on. A figure taken with a broken tool would be a
// figure of something else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_scenes.hpp"
#include "egl_offscreen.hpp"
#include "engine/director.hpp"
#include "engine/gles_renderer.hpp"
#include "levels/level_tables.hpp"
#include "offscreen.hpp"
#include "plain_sdl.hpp"

namespace {

using namespace bench;

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, PlayerDoesEveryTaskThroughTheTouchPath) {
    GameSession session(REPO_ASSETS_DIR);
    Hand hand;
    level::LevelScreen& screen = session.openLevel(GetParam());
    ASSERT_TRUE(scoreEveryTask(screen, hand));
    EXPECT_EQ(screen.score(), screen.definition().fullScore);
}

// The GL ES figure's frame: every level in mid-play, pictures at full size,
// in at most four draw calls by the renderer's own count.
TEST_P(EveryLevel, MidPlayIsDrawnByGlesInAtMostFourDrawCalls) {
    host::EglOffscreen gl(kWidth, kHeight);
    if (!gl.error().empty()) GTEST_SKIP() << "skipped: no EGL (" << gl.error() << ")";
    GameSession session(pictureFolder());
    Hand hand;
    enterMidPlay(session, hand, GetParam());
    eng::GlesRenderer renderer;
    eng::Frame frame;
    eng::director().buildFrame(frame);
    renderer.draw(frame);
    EXPECT_GE(renderer.lastFrame().drawCalls, 1);
    EXPECT_LE(renderer.lastFrame().drawCalls, 4);
    EXPECT_GT(renderer.packedBytes(), std::size_t{kWidth} * kHeight * 4) << "the room's pictures are drawn";
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, levels::kLevelCount + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

struct Kinds {
    int pictures = 0, texts = 0, dots = 0;
};

Kinds kindsOf(const eng::Frame& frame) {
    Kinds k;
    for (const eng::DrawItem& item : frame.items) {
        if (item.alpha == 0) continue;
        k.pictures += item.kind == eng::DrawItem::Kind::Picture;
        k.texts += item.kind == eng::DrawItem::Kind::Text;
        k.dots += item.kind == eng::DrawItem::Kind::Dot;
    }
    return k;
}

TEST(PlainSdlProgram, PaintsWhatTheEnginePaintsInMidPlay) {
    GameSession session(pictureFolder());
    Hand hand;
    level::LevelScreen& screen = enterMidPlay(session, hand, 1);
    ASSERT_NE(screen.latestScorePopup(), nullptr);
    eng::Frame frame;
    eng::director().buildFrame(frame);
    const Kinds kinds = kindsOf(frame);
    EXPECT_GT(kinds.pictures, 50);
    EXPECT_GT(kinds.dots, 0);  // the task's particle effect
    // The "+10" is drawn: a text item of its glyphs, seen.
    const std::size_t popupGlyphs = screen.latestScorePopup()->text()->size();
    const auto popup = std::find_if(frame.items.begin(), frame.items.end(), [&](const eng::DrawItem& item) {
        return item.kind == eng::DrawItem::Kind::Text && item.glyphCount == popupGlyphs && item.alpha > 0;
    });
    EXPECT_NE(popup, frame.items.end());

    host::OffscreenCanvas canvas(kWidth, kHeight);
    ASSERT_EQ(canvas.error(), "");
    PlainSdlProgram plain(kWidth, kHeight);
    ASSERT_EQ(plain.prepare(frame), "");
    EXPECT_EQ(plain.copies(), static_cast<std::size_t>(kinds.pictures + kinds.texts + kinds.dots));
    // Only the edges of boxes placed at fractions of a pixel may round apart.
    EXPECT_LT(differingPixels(*plain.draw(), *canvas.draw(frame)), 0.01);
}

TEST(PlainSdlProgram, RefusesAFrameOfPlaceholders) {
    // The folder without the game's pictures, so that Level 1 shows placeholders.
    GameSession session(PLACEHOLDER_ASSETS_DIR);
    session.openLevel(1);
    eng::Frame frame;
    eng::director().buildFrame(frame);
    PlainSdlProgram plain(kWidth, kHeight);
    EXPECT_NE(plain.prepare(frame).find("is a placeholder"), std::string::npos);
}

std::vector<std::string> linesOf(const std::string& command) {
    std::vector<std::string> lines;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return lines;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) {
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

TEST(Walk, TheRealProgramWinsAllFiveLevelsAndEnds) {
    std::filesystem::create_directories(TEST_WORK_DIR);
    const auto lines = linesOf(std::string("cd '") + TEST_WORK_DIR + "' && '" + TIDYROOMS_PROGRAM +
                               "' --headless --trace --script '" + WALK_SCRIPT + "'");
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> scenes;
    int wins = 0;
    for (const std::string& line : lines) {
        if (endsWith(line, " log you win")) ++wins;
        if (const auto at = line.find(" scene "); at != std::string::npos) scenes.push_back(line.substr(at + 7));
    }
    EXPECT_EQ(wins, 5);
    const std::vector<std::string> expected = {"HelloWorld",     "Select_Levels",  "Level_Screen_1", "Level_Screen_2",
                                               "Level_Screen_3", "Level_Screen_4", "Level_Screen_5", "Select_Levels",
                                               "HelloWorld"};
    EXPECT_EQ(scenes, expected);
    EXPECT_TRUE(endsWith(lines.back(), " end")) << lines.back();
}

}  // namespace
