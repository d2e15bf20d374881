// The GL ES renderer draws what the software renderer draws, batches its
// quads, lets go of what no frame draws, and survives the loss of its context.
#include <GLES2/gl2.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "egl_offscreen.hpp"
#include "engine/assets.hpp"
#include "engine/gles_renderer.hpp"
#include "engine/log.hpp"
#include "engine/nodes.hpp"
#include "engine/text.hpp"
#include "host_test_support.hpp"
#include "offscreen.hpp"
#include "pixel_compare.hpp"

namespace {

using host_test::Rgba;
using host_test::TempFolder;

// The offscreen surfaces and the frames from frameOf share this size, so (80, 60) is the middle of
// the window and a kW x kH item covers it exactly.
constexpr int kW = 160;
constexpr int kH = 120;
constexpr int kFlatTolerance = 2;

// Writes an RGBA picture; paint gives each pixel from the top left.
void writeRgbaPng(const std::filesystem::path& file, int w, int h, const std::function<SDL_Color(int, int)>& paint) {
    // The ASSERT lines need a function that returns void, and a failing one leaves only this
    // helper: the test that called it goes on to its next line.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            SDL_Color c = paint(x, y);
            // RGBA32 means red, green, blue, alpha in memory order whatever the machine's byte
            // order, so the four bytes can be written singly. Rows are stepped by the pitch, which
            // may be more than w * 4.
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// The item keeps the picture's address, not a copy, so the picture must outlive the last draw of
// the frame: the tests use fixture members or locals declared before the frame. A negative width
// or height asks for a mirrored picture.
eng::DrawItem picture(const eng::CataloguePicture& t, eng::Vec2 centre, eng::Size size, float angle = 0,
                      std::uint8_t alpha = 255, eng::Color3 colour = eng::kWhite) {
    eng::DrawItem item;
    item.kind = eng::DrawItem::Kind::Picture;
    item.picture = &t;
    item.centre = centre;
    item.size = size;
    item.angle = angle;
    item.alpha = alpha;
    item.color = colour;
    return item;
}

// Alpha comes before the angle here and after it in picture(). Both are plain numbers that convert
// into each other without an error, so a call copied from one helper to the other needs its
// arguments put in order.
eng::DrawItem shape(eng::DrawItem::Kind kind, eng::Vec2 centre, eng::Size size, eng::Color3 colour,
                    std::uint8_t alpha, float angle = 0) {
    eng::DrawItem item;
    item.kind = kind;
    item.centre = centre;
    item.size = size;
    item.color = colour;
    item.alpha = alpha;
    item.angle = angle;
    return item;
}

class GlesRendering : public ::testing::Test {
protected:
    void SetUp() override {
        host_test::useDummyDevices();
        gl_ = std::make_unique<host::EglOffscreen>(kW, kH);
        // A skip in SetUp keeps the test's body from running, so no test here touches GL without a
        // context.
        if (!gl_->error().empty()) GTEST_SKIP() << "skipped: no EGL (" << gl_->error() << ")";
        // Opaque with four bands, to see it the right way up and the right way round.
        writeRgbaPng(folder_ / "bands.png", 40, 30, [](int x, int y) {
            // The division is whole: rows 0 to 7 give band 0 (red 60), row 8 gives 8 * 4 / 30 = 1
            // (red 100), and the last band has red 180. Green differs between left and right, so a
            // flip either way changes the colours.
            return SDL_Color{static_cast<Uint8>(60 + (y * 4 / 30) * 40), static_cast<Uint8>(x < 20 ? 200 : 90), 40, 255};
        });
        // Opaque in the middle, clear at its soft rim.
        writeRgbaPng(folder_ / "soft.png", 32, 32, [](int x, int y) {
            const float dx = static_cast<float>(x) + 0.5f - 16, dy = static_cast<float>(y) + 0.5f - 16;
            // Coverage is 15 less the distance from the centre, held to 0..1, which makes a rim
            // one pixel wide. Pixel (1, 16) is about 14.51 away, so its coverage is 0.49 and its
            // alpha 125; the corners come out fully clear.
            const float coverage = std::clamp(15 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            return SDL_Color{230, 120, 30, static_cast<Uint8>(std::lround(coverage * 255))};
        });
        // Blue grows by one with each row, from 120 to 239, so it stays within a byte and a
        // background drawn upside down would show.
        writeRgbaPng(folder_ / "sky.png", kW, kH, [](int, int y) {
            return SDL_Color{40, 90, static_cast<Uint8>(120 + y), 255};
        });
        bands_ = {"bands.png", folder_ / "bands.png", 40, 30, false};
        soft_ = {"soft.png", folder_ / "soft.png", 32, 32, false};
        sky_ = {"sky.png", folder_ / "sky.png", kW, kH, false};
    }

    eng::Frame frameOf(std::vector<eng::DrawItem> items) const {
        return {{static_cast<float>(kW), static_cast<float>(kH)}, std::move(items)};
    }

    // A new canvas for each call means that nothing kept from an earlier frame affects the
    // expected picture. Tests that depend on what a canvas remembers between frames hold one of
    // their own instead.
    Rgba software(const eng::Frame& frame) {
        host::OffscreenCanvas canvas(kW, kH);
        EXPECT_EQ(canvas.error(), "");
        return host_test::fromSurface(*canvas.draw(frame));
    }

    // Unlike software(), this draws with the fixture's one renderer, so pictures packed by one
    // call are still there for the next. The pixels are read only after the draw, from the context
    // that SetUp made.
    Rgba gles(const eng::Frame& frame) {
        renderer_.draw(frame);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return {kW, kH, gl_->readPixels()};
    }

    // Members are destroyed from the last to the first, so the renderer goes while its context
    // still exists, and the folder goes after both. The renderer is constructed with the fixture,
    // before SetUp has made any context.
    TempFolder folder_;
    std::unique_ptr<host::EglOffscreen> gl_;
    eng::GlesRenderer renderer_;
    eng::CataloguePicture bands_, soft_, sky_;
};

// The tests run on what a low-end phone offers: ES 2.0, without the extensions it may lack.
TEST_F(GlesRendering, RunsOnAPlainEs2Context) {
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // whatever a driver adds after the version number is accepted.
    EXPECT_EQ(version.rfind("OpenGL ES 2.0", 0), 0u) << version;
    // If the test machine offered these extensions, a renderer that leaned on them would pass here
    // and still fail on a phone without them.
    EXPECT_EQ(extensions.find("GL_OES_vertex_array_object"), std::string::npos) << extensions;
    EXPECT_EQ(extensions.find("GL_OES_texture_npot"), std::string::npos);
}

struct DrawingCase {
    const char* name;
    // The pictures are passed by reference because picture() stores their addresses; taken by
    // value, they would be gone by the time the frame is drawn.
    std::function<std::vector<eng::DrawItem>(const eng::CataloguePicture& bands, const eng::CataloguePicture& soft,
                                             const eng::CataloguePicture& sky)> items;
    // Rotated pictures' edges fall on different pixels in the two rasterisers.
    long long edgeAllowance;
};

TEST_F(GlesRendering, DrawsEachKindOfItemAsTheSoftwareRendererDoes) {
    using K = eng::DrawItem::Kind;
    const DrawingCase cases[] = {
        {"a picture at its own size", [](auto& b, auto&, auto&) { return std::vector{picture(b, {60, 45}, {40, 30})}; }, 0},
        {"a picture at a fraction of a point",
         [](auto& b, auto&, auto&) { return std::vector{picture(b, {60.3f, 45.6f}, {40, 30})}; }, 200},
        // The software renderer scales by the nearest texel, GL ES filters: they part along the bands only.
        {"a picture scaled up", [](auto& b, auto&, auto&) { return std::vector{picture(b, {80, 60}, {100, 75})}; }, 1200},
        {"a picture mirrored both ways",
         [](auto& b, auto&, auto&) { return std::vector{picture(b, {60, 45}, {-40, -30})}; }, 0},
        {"a picture turned by 30 degrees",
         [](auto& b, auto&, auto&) { return std::vector{picture(b, {80, 60}, {40, 30}, 30)}; }, 260},
        {"a picture tinted and half transparent over another",
         [](auto& b, auto&, auto& sky) {
             return std::vector{picture(sky, {80, 60}, {kW, kH}), picture(b, {70, 50}, {40, 30}, 0, 128, {255, 128, 0})};
         },
         0},
        {"a picture with a soft transparent rim",
         [](auto&, auto& s, auto& sky) { return std::vector{picture(sky, {80, 60}, {kW, kH}), picture(s, {50, 70}, {32, 32})}; },
         130},
        {"particle dots of several sizes and colours",
         [](auto&, auto&, auto& sky) {
             return std::vector{picture(sky, {80, 60}, {kW, kH}), shape(K::Dot, {30, 30}, {20, 20}, {255, 255, 0}, 255),
                                shape(K::Dot, {90, 70}, {9, 9}, {255, 0, 0}, 200),
                                shape(K::Dot, {120, 40}, {33, 33}, {0, 255, 255}, 90)};
         },
         300},
        {"particles drawn with pictures: tinted, turned, half transparent",
         [](auto& b, auto& s, auto& sky) {
             auto withPicture = [](eng::DrawItem item, const eng::CataloguePicture& p) {
                 item.picture = &p;
                 return item;
             };
             return std::vector{picture(sky, {80, 60}, {kW, kH}),
                                withPicture(shape(K::Dot, {40, 40}, {32, 32}, {255, 200, 0}, 255), s),
                                withPicture(shape(K::Dot, {100, 70}, {40, 30}, {0, 255, 255}, 160), b),
                                withPicture(shape(K::Dot, {120, 30}, {20, 15}, eng::kWhite, 255, 30), b)};
         },
         300},
        {"a darkening fill over the window",
         [](auto& b, auto&, auto& sky) {
             return std::vector{picture(sky, {80, 60}, {kW, kH}), picture(b, {60, 45}, {40, 30}),
                                shape(K::Fill, {80, 60}, {kW, kH}, {0, 0, 0}, 128)};
         },
         0},
        {"overlapping pictures in painting order",
         [](auto& b, auto& s, auto&) {
             return std::vector{picture(b, {60, 45}, {40, 30}), picture(s, {70, 50}, {32, 32}),
                                picture(b, {80, 55}, {40, 30}, 0, 255, {0, 255, 255})};
         },
         130},
    };
    for (const DrawingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::Frame frame = frameOf(c.items(bands_, soft_, sky_));
        const Rgba expected = software(frame);
        const Rgba actual = gles(frame);
        const auto d = host_test::comparePixels(expected, actual, kFlatTolerance);
        EXPECT_EQ(d.flatOff, 0) << "largest " << d.largestFlat << ":" << d.where;
        EXPECT_LE(d.edgeOff, c.edgeAllowance) << d.where;
    }
}

// A particle's picture is the picture's shape tinted, not a round spot; the
// spot is what is left when the picture is a placeholder or does not decode.
TEST_F(GlesRendering, AParticleShowsItsPictureAndTheDotWhenItCannot) {
    host_test::writeCrossPng(folder_ / "cross.png", 32, 3);
    std::ofstream(folder_ / "broken.png") << "not a picture";
    const eng::CataloguePicture cross{"cross.png", folder_ / "cross.png", 32, 32, false};
    const eng::CataloguePicture missing{"gone.png", {}, 32, 32, true};
    const eng::CataloguePicture broken{"broken.png", folder_ / "broken.png", 32, 32, false};
    const auto at = [](const Rgba& image, int x, int y) {  // window point, origin at the lower left
        const std::size_t i = (static_cast<std::size_t>(kH - 1 - y) * kW + static_cast<std::size_t>(x)) * 4;
        return eng::Color3{image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
    };
    eng::DrawItem particle = shape(eng::DrawItem::Kind::Dot, {50, 50}, {30, 30}, {255, 0, 0}, 255);
    particle.picture = &cross;
    const eng::Frame frame = frameOf({particle});
    const Rgba drawn = gles(frame);
    EXPECT_TRUE(host_test::near(at(drawn, 63, 63), {255, 0, 0}, 10)) << "the cross's arm, outside a dot";
    EXPECT_EQ(at(drawn, 59, 50), eng::kBlack) << "between the arms, inside a dot";
    EXPECT_EQ(renderer_.lastFrame().drawCalls, 1);
    const auto d = host_test::comparePixels(software(frame), drawn, kFlatTolerance);
    EXPECT_EQ(d.flatOff, 0) << "largest " << d.largestFlat << ":" << d.where;
    // The cross's eight long edges, scaled from 32 to 30, are filtered by one and taken nearest by the other.
    EXPECT_LE(d.edgeOff, 260) << d.where;

    std::vector<std::string> logged;
    eng::setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    for (const eng::CataloguePicture* fallback : {&missing, &broken}) {
        SCOPED_TRACE(fallback->name);
        particle.picture = fallback;
        const Rgba dot = gles(frameOf({particle}));
        EXPECT_TRUE(host_test::near(at(dot, 59, 50), {255, 0, 0}, 10)) << "the round spot";
        EXPECT_EQ(at(dot, 63, 63), eng::kBlack);
    }
    eng::setLogSink({});
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("cannot draw picture"), std::string::npos) << logged[0];
}

TEST_F(GlesRendering, AFrameOnOnePageIsOneDrawCallAndIsUploadedOnce) {
    using K = eng::DrawItem::Kind;
    const eng::Frame frame = frameOf({picture(sky_, {80, 60}, {kW, kH}), picture(bands_, {60, 45}, {40, 30}),
                                      shape(K::Dot, {30, 30}, {20, 20}, {255, 255, 0}, 255),
                                      picture(soft_, {50, 70}, {32, 32}), shape(K::Fill, {80, 60}, {kW, kH}, {}, 60)});
    renderer_.draw(frame);
    EXPECT_EQ(renderer_.lastFrame().drawCalls, 1);
    EXPECT_EQ(renderer_.lastFrame().textureUploads, 1 + 5) << "the page made, then its five images sent into it";
    EXPECT_EQ(renderer_.lastFrame().textureBytes, renderer_.packedBytes()) << "only the images' pixels are sent";
    EXPECT_EQ(renderer_.packedBytes(), std::size_t{4} * (kW * kH + 40 * 30 + 32 * 32 + 64 * 64 + 4 * 4));

    renderer_.draw(frame);
    EXPECT_EQ(renderer_.lastFrame().drawCalls, 1);
    EXPECT_EQ(renderer_.lastFrame().textureUploads, 0);
    EXPECT_EQ(renderer_.lastFrame().textureBytes, 0u);
}

// A page's texture is only as tall as the GPU makes it be: the next power of
// two where it takes no other size, else the next eighth of the page. Run
// on both contexts (ES 2.0 without GL_OES_texture_npot, and Mesa's own ES 3).
TEST_F(GlesRendering, APagesTextureIsNoTallerThanTheGpuMakesItBe) {
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const bool anySize =
        !version.starts_with("OpenGL ES 2.") || (" " + extensions + " ").find(" GL_OES_texture_npot ") != std::string::npos;
    // A placeholder 1100 pixels tall, its box reaching past the window: 1100 of a 2048 page's rows.
    const eng::CataloguePicture tall{"Tall.png", {}, 600, 1100, true};
    renderer_.draw(frameOf({picture(tall, {80, 60}, {600, 1100})}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(renderer_.atlasBytes(), std::size_t{4} * 2048 * (anySize ? 1280 : 2048)) << version;
}

TEST_F(GlesRendering, AFullBufferIsDrawnAndStartedAgain) {
    std::vector<eng::DrawItem> dots;
    // The remainder keeps x between 0 and 159, so every dot is in view. Dots out of sight would be
    // skipped and the buffer might not fill.
    for (int i = 0; i < 5000; ++i)
        dots.push_back(shape(eng::DrawItem::Kind::Dot, {static_cast<float>(i % kW), 60}, {4, 4}, eng::kWhite, 255));
    renderer_.draw(frameOf(dots));
    EXPECT_EQ(renderer_.lastFrame().drawCalls, 2);
    EXPECT_EQ(renderer_.lastFrame().vertexUploads, 1) << "the frame's vertices are sent once, drawn by offset";
}

// Pictures on two atlas pages in turn: a run (and a draw call) each time the
// page changes, every run drawn from the one upload of the frame's vertices,
// and each run from its own place in it.
TEST_F(GlesRendering, RunsOnTwoPagesInTurnAreDrawnFromOneUpload) {
    // Pages of 128 texels: a 120 x 100 picture leaves no room on its page for the bands.
    eng::GlesRenderer small;
    // Beside the block only 8 columns are left and below it 28 rows, while the bands need 40 x 30,
    // so they must open a second page.
    small.limitTextureSide(128);
    writeRgbaPng(folder_ / "block.png", 120, 100, [](int x, int y) {
        return SDL_Color{static_cast<Uint8>(100 + x), static_cast<Uint8>(50 + y), 200, 255};
    });
    const eng::CataloguePicture block{"block.png", folder_ / "block.png", 120, 100, false};
    // The first bands lie over the first block, so painting order forbids gathering the items by
    // page. The pages alternate block, bands, block, bands, which makes four runs.
    const eng::Frame frame = frameOf({picture(block, {60, 60}, {120, 100}), picture(bands_, {30, 30}, {40, 30}),
                                      picture(block, {120, 90}, {60, 50}), picture(bands_, {120, 30}, {40, 30})});
    small.draw(frame);
    EXPECT_EQ(small.lastFrame().drawCalls, 4);
    EXPECT_EQ(small.lastFrame().vertexUploads, 1);
    // The pixels are read directly because gles() would draw with the fixture's renderer, not with
    // this small one; both draw into the same context.
    const Rgba actual{kW, kH, gl_->readPixels()};
    const auto d = host_test::comparePixels(software(frame), actual, kFlatTolerance);
    EXPECT_EQ(d.flatOff, 0) << "largest " << d.largestFlat << ":" << d.where;
    EXPECT_LE(d.edgeOff, 200) << d.where;
}

TEST_F(GlesRendering, LetsGoOfPicturesNoFrameDrawsAndSkipsWhatIsOutOfSight) {
    renderer_.draw(frameOf({picture(sky_, {80, 60}, {kW, kH}), picture(bands_, {60, 45}, {40, 30})}));
    EXPECT_EQ(renderer_.packedBytes(), std::size_t{4} * (kW * kH + 40 * 30));
    // The next screen: only the soft picture, and the bands parked far away.
    renderer_.draw(frameOf({picture(soft_, {50, 70}, {32, 32}), picture(bands_, {10000, 10000}, {40, 30})}));
    // The bands are still listed in this frame, but at (10000, 10000) they are out of sight and
    // count as not drawn, so they are let go along with the sky. Only the soft picture's 32 * 32 *
    // 4 = 4096 bytes remain.
    EXPECT_EQ(renderer_.packedBytes(), std::size_t{4} * 32 * 32);
    // The atlas itself has to shrink, not just the count of what is packed in it: it must end up
    // smaller than the sky picture alone.
    EXPECT_LT(renderer_.atlasBytes(), std::size_t{4} * kW * kH);
}

TEST_F(GlesRendering, ADamagedPictureIsItsPlaceholderFromTheFirstFrameWithOneMessage) {
    std::ofstream(folder_ / "broken.png") << "not a picture";
    eng::CataloguePicture broken{"broken.png", folder_ / "broken.png", 40, 30, false};
    std::vector<std::string> lines;
    // The sink refers to a local, so it is removed before the first ASSERT that could leave the
    // test. It is also removed before software() draws the same broken picture, whose own message
    // would otherwise be counted here.
    eng::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    const eng::Frame frame = frameOf({picture(sky_, {80, 60}, {kW, kH}), picture(broken, {60, 45}, {60, 40}, 0, 200)});
    const Rgba first = gles(frame);
    const Rgba second = gles(frame);
    eng::setLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken.png"), std::string::npos) << lines[0];
    // Equal frames show that the placeholder is there at once, and not only after a failed first
    // attempt.
    EXPECT_EQ(first.pixels, second.pixels);
    const auto d = host_test::comparePixels(software(frame), first, kFlatTolerance);
    EXPECT_EQ(d.flatOff, 0) << "largest " << d.largestFlat << ":" << d.where;
    EXPECT_LE(d.edgeOff, 40) << d.where;
}

// The catalogue decodes a picture when it is looked up; the renderer draws
// those pixels and reads no file again. With the files gone after look-up,
// only the pixels decoded then can be drawn, and nothing may still wait.
TEST_F(GlesRendering, APictureIsDecodedOnceAtLookUpAndNothingWaitsAfterTheFrame) {
    // What the software renderer draws from the files, before they go.
    const eng::Frame fromFiles = frameOf({picture(sky_, {80, 60}, {kW, kH}), picture(bands_, {60, 45}, {40, 30})});
    const Rgba expected = software(fromFiles);
    std::vector<std::string> lines;
    eng::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    for (const char* round : {"first look-up", "looked up again in the folder set anew"}) {
        SCOPED_TRACE(round);
        writeRgbaPng(folder_ / "sky.png", kW, kH, [](int, int y) { return SDL_Color{40, 90, static_cast<Uint8>(120 + y), 255}; });
        writeRgbaPng(folder_ / "bands.png", 40, 30, [](int x, int y) {
            return SDL_Color{static_cast<Uint8>(60 + (y * 4 / 30) * 40), static_cast<Uint8>(x < 20 ? 200 : 90), 40, 255};
        });
        eng::assets().setRoot(folder_.path());
        const auto sky = eng::assets().picture("sky.png");
        const auto bands = eng::assets().picture("bands.png");
        ASSERT_EQ(eng::assets().waitingPixelBytes(), std::size_t{4} * (kW * kH + 40 * 30));
        std::filesystem::remove(folder_ / "sky.png");
        std::filesystem::remove(folder_ / "bands.png");
        const Rgba actual = gles(frameOf({picture(*sky, {80, 60}, {kW, kH}), picture(*bands, {60, 45}, {40, 30})}));
        EXPECT_TRUE(lines.empty()) << lines.front();
        EXPECT_EQ(eng::assets().waitingPixelBytes(), 0u);
        const auto d = host_test::comparePixels(expected, actual, kFlatTolerance);
        EXPECT_EQ(d.flatOff, 0) << "largest " << d.largestFlat << ":" << d.where;
        EXPECT_EQ(d.edgeOff, 0) << d.where;
        // A screen without them: the atlas lets them go, and the next round packs them anew.
        gles(frameOf({}));
    }
    eng::setLogSink({});
}

// A zoom changes every placeholder's size each frame; past a frame's budget
// of new placeholder pixels (two full windows) both renderers stretch the
// nearest size made of the same picture.
TEST_F(GlesRendering, PlaceholdersPastTheFrameBudgetBorrowTheNearestSizeAsInTheSoftwareRenderer) {
    const eng::CataloguePicture boxes[] = {{"Level_1_Obj_Ball.png", {}, 900, 900, true},
                                  {"Level_1_Obj_Sofa.png", {}, 900, 900, true},
                                  {"Level_1_Obj_Lamp.png", {}, 900, 900, true}};
    // One canvas serves both frames, because a size can be borrowed only if an earlier frame made
    // it. Both renderers are given the same two frames in the same order, so they have the same
    // sizes to choose from.
    host::OffscreenCanvas canvas(kW, kH);
    auto frameAt = [&](float side) {
        std::vector<eng::DrawItem> items;
        // The centres are at x = -720, -320 and 80. With a side of 900 the first box ends at -270
        // and with 960 at -240, left of the window both times, while the other two reach into it.
        for (int i = 0; i < 3; ++i)
            items.push_back(picture(boxes[i], {80.0f - 400 * static_cast<float>(2 - i), 60}, {side, side}));
        return frameOf(items);
    };
    // Each size is made while the budget lasts: 900 x 900 three times.
    const eng::Frame first = frameAt(900);
    canvas.draw(first);
    gles(first);
    // 960 x 960: two more are made, which spend the budget; the last box
    // (the one in view) is its 900 x 900 one, stretched. The first box is out of sight.
    const eng::Frame second = frameAt(960);
    const Rgba expected = host_test::fromSurface(*canvas.draw(second));
    const Rgba actual = gles(second);
    // What stays packed is the middle box at its new size and the last box at its old one; the
    // first, out of sight, takes nothing.
    EXPECT_EQ(renderer_.packedBytes(), std::size_t{4} * (960 * 960 + 900 * 900));
    // A stretched box is filtered by GL ES and taken texel by texel by the
    // software renderer: its name's glyph edges part.
    const auto d = host_test::comparePixels(expected, actual, kFlatTolerance);
    EXPECT_EQ(d.flatOff, 0) << "largest " << d.largestFlat << ":" << d.where;
    EXPECT_LE(d.edgeOff, 600) << d.where;
}

TEST_F(GlesRendering, ALabelCoversTheSamePixelsAsInTheSoftwareRenderer) {
    const struct {
        const char* name;
        float scale;
        float angle;
        long long edgeAllowance;
    } cases[] = {{"at its size", 1, 0, 0}, {"scaled up", 1.6f, 0, 300}, {"turned", 1, 25, 1500}};
    // Glyph edges are blends of coverage, tint and opacity, rounded differently by the two.
    constexpr int kGlyphTolerance = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = eng::Label::create("Tidy 10:42 AVA", "", 22);
        label->setColor({255, 230, 40});
        eng::Frame frame = frameOf({picture(sky_, {80, 60}, {kW, kH})});
        eng::GlyphAtlas glyphs;
        // The atlas must be set before the label is appended, since glyphs are laid out in it, and
        // it must live until both renderers have drawn the frame. Each case starts with an empty
        // one.
        frame.glyphAtlas = &glyphs;
        host_test::appendLabel(frame, *label, {80, 60}, {c.scale, c.scale}, c.angle, 230);
        const Rgba expected = software(frame);
        const Rgba actual = gles(frame);
        // Two renderers that both left the text out would agree perfectly, so the expected picture
        // must first differ from the bare sky.
        EXPECT_NE(expected.pixels, software(frameOf({picture(sky_, {80, 60}, {kW, kH})})).pixels) << "no text drawn";
        const auto d = host_test::comparePixels(expected, actual, kGlyphTolerance);
        EXPECT_EQ(d.flatOff, 0) << "largest " << d.largestFlat << ":" << d.where;
        EXPECT_LE(d.edgeOff, c.edgeAllowance) << d.where;
    }
}

// Five pictures of 2048 x 2048, each within the per-picture bounds but 80 MiB
// decoded together: the screen's bound lets four in, in painting order, and
// both renderers draw the fifth as its placeholder, each saying so once.
TEST_F(GlesRendering, PicturesPastTheScreensBoundAreTheirPlaceholdersInBothRenderers) {
    host_test::writeSolidPng(folder_ / "huge_0.png", 2048, 2048, {30, 160, 60});
    std::vector<eng::CataloguePicture> huge;
    // Each picture decodes to 2048 * 2048 * 4 bytes, which is 16 MiB. Four make 64 MiB and fit,
    // five make 80 MiB and do not, so the test holds only while the screen's bound lies between
    // the two.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "huge_" + std::to_string(i) + ".png";
        if (i > 0) std::filesystem::copy_file(folder_ / "huge_0.png", folder_ / name);
        huge.push_back({name, folder_ / name, 2048, 2048, false});
    }
    std::vector<eng::DrawItem> items;
    // The centres are 16, 48, 80, 112 and 144 and each picture is 30 wide, so they stand side by
    // side with a gap of 2 and each can be sampled at its own centre.
    for (int i = 0; i < 5; ++i) items.push_back(picture(huge[static_cast<std::size_t>(i)], {16.0f + 32 * i, 60}, {30, 100}));
    const eng::Frame frame = frameOf(items);
    std::vector<std::string> lines;
    eng::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    host::OffscreenCanvas canvas(kW, kH);
    // Each renderer draws the frame more than once, so a message repeated with every frame would
    // show in the count of lines below.
    for (int round = 0; round < 2; ++round) canvas.draw(frame);
    const Rgba soft = host_test::fromSurface(*canvas.draw(frame));
    gles(frame);
    const Rgba gl = gles(frame);
    eng::setLogSink({});
    const auto at = [](const Rgba& drawn, int x, int y) {
        // Rows follow one another with four bytes to a pixel: (48, 60) is pixel 60 * 160 + 48 =
        // 9648 and starts at byte 38592.
        const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(drawn.width) + static_cast<std::size_t>(x)) * 4;
        return eng::Color3{drawn.pixels[i], drawn.pixels[i + 1], drawn.pixels[i + 2]};
    };
    for (const Rgba* drawn : {&soft, &gl}) {
        for (int i = 0; i < 5; ++i) {
            const eng::Color3 c = at(*drawn, 16 + 32 * i, 60);
            EXPECT_EQ(host_test::near(c, {30, 160, 60}), i < 4) << "picture " << i << ": " << host_test::show(c);
        }
    }
    // Two lines are one from each renderer, and both must name the last picture, the one that
    // painting order leaves out.
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_NE(line.find("huge_4.png"), std::string::npos) << line;
}

// A new context that already has objects of its own under the names the old one used.
struct Decoys {
    GLuint texture = 0;
    GLuint buffer = 0;
    void make() {
        glGenTextures(1, &texture);
        // A name that was only generated is not yet an object: glIsTexture and glIsBuffer say true
        // only once it has been bound, so alive() depends on these binds.
        glBindTexture(GL_TEXTURE_2D, texture);
        // A renderer that went on using its old texture name could pick up this red texel, and the
        // comparison of the two frames would then fail.
        const std::uint8_t red[4] = {255, 0, 0, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, red);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, 16, nullptr, GL_STATIC_DRAW);
    }
    bool alive() const { return glIsTexture(texture) == GL_TRUE && glIsBuffer(buffer) == GL_TRUE; }
};

TEST_F(GlesRendering, ANewContextIsFilledAgainWithoutTouchingItsObjects) {
    const eng::Frame frame = frameOf({picture(sky_, {80, 60}, {kW, kH}), picture(bands_, {60, 45}, {40, 30}, 20),
                                      shape(eng::DrawItem::Kind::Dot, {30, 30}, {20, 20}, {255, 255, 0}, 255)});
    const Rgba before = gles(frame);
    ASSERT_TRUE(gl_->renew()) << gl_->error();
    Decoys decoys;
    decoys.make();
    // False means that the context is a new one and everything has to be made again. The old names
    // must be forgotten rather than deleted, because in the new context they may belong to the
    // decoys. The call comes after the context is renewed and before the next draw.
    EXPECT_FALSE(renderer_.surfaceCreated());
    const Rgba after = gles(frame);
    EXPECT_TRUE(decoys.alive());
    // No tolerance is needed here: the same renderer draws the same frame twice, so the bytes must
    // match.
    EXPECT_EQ(before.pixels, after.pixels);
    EXPECT_GE(renderer_.lastFrame().textureUploads, 1);
}

TEST_F(GlesRendering, TheSameContextKeepsEverything) {
    const eng::Frame frame = frameOf({picture(sky_, {80, 60}, {kW, kH}), picture(bands_, {60, 45}, {40, 30})});
    const Rgba before = gles(frame);
    // True means that the objects made before are still valid, so the next frame uploads no
    // texture.
    EXPECT_TRUE(renderer_.surfaceCreated());
    const Rgba after = gles(frame);
    EXPECT_EQ(renderer_.lastFrame().textureUploads, 0);
    EXPECT_EQ(before.pixels, after.pixels);
}

}  // namespace

