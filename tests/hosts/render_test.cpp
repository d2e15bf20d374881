// Drawing the engine's frames with SDL's software renderer, checked pixel by
// pixel where it matters.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/host_api.hpp"
#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/log.hpp"
#include "engine/nodes.hpp"
#include "engine/placeholder.hpp"
#include "engine/text.hpp"
#include "host_test_support.hpp"
#include "runner_fixture.hpp"
#include "offscreen.hpp"
#include "runner.hpp"
#include "sdl_renderer.hpp"

namespace {

using host_test::near;
using host_test::pixelAtWindowPoint;
using host_test::TempFolder;

// Blue is the backdrop of the scene tests, so a pixel of another colour there was put on top of it
// by something else.
constexpr eng::Color3 kBlue{0, 0, 255};
constexpr eng::Color3 kGreen{0, 255, 0};

// Dark enough to be writing: the channels add up to less than 300 of 765. A grey of 99 counts
// (297), a grey of 100 does not.
bool isInk(eng::Color3 c) { return c.r + c.g + c.b < 300; }

// --- a scene built with the engine ------------------------------------------------

class SceneDrawing : public ::testing::Test {
protected:
    // The view and the canvas share this size, so in these tests a scene position is also the
    // window point to sample.
    static constexpr int kW = 200;
    static constexpr int kH = 100;

    // Prepares solid pictures in a temporary folder, then points the shared catalogue and the
    // shared view at this test's folder and size. Both outlive a test, so each run sets them anew
    // before a scene is built.
    void SetUp() override {
        host_test::useDummyDevices();
        host_test::writeSolidPng(folder_ / "blue.png", 8, 8, kBlue);
        host_test::writeSolidPng(folder_ / "red.png", 10, 10, eng::kRed);
        host_test::writeSolidPng(folder_ / "green.png", 10, 10, kGreen);
        host_test::writeSolidPng(folder_ / "yellow.png", 10, 10, eng::kYellow);
        eng::assets().setRoot(folder_.path());
        eng::View::shared().setFrameSize({kW, kH});
        eng::director().setView(&eng::View::shared());
    }
    // The director is shared by the whole program; without the reset the scene of one test would
    // still be there in the next.
    void TearDown() override { eng::director().reset(); }

    // The scales are factors of the picture's own size: blue.png is 8 x 8, so kW / 8 = 25 and kH /
    // 8 = 12.5 stretch it over the whole 200 x 100 frame. The pointer returned lets a test change
    // the sprite further, such as hiding it.
    eng::Sprite* add(eng::Node& parent, const char* picture, eng::Vec2 at, float sx, float sy, int z) {
        auto* sprite = parent.addChild(eng::Sprite::create(picture), z);
        sprite->setPosition(at);
        sprite->setScaleX(sx);
        sprite->setScaleY(sy);
        return sprite;
    }

    // Takes the scene over, makes it the running one, and draws a single frame of it. Anything a
    // test wants from its nodes, such as a box, is best read before the scene is handed in.
    const SDL_Surface& draw(std::unique_ptr<eng::Scene> scene) {
        eng::director().runWithScene(std::move(scene));
        eng::Frame frame;
        eng::director().buildFrame(frame);
        const SDL_Surface* surface = canvas_.draw(frame);
        EXPECT_NE(surface, nullptr) << canvas_.error();
        return *surface;
    }

