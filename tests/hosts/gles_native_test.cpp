// The native library draws every frame through GL ES: it survives a new
// surface and context without restarting the game, keeps what it has on
// the same context, and draws a level in a few draw calls.
#include <GLES2/gl2.h>

#include <cmath>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "app/drawing/native_drawing.hpp"
#include "app/host_api.hpp"
#include "engine/draw_sources.hpp"
#include "egl_offscreen.hpp"
#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/gles_renderer.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "full_size_pictures.hpp"
#include "host_test_support.hpp"
#include "navigation/navigation.hpp"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

// What the phone's host does when its surface is created: the surface's size, then its current context.
bool surfaceWithContext(int width, int height) {
    if (!app::surfaceSized(width, height)) return false;
    app::adoptCurrentContext();
    return true;
}

class NativeDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        host_test::useDummyDevices();
        gl_ = std::make_unique<host::EglOffscreen>(kW, kH);
        if (!gl_->error().empty()) GTEST_SKIP() << "skipped: no EGL (" << gl_->error() << ")";
        app::resetProcess();
        eng::assets().setRoot(host_test::fullSizePictures());
        eng::setLogSink([this](std::string_view line) { log_.emplace_back(line); });
        eng::setSettings(eng::Settings());
    }
    void TearDown() override {
        app::stopDrawing();
        app::resetProcess();
        eng::setLogSink(nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::director().runFrame(1.0 / 60);
    }
    std::vector<std::uint8_t> shown() {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return gl_->readPixels();
    }
    int drawCalls() const { return app::nativeRenderer()->lastFrame().drawCalls; }

    std::unique_ptr<host::EglOffscreen> gl_;
    std::vector<std::string> log_;
};

TEST_F(NativeDrawing, EveryFrameTheDirectorRunsIsDrawn) {
    ASSERT_TRUE(surfaceWithContext(kW, kH));
    frames(1);
    const auto first = shown();
    frames(60);
    const auto later = shown();
    // The main menu's pictures are on the surface, and its entrance has moved them.
    EXPECT_NE(first, std::vector<std::uint8_t>(first.size(), 0));
    EXPECT_NE(first, later);
    EXPECT_GE(drawCalls(), 1);
}

