/*
 * Gives a test its own surroundings, paints small pictures for it to load, reads pixels back and
 * puts a touch recorder on screen. The picture writers work alike: a 32-bit surface is filled one
 * pixel at a time, saved as PNG through SDL_image and freed. The surroundings are set through
 * environment variables, which belong to the whole process, so they must be in place before the
 * code that reads them starts.
 */
#include "host_test_support.hpp"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <SDL_image.h>

#include "engine/director.hpp"
#include "engine/frame_builder.hpp"
#include <gtest/gtest.h>
#include <unistd.h>

namespace host_test {

// SDL reads these variables when it starts its video and audio, so the call must come before that.
// The last argument, 1, replaces a value already set in the shell.
void useDummyDevices() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TempFolder::TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "host_test";
    // Names of parameterised tests hold slashes, which would make nested folders:
    // "Watch/Faults.AreReportedInWords/HintsGoingUp" becomes
    // "Watch_Faults.AreReportedInWords_HintsGoingUp".
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps test programs running side by side apart. Two of these folders alive in
    // one test would share a path, and the second would empty the first.
    path_ = std::filesystem::temp_directory_path() / ("tidyrooms-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "data");
    setenv("XDG_DATA_HOME", (path_ / "data").c_str(), 1);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // With an error code the removal reports failure without throwing; an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::write(const std::string& name, const std::string& text) const {
    std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the whole text is in the
    // file before its path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void writePng(const std::filesystem::path& file, int w, int h, const std::function<eng::Color3(int, int)>& paint) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // A fatal assertion returns from this function only, which is why it must return void; the
    // calling test runs on.
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            eng::Color3 c = paint(x, y);
            SDL_Rect pixel{x, y, 1, 1};
            SDL_FillRect(surface, &pixel, SDL_MapRGBA(surface->format, c.r, c.g, c.b, 255));
        }
    }
    EXPECT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

void writeCrossPng(const std::filesystem::path& file, int side, int half) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The first term measures the distance from the falling diagonal, the second from the
            // rising one. With side 5 and half 0, (1, 3) is on the cross since 1 + 3 - 4 = 0,
            // while (0, 2) misses both by 2.
            const bool onCross = std::abs(x - y) <= half || std::abs(x + y - (side - 1)) <= half;
            SDL_Rect pixel{x, y, 1, 1};
            SDL_FillRect(surface, &pixel, SDL_MapRGBA(surface->format, 255, 255, 255, onCross ? 255 : 0));
        }
    }
    EXPECT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

void writeSoftSpotPng(const std::filesystem::path& file, int w, int h, eng::Color3 colour) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    const double cx = w / 2.0, cy = h / 2.0, radius = std::min(w, h) / 2.0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Adding 0.5 measures from the pixel's centre. In a 4 x 4 picture, pixel (1, 1) lies
            // 0.707 from the middle, r is 0.354 and alpha 165; the corner has r 1.06, which the
            // clamp turns into alpha 0.
            const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
            const auto alpha = static_cast<Uint8>(std::lround(255 * std::clamp(1 - r, 0.0, 1.0)));
            SDL_Rect pixel{x, y, 1, 1};
            SDL_FillRect(surface, &pixel, SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, alpha));
        }
    }
    EXPECT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

void writeSolidPng(const std::filesystem::path& file, int w, int h, eng::Color3 colour) {
    writePng(file, w, h, [colour](int, int) { return colour; });
}

eng::Color3 pixelAt(const SDL_Surface& surface, int x, int y) {
    // Rows are stepped by pitch, since a surface may pad them beyond width times pixel size.
    // Nothing checks the range: x and y must lie inside the surface.
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * surface.format->BytesPerPixel, surface.format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, surface.format, &r, &g, &b);
    return {r, g, b};
}

eng::Color3 pixelAtWindowPoint(const SDL_Surface& surface, int x, int y) {
    // In a surface 768 high, y 0 reads row 767 and y 767 reads row 0.
    return pixelAt(surface, x, surface.h - 1 - y);
}

bool near(eng::Color3 a, eng::Color3 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

void RecordingLayer::record(char phase, std::span<const eng::Touch> touches) {
    for (const auto& t : touches) events.push_back({phase, t.id, t.view, eng::director().frameCount()});
}

void appendLabel(eng::Frame& frame, const eng::Label& label, eng::Vec2 centre, eng::Size scale, float angle,
                 std::uint8_t alpha) {
    eng::DrawItem text;
    text.kind = eng::DrawItem::Kind::Text;
    text.centre = centre;
    text.size = scale;
    text.angle = angle;
    text.alpha = alpha;
    text.color = label.color();
    // The label's text is dereferenced, so it must have been set.
    eng::FrameBuilder(frame).appendText(text, label.fontName(), label.fontSize(), *label.text());
}

RecordingLayer& showRecorder() {
    auto scene = eng::Scene::create("Recorder");
    auto* layer = scene->addChild(std::make_unique<RecordingLayer>());
    eng::director().replaceScene(std::move(scene));
    // One frame is run so that the new scene is showing before a test sends touches. The scene
    // owns the layer, so the returned reference lasts no longer than the scene does.
    eng::director().runFrame(1.0 / 60);
    return *layer;
}

std::string show(eng::Color3 c) {
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace host_test

namespace eng {
// GoogleTest finds this by the namespace of its argument, so it has to live in eng beside Color3.
void PrintTo(const Color3& c, std::ostream* os) { *os << host_test::show(c); }
}  // namespace eng