    TempFolder folder_;
    host::OffscreenCanvas canvas_{kW, kH};
};

TEST_F(SceneDrawing, ShowsWhatIsShownWhereItIs) {
    auto scene = eng::Scene::create("Test");
    auto* layer = scene->addChild(std::make_unique<eng::Layer>());
    // Added first but given z -1; the background at z 0 must cover it whatever the order of
    // adding.
    add(*layer, "yellow.png", {150, 70}, 2, 2, -1);              // behind the background
    add(*layer, "blue.png", {kW / 2.0f, kH / 2.0f}, kW / 8.0f, kH / 8.0f, 0);
    add(*layer, "red.png", {40, 30}, 2, 1.5f, 1);                 // the box x 30..50, y 22.5..37.5
    add(*layer, "green.png", {150, 30}, 2, 2, 2)->setVisible(false);
    const SDL_Surface& s = draw(std::move(scene));

    // The four corners show that the background fills the frame to its last pixel. The other two
    // points are the centres of the covered yellow sprite and the hidden green one.
    for (auto [x, y] : {std::pair{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}, {150, 70}, {150, 30}})
        EXPECT_EQ(pixelAtWindowPoint(s, x, y), kBlue) << x << "," << y;
    // Points just inside the red box and, on the next line, about two pixels outside it, so a
    // shift or a wrong scale of a few pixels shows.
    for (auto [x, y] : {std::pair{40, 30}, {31, 23}, {49, 37}}) EXPECT_EQ(pixelAtWindowPoint(s, x, y), eng::kRed) << x << "," << y;
    for (auto [x, y] : {std::pair{28, 30}, {52, 30}, {40, 20}, {40, 39}}) EXPECT_EQ(pixelAtWindowPoint(s, x, y), kBlue) << x << "," << y;
}

// The catalogue decodes a picture when it is looked up; the renderer draws
// those pixels and reads no file again: with the files gone after the
// scene's pictures were looked up, they are still drawn, and nothing waits.
TEST_F(SceneDrawing, APictureIsDecodedOnceAtLookUpAndNothingWaitsAfterTheFrame) {
    auto scene = eng::Scene::create("Test");
    auto* layer = scene->addChild(std::make_unique<eng::Layer>());
    add(*layer, "blue.png", {kW / 2.0f, kH / 2.0f}, kW / 8.0f, kH / 8.0f, 0);
    add(*layer, "red.png", {40, 30}, 2, 1.5f, 1);
    // Four bytes a pixel: 4 * (64 + 100) = 656 bytes are decoded and waiting before anything is
    // drawn.
    ASSERT_EQ(eng::assets().waitingPixelBytes(), std::size_t{4} * (8 * 8 + 10 * 10));
    std::filesystem::remove(folder_ / "blue.png");
    std::filesystem::remove(folder_ / "red.png");
    std::vector<std::string> logged;
    // The sink is how a second read would be noticed: with the files gone it would fail, and the
    // failure would be logged.
    eng::setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    const SDL_Surface& s = draw(std::move(scene));
    // The sink refers to the local list, so it is taken out before that list goes away.
    eng::setLogSink({});
    // The message is evaluated only when the expectation fails, and then there is a first line to
    // show.
    EXPECT_TRUE(logged.empty()) << logged.front();
    EXPECT_EQ(eng::assets().waitingPixelBytes(), 0u);
    EXPECT_EQ(pixelAtWindowPoint(s, 150, 70), kBlue);
    EXPECT_EQ(pixelAtWindowPoint(s, 40, 30), eng::kRed);
}

TEST_F(SceneDrawing, ALabelDrawsItsTextInItsColourInsideItsBox) {
    auto scene = eng::Scene::create("Test");
    add(*scene, "blue.png", {kW / 2.0f, kH / 2.0f}, kW / 8.0f, kH / 8.0f, 0);
    auto* label = scene->addChild(eng::Label::create("Hi", "", 30), 1);
    label->setPosition({100, 60});
    label->setColor(eng::kRed);
    // Taken before the scene is moved into draw; it is the area the text may touch.
    const eng::Rect box = label->boundingBox();
    const SDL_Surface& s = draw(std::move(scene));

    // Inside the box strong red pixels are counted, leaving out the soft edges that mix with the
    // blue. Outside it a pixel that is not exactly blue counts against the label.
    int red = 0, outside = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            eng::Color3 c = pixelAtWindowPoint(s, x, y);
            bool inBox = box.contains({static_cast<float>(x), static_cast<float>(y)});
            if (inBox && c.r > 200 && c.g < 60) ++red;
            if (!inBox && c != kBlue) ++outside;
        }
    }
    EXPECT_GT(red, 40);
    EXPECT_EQ(outside, 0);
}

// --- frames built by hand -------------------------------------------------------------

class FrameDrawing : public ::testing::Test {
protected:
    static constexpr int kSide = 100;

    // Sets up a software renderer that draws straight into a surface in memory, so a test reads
    // its pixels without a window. A failed assertion here keeps the test body from running with
    // null handles.
    void SetUp() override {
        host_test::useDummyDevices();
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(surface_);
        target_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        ASSERT_TRUE(target_);
        renderer_ = std::make_unique<host::SdlRenderer>(target_.get());
    }

    // Describes a picture file in the test's folder that is not a placeholder. Its size stays 0,
    // since these tests give the size on the draw item. Draw items hold a pointer to the result,
    // so it must be kept in a variable that lives until the draw is over.
    eng::CataloguePicture picture(const std::string& name) const { return {name, folder_ / name, 0, 0, false}; }

    static eng::DrawItem item(eng::DrawItem::Kind kind, eng::Vec2 centre, eng::Size size) {
        eng::DrawItem i;
        i.kind = kind;
        i.centre = centre;
        i.size = size;
        return i;
    }