// A GPU whose largest texture is smaller than the screen: 1024 texels on a
// 2400 x 1080 surface, as some low-end phones have.
class SmallTextures : public ::testing::Test {
protected:
    static constexpr int kWide = 2400;
    static constexpr int kHigh = 1080;
    // Both sides of the surface are longer than this, so no single texture can hold a full window
    // picture at its own size.
    static constexpr int kLargest = 1024;

    void SetUp() override {
        host_test::useDummyDevices();
        gl_ = std::make_unique<host::EglOffscreen>(kWide, kHigh);
        if (!gl_->error().empty()) GTEST_SKIP() << "skipped: no EGL (" << gl_->error() << ")";
        renderer_.limitTextureSide(kLargest);
        // The sink holds the fixture's address, so TearDown removes it before the fixture is
        // destroyed.
        eng::setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    void TearDown() override { eng::setLogSink({}); }

    eng::Frame frameOf(std::vector<eng::DrawItem> items) const {
        return {{static_cast<float>(kWide), static_cast<float>(kHigh)}, std::move(items)};
    }
    // The share of the surface left black, after drawing the frame twice.
    double blackShare(const eng::Frame& frame) {
        // The second draw shows whether a message is repeated: the tests count the lines after
        // both.
        renderer_.draw(frame);
        renderer_.draw(frame);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const std::vector<std::uint8_t> pixels = gl_->readPixels();
        std::size_t black = 0;
        // A pixel is black when all three colours are below 8; alpha is ignored. Each true adds
        // one, and the sum is divided by the number of pixels, a quarter of the bytes.
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
            black += pixels[i] < 8 && pixels[i + 1] < 8 && pixels[i + 2] < 8;
        return static_cast<double>(black) / static_cast<double>(pixels.size() / 4);
    }

    std::unique_ptr<host::EglOffscreen> gl_;
    eng::GlesRenderer renderer_;
    std::vector<std::string> lines_;
};

TEST_F(SmallTextures, AFullWindowPlaceholderIsMadeAtTheLargestSideAndDrawnStretched) {
    const eng::CataloguePicture room{"Level_1_BG.png", {}, kWide, kHigh, true};
    const eng::CataloguePicture sofa{"Level_1_Obj_Sofa.png", {}, 1600, 600, true};
    const double black = blackShare(frameOf({picture(room, {kWide / 2.0f, kHigh / 2.0f}, {kWide, kHigh}),
                                              picture(sofa, {1200, 400}, {1600, 600})}));
    // Only the rounded corners of the room's box stay black.
    EXPECT_LT(black, 0.01);
    // The message is built only when the check fails, and then there is a first line to show.
    EXPECT_TRUE(lines_.empty()) << lines_.front();
    // Two full pages at the limit come to 8 MiB, which is all the two boxes may take.
    EXPECT_LE(renderer_.atlasBytes(), std::size_t{4} * 2 * kLargest * kLargest);
}

TEST_F(SmallTextures, APictureLargerThanTheGpuTakesIsItsPlaceholderWithOneMessage) {
    host_test::TempFolder folder;
    // Only the width is over the limit of 1024, so one side too long is enough to be refused. The
    // item is stretched over the whole window, so a picture simply left out would make nearly
    // everything black.
    host_test::writeSolidPng(folder / "wide.png", 1500, 60, {200, 40, 40});
    const eng::CataloguePicture wide{"wide.png", folder / "wide.png", 1500, 60, false};
    const double black = blackShare(frameOf({picture(wide, {kWide / 2.0f, kHigh / 2.0f}, {kWide, kHigh})}));
    EXPECT_LT(black, 0.01);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("wide.png"), std::string::npos) << lines_[0];
}

