// Every screen of the tour, drawn by the software renderer and by GL ES, is
// the same picture within what two rasterisers may differ by.
#include <filesystem>
#include <sstream>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "egl_offscreen.hpp"
#include "full_size_pictures.hpp"
#include "script_run.hpp"
#include "host_test_support.hpp"
#include "pixel_compare.hpp"
#include "window_host.hpp"

namespace {

namespace fs = std::filesystem;

// Screens blend pictures in layers, with fades and tints: the two renderers
// round each blend their own way, a few steps apart after several layers.
constexpr int kFlatTolerance = 4;
// Where particles are drawn with their pictures, tens of tinted, translucent
// particles stack on a pixel (the fire, the stars round a placed item), and
// the rounding of each blend adds up further.
constexpr int kParticleLayersTolerance = 8;
// Of a 1024 x 768 screen, the pixels along edges that may differ (0.3 %):
// the borders of turned pictures fall on different pixels, and a picture
// drawn a little larger or smaller than its size is filtered by GL ES where
// the software renderer takes the nearest texel, so the two part along the
// lines where its content changes.
constexpr long long kEdgeAllowance = 2360;

host_test::Rgba readPng(const fs::path& file) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    host_test::Rgba image = host_test::fromSurface(*rgba);
    SDL_FreeSurface(rgba);
    return image;
}

void writeRgbaPng(const host_test::Rgba& image, const fs::path& file) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

int playTour(const fs::path& assets, host::Drawing drawing, const fs::path& folder) {
    host::Options options;
    options.headless = true;
    options.script = host::tourScript();
    options.assets = assets;
    options.drawing = drawing;
    std::ostringstream out, err;
    const int status = host::runScript(options, out, err, {folder});
    EXPECT_EQ(err.str(), "");
    return status;
}

void compareTours(const fs::path& assets, int flatTolerance) {
    host_test::TempFolder folder;
    ASSERT_EQ(playTour(assets, host::Drawing::Software, folder / "software"), 0);
    ASSERT_EQ(playTour(assets, host::Drawing::Gles, folder / "gles"), 0);
    int screens = 0;
    for (const auto& entry : fs::directory_iterator(folder / "software")) {
        const fs::path name = entry.path().filename();
        SCOPED_TRACE(name.string());
        ++screens;
        const host_test::Rgba expected = readPng(entry.path());
        const host_test::Rgba actual = readPng(folder / "gles" / name);
        ASSERT_GT(expected.width, 0);
        const auto d = host_test::comparePixels(expected, actual, flatTolerance);
        EXPECT_EQ(d.flatOff, 0) << "largest " << d.largestFlat << ":" << d.where;
        EXPECT_LE(d.edgeOff, kEdgeAllowance) << d.where;
        if (d.flatOff > 0 || d.edgeOff > kEdgeAllowance) {
            const fs::path map = fs::path(DIFFERENCES_DIR) / assets.filename() / name;
            writeRgbaPng(host_test::differenceMap(expected, actual, flatTolerance), map);
            ADD_FAILURE() << "where they differ: " << map.string();
        }
    }
    EXPECT_GE(screens, 10);
}

class TourOnBothRenderers : public ::testing::Test {
protected:
    void SetUp() override {
        host_test::useDummyDevices();
        host::EglOffscreen probe(16, 16);
        if (!probe.error().empty()) GTEST_SKIP() << "skipped: no EGL (" << probe.error() << ")";
    }
};

TEST_F(TourOnBothRenderers, WithPicturesAtFullSize) {
    compareTours(host_test::fullSizePictures(), kParticleLayersTolerance);
}

TEST_F(TourOnBothRenderers, WithThePlaceholdersOfTheRepository) { compareTours(DEFAULT_ASSETS_DIR, kFlatTolerance); }

}  // namespace