    // Every draw goes to the same surface, and the reference returned is to that surface. A later
    // draw therefore changes what an earlier reference shows: check the pixels, or copy them,
    // before drawing again.
    const SDL_Surface& draw(std::vector<eng::DrawItem> items) {
        renderer_->draw({{kSide, kSide}, std::move(items)});
        return *surface_;
    }
    // The label alone, as the frame builder makes its glyphs.
    const SDL_Surface& drawLabel(const eng::Label& label, eng::Vec2 centre, eng::Size scale) {
        // The frame points at the fixture's atlas, which is told that a new frame starts before
        // the label's glyphs are added to it.
        eng::Frame frame{{kSide, kSide}, {}};
        frame.glyphAtlas = &glyphs_;
        glyphs_.startFrame();
        host_test::appendLabel(frame, label, centre, scale);
        renderer_->draw(frame);
        return *surface_;
    }

    // The order matters: members are destroyed from the last to the first, so the host renderer
    // goes before the SDL renderer it uses, and that one before the surface it draws into.
    TempFolder folder_;
    host::SurfacePtr surface_;
    host::RendererPtr target_;
    std::unique_ptr<host::SdlRenderer> renderer_;
    eng::GlyphAtlas glyphs_;
};

TEST_F(FrameDrawing, TurnsCounterClockwiseAndMirrorsNegativeSides) {
    // Left half red, right half green.
    host_test::writePng(folder_ / "split.png", 20, 10, [](int x, int) { return x < 10 ? eng::kRed : kGreen; });
    const eng::CataloguePicture split = picture("split.png");
    // Window points count y from the bottom. Unturned, the 40 wide picture spans x 30..70 and its
    // halves are centred at 40 and 60. At 90 degrees the red end, 10 left of the centre, goes to
    // 10 below it: (50, 40). A width of -40 swaps the halves without a turn.
    const struct {
        float angle;
        eng::Size size;
        eng::Vec2 redAt, greenAt;
    } cases[] = {
        {0, {40, 20}, {40, 50}, {60, 50}},
        {90, {40, 20}, {50, 40}, {50, 60}},  // the left end turns down
        {-90, {40, 20}, {50, 60}, {50, 40}},
        {180, {40, 20}, {60, 50}, {40, 50}},
        {0, {-40, 20}, {60, 50}, {40, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << ", width " << c.size.width);
        auto i = item(eng::DrawItem::Kind::Picture, {50, 50}, c.size);
        i.picture = &split;
        i.angle = c.angle;
        const SDL_Surface& s = draw({i});
        EXPECT_EQ(pixelAtWindowPoint(s, static_cast<int>(c.redAt.x), static_cast<int>(c.redAt.y)), eng::kRed);
        EXPECT_EQ(pixelAtWindowPoint(s, static_cast<int>(c.greenAt.x), static_cast<int>(c.greenAt.y)), kGreen);
    }
}

TEST_F(FrameDrawing, APlaceholderTurnsTheSameWay) {
    // The last field marks it as a placeholder, and there is no path to read.
    const eng::CataloguePicture standIn{"bar.png", {}, 64, 64, true};
    auto bar = item(eng::DrawItem::Kind::Picture, {50, 50}, {80, 12});
    bar.picture = &standIn;
    // 30 units along a bar turned by 30 degrees are 30 * cos 30 = 26 across and 30 * sin 30 = 15
    // up, hence (76, 65) and (24, 35).
    bar.angle = 30;
    const SDL_Surface& s = draw({bar});
    // 30 units along the turned bar from its centre: up on the right, down on the left.
    EXPECT_NE(pixelAtWindowPoint(s, 76, 65), eng::kBlack);
    EXPECT_NE(pixelAtWindowPoint(s, 24, 35), eng::kBlack);
    // The same distances on the other diagonal: a bar turned clockwise would lie here.
    EXPECT_EQ(pixelAtWindowPoint(s, 76, 35), eng::kBlack);
    EXPECT_EQ(pixelAtWindowPoint(s, 24, 65), eng::kBlack);
}

TEST_F(FrameDrawing, AppliesColourOpacityAndFills) {
    host_test::writeSolidPng(folder_ / "white.png", 4, 4, eng::kWhite);
    const eng::CataloguePicture white = picture("white.png");
    auto tinted = item(eng::DrawItem::Kind::Picture, {25, 50}, {30, 30});
    tinted.picture = &white;
    tinted.color = kGreen;
    // The tint multiplies the white to pure green, and 128 of 255 over the black frame leaves a
    // green of 128.
    tinted.alpha = 128;
    auto backdrop = item(eng::DrawItem::Kind::Picture, {75, 50}, {50, 100});
    backdrop.picture = &white;
    // Items are drawn in list order, so this must follow the backdrop. Black at 128 leaves 255 *
    // 127 / 255 = 127 of the white.
    auto darkening = item(eng::DrawItem::Kind::Fill, {75, 50}, {50, 100});
    darkening.color = eng::kBlack;
    darkening.alpha = 128;
    const SDL_Surface& s = draw({tinted, backdrop, darkening});
    EXPECT_TRUE(near(pixelAtWindowPoint(s, 25, 50), {0, 128, 0})) << host_test::show(pixelAtWindowPoint(s, 25, 50));
    EXPECT_TRUE(near(pixelAtWindowPoint(s, 75, 50), {127, 127, 127})) << host_test::show(pixelAtWindowPoint(s, 75, 50));
    // The tinted square spans x 10..40 and the backdrop x 50..100, so x = 5 belongs to neither.
    EXPECT_EQ(pixelAtWindowPoint(s, 5, 50), eng::kBlack) << "outside every item the frame is cleared";
}

TEST_F(FrameDrawing, ADotIsARoundSpotOfItsDiameter) {
    // A size of 20 is a radius of 10. The points expected red lie at most 7 from the centre. (41,
    // 41) is 9 off each way, about 12.7 from the centre, so a square would cover it and a circle
    // must not.
    auto dot = item(eng::DrawItem::Kind::Dot, {50, 50}, {20, 20});
    dot.color = eng::kRed;
    const SDL_Surface& s = draw({dot});
    for (auto [x, y] : {std::pair{50, 50}, {50, 57}, {43, 50}}) EXPECT_TRUE(near(pixelAtWindowPoint(s, x, y), eng::kRed, 10)) << x << "," << y;
    // Inside the dot's square but outside its circle, and beyond it.
    for (auto [x, y] : {std::pair{41, 41}, {58, 58}, {50, 62}, {62, 50}}) EXPECT_EQ(pixelAtWindowPoint(s, x, y), eng::kBlack) << x << "," << y;
}

TEST_F(FrameDrawing, AMissingPictureIsALabelledRoundedBox) {
    folder_.write("broken.png", "not a picture");
    const std::string name = "Level_1_Obj_Ball.png";
    // Two ways to lack a picture, one known from the start to have no file and one whose file
    // can't be decoded, must end in the same box.
    const eng::CataloguePicture stand_ins[] = {{name, {}, 64, 64, true}, {name, folder_ / "broken.png", 64, 64, false}};
    for (const eng::CataloguePicture& texture : stand_ins) {
        SCOPED_TRACE(texture.path.string());
        auto box = item(eng::DrawItem::Kind::Picture, {50, 50}, {80, 60});  // x 10..90, y 20..80
        box.picture = &texture;
        const SDL_Surface& s = draw({box});
        // Four pixels in from the left edge at mid height: past the border of the box and left of
        // the band searched for writing.
        EXPECT_EQ(pixelAtWindowPoint(s, 14, 50), eng::placeholderColor(name));
        EXPECT_EQ(pixelAtWindowPoint(s, 10, 20), eng::kBlack) << "the corners are round";
        EXPECT_EQ(pixelAtWindowPoint(s, 89, 79), eng::kBlack);
        // Looks for dark pixels in the middle band, where a box without a name would have just its
        // own colour.
        int ink = 0;
        for (int y = 40; y < 60; ++y)
            for (int x = 20; x < 80; ++x) ink += isInk(pixelAtWindowPoint(s, x, y));
        EXPECT_GT(ink, 20) << "the short name is written on it";
    }
}

TEST_F(FrameDrawing, TextFollowsTheLabelsScale) {
    auto label = eng::Label::create("WW", "", 20);
    // Measures the text by what it marks: the number of columns and of rows that hold at least one
    // pixel that is not black. It returns plain counts, so the next draw on the shared surface
    // can't change them.
    auto inkColumns = [&](eng::Size scale) {
        const SDL_Surface& s = drawLabel(*label, {50, 50}, scale);
        int columns = 0, rows = 0;
        for (int x = 0; x < kSide; ++x) {
            bool any = false;
            for (int y = 0; y < kSide; ++y) any = any || pixelAtWindowPoint(s, x, y) != eng::kBlack;
            columns += any;
        }
        for (int y = 0; y < kSide; ++y) {
            bool any = false;
            for (int x = 0; x < kSide; ++x) any = any || pixelAtWindowPoint(s, x, y) != eng::kBlack;
            rows += any;
        }
        return std::pair{columns, rows};
    };
    auto [w1, h1] = inkColumns({1, 1});
    auto [w2, h2] = inkColumns({2, 0.5f});
    // Shows that there is text to measure, and keeps the divisions below from dividing by zero.
    ASSERT_GT(w1, 10);
    // Twice as wide and half as high, with some room because glyph edges fall on whole pixels.
    EXPECT_NEAR(static_cast<double>(w2) / w1, 2.0, 0.2);
    EXPECT_NEAR(static_cast<double>(h2) / h1, 0.5, 0.15);
}

TEST_F(FrameDrawing, TexturesAreMadeAgainAfterTheyAreDropped) {
    host_test::writeSolidPng(folder_ / "swap.png", 4, 4, eng::kRed);
    const eng::CataloguePicture swap = picture("swap.png");
    auto full = item(eng::DrawItem::Kind::Picture, {50, 50}, {100, 100});
    full.picture = &swap;
    EXPECT_EQ(pixelAtWindowPoint(draw({full}), 50, 50), eng::kRed);
    // The file changes under the same name. The renderer must keep showing its loaded texture
    // until dropTextures makes it read the file again.
    host_test::writeSolidPng(folder_ / "swap.png", 4, 4, kBlue);
    EXPECT_EQ(pixelAtWindowPoint(draw({full}), 50, 50), eng::kRed) << "a picture is loaded once";
    renderer_->dropTextures();
    EXPECT_EQ(pixelAtWindowPoint(draw({full}), 50, 50), kBlue);
}

TEST_F(FrameDrawing, KeepsWhatEachFrameDrawsAndForgetsWhatItLeftOut) {
    host_test::writeSolidPng(folder_ / "kept.png", 4, 4, eng::kRed);
    host_test::writeSolidPng(folder_ / "left.png", 4, 4, eng::kRed);
    const eng::CataloguePicture kept = picture("kept.png"), left = picture("left.png");
    auto a = item(eng::DrawItem::Kind::Picture, {25, 50}, {50, 100});
    a.picture = &kept;
    auto b = item(eng::DrawItem::Kind::Picture, {75, 50}, {50, 100});
    b.picture = &left;
    // This reference and the one named again are the same surface, so these checks have to come
    // before the next draw.
    const SDL_Surface& both = draw({a, b});  // two new pictures: decoded side by side
    EXPECT_EQ(pixelAtWindowPoint(both, 25, 50), eng::kRed);
    EXPECT_EQ(pixelAtWindowPoint(both, 75, 50), eng::kRed);
    host_test::writeSolidPng(folder_ / "kept.png", 4, 4, kBlue);
    host_test::writeSolidPng(folder_ / "left.png", 4, 4, kBlue);
    // A frame without the second picture: this is what makes the renderer forget it, while the
    // first stays in use.
    draw({a});
    const SDL_Surface& again = draw({a, b});
    EXPECT_EQ(pixelAtWindowPoint(again, 25, 50), eng::kRed) << "drawn in every frame: loaded once";
    EXPECT_EQ(pixelAtWindowPoint(again, 75, 50), kBlue) << "left out of a frame: loaded again when it comes back";
}

TEST_F(FrameDrawing, APictureThatCannotBeDrawnSaysWhyAloneOrDecodedSideBySide) {
    // Pictures the renderer decodes itself (none of the catalogue's pixels wait
    // for them): each message keeps its own reason, whichever thread decoded it.
    std::string cut = "\x89PNG\r\n\x1a\n";
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    cut += std::string("\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\0\0\0\0", 25);
    folder_.write("cut.png", cut);
    folder_.write("also-cut.png", cut);
    // Replaces the eight bytes from offset 16 on, which hold the width and height, with the 9000 x
    // 16 that the last message names.
    folder_.write("wide.png", cut.substr(0, 16) + std::string("\0\0\x23\x28\0\0\0\x10", 8) + cut.substr(24));
    std::vector<std::string> logged;
    eng::setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    const eng::CataloguePicture alone = picture("cut.png"), first = picture("also-cut.png"),
                                second = picture("wide.png");
    auto a = item(eng::DrawItem::Kind::Picture, {25, 50}, {50, 100});
    a.picture = &alone;
    // One new picture in this frame, then two new ones in the next, so both ways of decoding are
    // taken.
    draw({a});
    auto b = item(eng::DrawItem::Kind::Picture, {25, 50}, {50, 100});
    b.picture = &first;
    auto c = item(eng::DrawItem::Kind::Picture, {75, 50}, {50, 100});
    c.picture = &second;
    draw({b, c});
    eng::setLogSink({});
    // The checks below index three lines, so another count has to stop the test. They also fix the
    // order: the messages come in the order of the items drawn.
    ASSERT_EQ(logged.size(), 3u);
    for (const auto& [line, file] : {std::pair{logged[0], "cut.png"}, {logged[1], "also-cut.png"}}) {
        const std::string start = "cannot draw picture " + (folder_ / file).string() + ": ";
        // rfind from position 0 can match only at the start, so this asks whether the line begins
        // with that text.
        EXPECT_EQ(line.rfind(start, 0), 0u) << line;
        EXPECT_GT(line.size(), start.size()) << "the reason is kept: " << line;
    }
    EXPECT_EQ(logged[2], "cannot draw picture " + (folder_ / "wide.png").string() +
                             ": is 9000x16, more than 4096 a side");
}

// --- text and placeholders: the engine's pixels, drawn as they are ---------------------

// What a frame of 100 x 100 pixels should show: black, with coverage or
// pixels laid over it.
class Expected {
public:
    Expected() : pixels_(100 * 100, eng::kBlack) {}
    // Blends one colour over what is there, as the renderer is expected to; points outside the
    // frame are ignored, so an image may hang over its edge.
    void over(int x, int y, eng::Color3 c, int alpha) {
        if (x < 0 || y < 0 || x >= 100 || y >= 100) return;
        eng::Color3& p = pixels_[static_cast<std::size_t>(y * 100 + x)];
        // Adding 127 before dividing by 255 rounds to the nearest value. 200 at alpha 128 over 100
        // gives (25600 + 12700 + 127) / 255 = 150.
        auto mix = [alpha](int under, int top) { return static_cast<std::uint8_t>((top * alpha + under * (255 - alpha) + 127) / 255); };
        p = {mix(p.r, c.r), mix(p.g, c.g), mix(p.b, c.b)};
    }
    // Lays a whole image over the frame with its top left corner at (left, top).
    void image(const eng::Image& image, int left, int top) {
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // Rows follow each other without padding, four bytes a pixel, with alpha last.
                const std::uint8_t* p = image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
                over(left + x, top + y, {p[0], p[1], p[2]}, p[3]);
            }
        }
    }
    // Counts the pixels (from the top left) further than `tolerance` from what is expected.
    int differences(const SDL_Surface& s, int tolerance, std::string& first) const {
        // Returns how many pixels differ and describes just the first in `first`, which stays
        // untouched when none do.
        int count = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const eng::Color3 seen = host_test::pixelAt(s, x, y), want = pixels_[static_cast<std::size_t>(y * 100 + x)];
                if (near(seen, want, tolerance)) continue;
                if (count++ == 0) first = std::to_string(x) + "," + std::to_string(y) + ": " + host_test::show(seen) + " for " + host_test::show(want);
            }
        }
        return count;
    }

