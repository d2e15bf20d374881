// A script's `reinit` of another size is the host making its surface again:
// the game keeps its window, the screenshot is the new surface with the
// window fitted into it, and the script's points are the surface's.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/director.hpp"
#include "engine/draw_sources.hpp"
#include "runner_fixture.hpp"
#include "sdl_handles.hpp"

namespace {

using host_test::TempFolder;

class ReinitOfAnotherSize : public host_test::RunnerTest {
protected:
    void SetUp() override {
        host::RunnerConfig config;
        config.width = 1024;
        config.height = 768;
        startRunner(config);
    }
    host::SurfacePtr screenshot(const std::string& name) {
        EXPECT_EQ(runText("screenshot " + (folder_ / name).string() + "\n", "shot.script"), "");
        return host::SurfacePtr(IMG_Load((folder_ / name).c_str()));
    }

    TempFolder folder_;
};

TEST_F(ReinitOfAnotherSize, TheScreenshotIsTheSurfaceWithTheWindowFittedInTheDimmedBackground) {
    ASSERT_EQ(runText("wait 1.2\n", "wait.script"), "");
    const host::SurfacePtr window = screenshot("window.png");
    ASSERT_TRUE(window);
    const struct {
        int width, height;            // the new surface
        int left, top, boxW, boxH;    // where the window lands in it
    } cases[] = {
        {768, 1024, 0, 224, 768, 576},    // portrait: the surround above and below
        {2048, 1024, 341, 0, 1365, 1024}, // wider: the surround at the sides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ASSERT_EQ(runText("reinit " + std::to_string(c.width) + " " + std::to_string(c.height) + "\n", "r.script"), "");
        EXPECT_EQ(eng::director().windowSize(), (eng::Size{1024, 768})) << "the game keeps its window";
        const host::SurfacePtr shown = screenshot("surface.png");
        ASSERT_TRUE(shown);
        ASSERT_EQ(shown->w, c.width);
        ASSERT_EQ(shown->h, c.height);
        const int boxW = c.boxW, boxH = c.boxH;
        // Around the box, the screen's background, dimmed: lit, yet no
        // channel above the dimmed white; inside it, the window's picture, scaled.
        int lit = 0;
        int matching = 0, sampled = 0;
        for (int y = 2; y < c.height; y += 37) {
            for (int x = 2; x < c.width; x += 41) {
                const bool inBox = x >= c.left && x < c.left + boxW && y >= c.top && y < c.top + boxH;
                const eng::Color3 got = host_test::pixelAt(*shown, x, y);
                if (!inBox) {
                    EXPECT_LE(std::max({got.r, got.g, got.b}), eng::kSurroundDim.r + 1) << "the surround at " << x << "," << y;
                    if (got.r || got.g || got.b) ++lit;
                    continue;
                }
                const int wx = (x - c.left) * 1024 / boxW, wy = (y - c.top) * 768 / boxH;
                ++sampled;
                // Drawn at the box's size, an edge may land a pixel away: a neighbour of the window's pixel will do.
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy) {
                    for (int dx = -1; dx <= 1 && !near; ++dx) {
                        const int nx = std::clamp(wx + dx, 0, 1023), ny = std::clamp(wy + dy, 0, 767);
                        near = host_test::near(got, host_test::pixelAt(*window, nx, ny), 24);
                    }
                }
                if (near) ++matching;
            }
        }
        EXPECT_GT(lit, 0) << "the surround is black";
        EXPECT_GT(sampled, 100);
        EXPECT_GE(matching * 100, sampled * 95) << matching << " of " << sampled << " points match the window's";
    }
}

TEST_F(ReinitOfAnotherSize, ScriptPointsAreTheSurfacesAndReachTheGameThroughTheFit) {
    host_test::RecordingLayer& layer = host_test::showRecorder();
    // Corners of the fitted box (the surface's origin at the lower left), then a point on a bar.
    ASSERT_EQ(runText("reinit 768 1024\ndown 0 800\nmove 768 224\nup 384 1000\n", "points.script"), "");
    const std::vector<eng::Vec2> expected = {{0, 0}, {1024, 768}, {512, (24.0f - 224) * 4 / 3}};
    ASSERT_EQ(layer.events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(layer.events[i].view, expected[i]) << i;
    // The surface at the window's size again: points are the window's.
    ASSERT_EQ(runText("reinit 1024 768\ntap 10 20\n", "back.script"), "");
    ASSERT_EQ(layer.events.size(), 5u);
    EXPECT_EQ(layer.events[3].view, (eng::Vec2{10, 748}));
}

}  // namespace