TEST(TinyTextures, AGlyphPageNoTextureHoldsIsRefusedWithOneMessage) {
    host_test::useDummyDevices();
    host::EglOffscreen gl(kW, kH);
    if (!gl.error().empty()) GTEST_SKIP() << "skipped: no EGL (" << gl.error() << ")";
    eng::GlesRenderer renderer;
    // The expected message gives the page as 512 x 512, so the limit here is 256 and no glyph page
    // can fit.
    renderer.limitTextureSide(eng::kGlyphPageSide / 2);
    std::vector<std::string> lines;
    eng::setLogSink([&](std::string_view line) {
        // Other messages are let through uncounted, so the check for a single line is about the
        // refusal alone.
        if (line.find("cannot draw") != std::string_view::npos) lines.emplace_back(line);
    });
    auto label = eng::Label::create("Tidy", "", 22);
    eng::GlyphAtlas glyphs;
    eng::Frame frame{{static_cast<float>(kW), static_cast<float>(kH)}, {}};
    frame.glyphAtlas = &glyphs;
    host_test::appendLabel(frame, *label, {80, 60}, {1, 1});
    renderer.draw(frame);
    // The page is still too large for the second frame, but the refusal must not be logged again.
    renderer.draw(frame);
    eng::setLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("glyph page 0: 512x512 is larger than this GPU's textures"), std::string::npos) << lines[0];
}