private:
    std::vector<eng::Color3> pixels_;
};

TEST_F(FrameDrawing, TextIsItsGlyphsCoverageATexelAPixel) {
    auto label = eng::Label::create("Hi, Tidy!", "", 20);
    label->setColor({255, 160, 0});
    // The centre is off the pixel grid across, yet each texel must still land on one whole pixel.
    // A height of 50 is the middle of the frame, whether counted from the top or the bottom.
    const SDL_Surface& s = drawLabel(*label, {50.4f, 50}, {1, 1});

    // Works out the expected picture by itself: a fresh atlas lays out the same text, placeText
    // places it at the same centre and scale, and the coverage is blended in the label's colour.
    eng::GlyphAtlas atlas;
    eng::TextLayout layout;
    atlas.layout({}, 20, "Hi, Tidy!", layout);
    std::vector<eng::PlacedGlyph> placed;
    eng::placeText(layout, 20, {50.4f, 50}, 1, 1, 0, placed);
    // Nine characters, of which the space has no glyph, leave eight.
    ASSERT_EQ(placed.size(), 8u);
    Expected expected;
    int inked = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const eng::GlyphQuad& q = layout.quads[i];
        const eng::GlyphPage page = atlas.page(q.page);
        const auto left = static_cast<int>(placed[i].corners[0].x), top = static_cast<int>(placed[i].corners[0].y);
        for (int y = 0; y < static_cast<int>(q.y1 - q.y0); ++y) {
            for (int x = 0; x < static_cast<int>(q.x1 - q.x0); ++x) {
                // The glyph's texels lie inside a larger page, so a row is found by the page's
                // width, not the glyph's.
                const int coverage = page.coverage[(q.texY + y) * page.width + q.texX + x];
                expected.over(left + x, top + y, label->color(), coverage);
                inked += coverage > 0;
            }
        }
    }
    // Without enough ink the comparison would pass on two black frames.
    ASSERT_GT(inked, 100);
    std::string first;
    EXPECT_EQ(expected.differences(s, 2, first), 0) << "first at " << first;
}