TEST_F(NativeDrawing, ANewSurfaceAndContextShowTheSameGameAsBefore) {
    ASSERT_TRUE(surfaceWithContext(kW, kH));
    frames(90);
    const auto before = shown();
    const std::string scene = eng::director().runningScene()->name();
    const double clock = eng::director().time();
    const std::uint64_t frameCount = eng::director().frameCount();

    // The host's surface is gone with its context; a new one is made and the entry called again.
    ASSERT_TRUE(gl_->renew()) << gl_->error();
    // The new context has objects of its own under the names the old one used.
    GLuint decoyTexture = 0, decoyBuffer = 0;
    glGenTextures(1, &decoyTexture);
    glGenBuffers(1, &decoyBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, decoyBuffer);
    glBufferData(GL_ARRAY_BUFFER, 16, nullptr, GL_STATIC_DRAW);
    glBindTexture(GL_TEXTURE_2D, decoyTexture);
    const std::uint8_t red[4] = {255, 0, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, red);

    ASSERT_TRUE(app::surfaceSized(kW, kH));
    EXPECT_EQ(app::adoptCurrentContext(), app::ContextAdoption::New);
    eng::director().drawNow();
    const auto after = shown();
    EXPECT_EQ(eng::director().runningScene()->name(), scene);
    EXPECT_EQ(eng::director().time(), clock);
    EXPECT_EQ(eng::director().frameCount(), frameCount);
    EXPECT_TRUE(before == after) << "the frame drawn on the new context differs from the one before";
    EXPECT_TRUE(glIsTexture(decoyTexture) && glIsBuffer(decoyBuffer)) << "an object of the new context was deleted";
    EXPECT_GE(app::nativeRenderer()->lastFrame().textureUploads, 1);
    // The game goes on where it was.
    frames(30);
    EXPECT_GT(eng::director().time(), clock);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(NativeDrawing, TheSameContextAgainKeepsItsTextures) {
    ASSERT_TRUE(surfaceWithContext(kW, kH));
    frames(90);
    const auto before = shown();
    // A size change of the same surface: the entry is called again on the same context.
    ASSERT_TRUE(app::surfaceSized(kW, kH));
    EXPECT_EQ(app::adoptCurrentContext(), app::ContextAdoption::Same);
    eng::director().drawNow();
    EXPECT_EQ(app::nativeRenderer()->lastFrame().textureUploads, 0);
    EXPECT_TRUE(before == shown());
}

TEST_F(NativeDrawing, APortraitSurfaceShowsTheWindowFittedInTheDimmedBackground) {
    ASSERT_TRUE(surfaceWithContext(kW, kH));
    frames(90);
    // The phone turned on its side: a surface of kH x kW. The window, 3/4 as
    // large (768 x 576), sits between 224 rows of the screen's background above
    // and below, dimmed: lit, yet no channel above the dimmed white.
    ASSERT_TRUE(gl_->renew(kH, kW)) << gl_->error();
    ASSERT_TRUE(app::surfaceSized(kH, kW));
    EXPECT_EQ(app::adoptCurrentContext(), app::ContextAdoption::New);
    eng::director().drawNow();
    const auto rgba = shown();
    ASSERT_EQ(rgba.size(), std::size_t{kW} * kH * 4);
    const auto rowBrightest = [&](int row) {
        int brightest = 0;
        for (int x = 0; x < kH; ++x) {
            const std::size_t i = (static_cast<std::size_t>(row) * kH + static_cast<std::size_t>(x)) * 4;
            brightest = std::max({brightest, int{rgba[i]}, int{rgba[i + 1]}, int{rgba[i + 2]}});
        }
        return brightest;
    };
    const int dimmedWhite = eng::kSurroundDim.r + 1;  // one step of filtering's rounding
    for (int row : {0, 223, 800, kW - 1}) {
        EXPECT_GT(rowBrightest(row), 0) << "row " << row << " of the surround is black";
        EXPECT_LE(rowBrightest(row), dimmedWhite) << "row " << row << " of the surround is not dimmed";
    }
    for (int row : {224, 512, 799}) EXPECT_GT(rowBrightest(row), 0) << "row " << row << " of the window";
    EXPECT_EQ(eng::director().windowSize(), (eng::Size{kW, kH}));
}

// Text is laid out at the pixels per point the window is shown at on the
// surface, each axis as the fit gives it: a surface denser than the window
// (a page at a pixel ratio of 2, a phone's later, larger surface) gets its
// labels rasterised at its own pixels, not stretched from one pixel a point.
TEST_F(NativeDrawing, TheRendererReportsThePixelsPerPointOfTheSurfacesFit) {
    ASSERT_TRUE(surfaceWithContext(kW, kH));
    const struct {
        int width, height;
        eng::Vec2 pixelsPerPoint;
    } surfaces[] = {
        {kW, kH, {1, 1}},               // the window's own size
        {2 * kW, 2 * kH, {2, 2}},       // twice as dense
        {kH, kW, {0.75f, 0.75f}},       // upright: 768 x 576 between bars
        {3000, 2 * kH, {2, 2}},         // wider: 2048 x 1536 between bars at the sides
        {4 * kW + 1, kH / 2, {0.5f, 0.5f}},  // a strip: 512 x 384
    };
    for (const auto& s : surfaces) {
        ASSERT_TRUE(app::surfaceSized(s.width, s.height));
        app::adoptCurrentContext();
        const eng::Vec2 got = eng::director().renderer()->pixelsPerPoint(eng::director().windowSize());
        EXPECT_FLOAT_EQ(got.x, s.pixelsPerPoint.x) << s.width << "x" << s.height;
        EXPECT_FLOAT_EQ(got.y, s.pixelsPerPoint.y) << s.width << "x" << s.height;
    }
}

// Opens a level straight away and lets its clock run, with every picture at full size.
class LevelDrawing : public NativeDrawing, public ::testing::WithParamInterface<int> {};

TEST_P(LevelDrawing, ALevelInPlayIsDrawnInAtMostFourDrawCalls) {
    ASSERT_TRUE(surfaceWithContext(kW, kH));
    eng::director().runWithScene(navigation::levelScene(GetParam()));
    frames(90);
    EXPECT_LE(drawCalls(), 4);
    EXPECT_GE(drawCalls(), 1);
    EXPECT_GT(app::nativeRenderer()->packedBytes(), std::size_t{kW} * kH * 4);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelDrawing, ::testing::Range(1, 6),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