TEST_F(FrameDrawing, APlaceholderIsTheEnginesPixels) {
    const eng::CataloguePicture standIn{"Level_2_Obj_Sofa.png", {}, 64, 64, true};
    auto box = item(eng::DrawItem::Kind::Picture, {50, 50}, {80, 60});  // from the top left: x 10..90, y 20..80
    box.picture = &standIn;
    const SDL_Surface& s = draw({box});

    Expected expected;
    // The box is 80 x 60 around (50, 50), so its top left corner is at 50 - 40 = 10 and 50 - 30 =
    // 20.
    expected.image(eng::placeholderImage(standIn.name, 80, 60), 10, 20);
    std::string first;
    EXPECT_EQ(expected.differences(s, 2, first), 0) << "first at " << first;
}

TEST_F(FrameDrawing, PlaceholdersAreMadeForTheSizeTheyAreDrawnAt) {
    const eng::CataloguePicture standIn{"Level_2_Obj_Sofa.png", {}, 64, 64, true};
    auto box = item(eng::DrawItem::Kind::Picture, {50, 50}, {30, 20});
    box.picture = &standIn;
    auto big = box;
    big.size = {90, 90};
    // Drawing the small one first gives the renderer an image of the same name it could wrongly
    // reuse for the large one.
    draw({box});
    const SDL_Surface& s = draw({big});
    Expected expected;
    expected.image(eng::placeholderImage(standIn.name, 90, 90), 5, 5);
    std::string first;
    EXPECT_EQ(expected.differences(s, 2, first), 0) << "not the small one stretched; first at " << first;
}

TEST_F(FrameDrawing, PastAFramesBudgetAPlaceholderIsStretchedUntilTheNextFrame) {
    const eng::CataloguePicture standIn{"Level_2_Obj_Sofa.png", {}, 64, 64, true};
    // More than a frame may make, drawn out of sight.
    auto huge = item(eng::DrawItem::Kind::Picture, {2000, 2000}, {1300, 1300});
    huge.picture = &standIn;
    auto box = item(eng::DrawItem::Kind::Picture, {50, 50}, {90, 90});
    box.picture = &standIn;
    Expected expected;
    expected.image(eng::placeholderImage(standIn.name, 90, 90), 5, 5);
    std::string first;
    // The huge item comes first in the list, so nothing is left for the visible box, which has to
    // borrow the huge image.
    const SDL_Surface& zooming = draw({huge, box});
    EXPECT_GT(expected.differences(zooming, 2, first), 100) << "the large one, stretched";
    // With the huge item gone, the new frame's budget is enough to make the box at its own 90 x
    // 90.
    const SDL_Surface& settled = draw({box});
    EXPECT_EQ(expected.differences(settled, 2, first), 0) << "first at " << first;
}

TEST_F(FrameDrawing, AMissingFontDrawsInTheShippedOne) {
    const std::filesystem::path shipped = eng::fallbackFont();
    ASSERT_FALSE(shipped.empty());
    // Copied into the test's folder so that a label can ask for the fallback font by name.
    // copy_file throws if a font is not on this machine, which fails the test.
    std::filesystem::copy_file(shipped, folder_ / "Shipped.ttf");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", folder_ / "Bold.ttf");
    eng::assets().setRoot(folder_.path());
    // Copies the pixels out, since the next label is drawn on the same surface.
    auto pixelsOf = [&](const char* font) {
        auto label = eng::Label::create("Tidy 42", font, 24);
        const SDL_Surface& s = drawLabel(*label, {50, 50}, {1, 1});
        std::vector<eng::Color3> pixels;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) pixels.push_back(host_test::pixelAt(s, x, y));
        return pixels;
    };
    const auto inShipped = pixelsOf("Shipped");
    EXPECT_EQ(pixelsOf("NoSuchFont"), inShipped);
    EXPECT_NE(pixelsOf("Bold"), inShipped) << "another font looks otherwise";
    // The catalogue is shared and this folder is about to go, so its root is cleared.
    eng::assets().setRoot({});
}

// --- the game's own screens ----------------------------------------------------------

class GameScreens : public host_test::RunnerTest {
protected:
    void SetUp() override { startRunner({}); }
    void TearDown() override {
        RunnerTest::TearDown();
        eng::audio().reset();
    }

    // Plays the script, then takes a screenshot the way a script does and reads it back.
    const SDL_Surface& screenAfter(const std::string& script) {
        // The runner lives through the whole test, so a second script carries on from the screen
        // where the first one ended.
        EXPECT_EQ(runText(script, "screens.script"), "");
        const auto file = folder_ / "screen.png";
        EXPECT_EQ(runner_->writeScreenshot(file), "");
        // Loading a new screenshot frees the one before, and references to it from an earlier call
        // end with it.
        shot_.reset(IMG_Load(file.c_str()));
        EXPECT_TRUE(shot_) << IMG_GetError();
        EXPECT_EQ(shot_->w, 1024);
        EXPECT_EQ(shot_->h, 768);
        return *shot_;
    }

    // A picture shown at a design point is seen there: its own stand-in colour when
    // it has no file (sampled clear of the written name), else at least not the black
    // of an empty window.
    void expectPictureAt(const SDL_Surface& s, const std::string& picture, eng::Vec2 at) {
        SCOPED_TRACE(picture);
        const auto texture = eng::assets().picture(picture);
        const eng::CataloguePicture& t = *texture;
        const int x = static_cast<int>(at.x);
        // Samples 0.35 of the height above the centre: a picture 100 high at y 295 is looked at at
        // y 330, still 15 below its top edge.
        const int y = static_cast<int>(at.y + 0.35f * static_cast<float>(t.height));
        eng::Color3 seen = pixelAtWindowPoint(s, x, y);
        if (t.placeholder) EXPECT_EQ(seen, eng::placeholderColor(picture)) << "at " << x << "," << y;
        else EXPECT_NE(seen, eng::kBlack) << "at " << x << "," << y;
    }

    static void expectNoEmptyCorner(const SDL_Surface& s) {
        // Each point is four pixels in from both sides of a corner: 1023 - 4 = 1019 and 763 = 767
        // - 4.
        for (auto [x, y] : {std::pair{4, 4}, {1019, 4}, {4, 763}, {1019, 763}})
            EXPECT_NE(pixelAtWindowPoint(s, x, y), eng::kBlack) << "the background covers " << x << "," << y;
    }

    TempFolder folder_;
    host::SurfacePtr shot_;
};

TEST_F(GameScreens, MainMenu) {
    const SDL_Surface& s = screenAfter("wait 1\n");
    expectNoEmptyCorner(s);
    expectPictureAt(s, "main_Bg.png", {700, 384});
    expectPictureAt(s, "main_play.png", {902, 295});
    expectPictureAt(s, "main_more.png", {902, 115});
    expectPictureAt(s, "Sound_On.png", {960, 630});
}

TEST_F(GameScreens, LevelSelection) {
    // The tap goes to the point where the main menu shows its play picture.
    const SDL_Surface& s = screenAfter("wait 1\ntap 902 295\nwait 2\n");
    expectNoEmptyCorner(s);
    expectPictureAt(s, "Level_Home.png", {160, 600});
    const std::pair<const char*, eng::Vec2> buttons[] = {{"Level_1.png", {210, 395}}, {"Level_2.png", {525, 395}},
                                                         {"Level_3.png", {830, 395}}, {"Level_4.png", {353, 155}},
                                                         {"Level_5.png", {695, 155}}};
    for (const auto& [picture, at] : buttons) expectPictureAt(s, picture, at);
}

TEST_F(GameScreens, FirstTipPage) {
    const SDL_Surface& s = screenAfter("wait 1\ntap 902 295\nwait 2\ntap 210 395\nwait 0.5\n");
    expectNoEmptyCorner(s);
    expectPictureAt(s, "Tips_1_bg.png", {512, 420});
    expectPictureAt(s, "Tips_1_skip.png", {516, 143});
}

TEST_F(GameScreens, LevelOneBeforeAndAfterATask) {
    // Goes through the play picture and the first level's button, then taps the skip point of the
    // tip pages four times, with a wait after each tap.
    const char* toLevelOne = "wait 1\ntap 902 295\nwait 2\ntap 210 395\nwait 0.5\n"
                             "tap 516 143\nwait 1\ntap 516 143\nwait 1\ntap 516 143\nwait 1\ntap 516 143\nwait 1.5\n";
    {
        // The block ends this reference's life before the next screenshot replaces the surface
        // behind it.
        const SDL_Surface& s = screenAfter(toLevelOne);
        expectNoEmptyCorner(s);
        expectPictureAt(s, "Level_Bar.png", {512, 37});
        expectPictureAt(s, "Level_1_Obj_brush.png", {987, 283});
        // The clock is shown; the picture that replaces it once put right is not.
        expectPictureAt(s, "Level_1_Obj_clock.png", {237, 570});
    }
    // Only the tap on the clock is needed, as the level is still open from the first script.
    const SDL_Surface& s = screenAfter("tap 237 570\nwait 0.5\n");
    expectPictureAt(s, "Correct_clock.png", {230, 570});
}

}  // namespace
