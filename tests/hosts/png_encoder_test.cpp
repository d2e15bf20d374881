// Screenshots are encoded by the host's own fast PNG writer: what any PNG
// reader reads back is the surface's every pixel, whatever its format.
#include <cstdint>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "png_encoder.hpp"
#include "sdl_handles.hpp"

namespace {

// A pattern that tells rows, columns and channels apart, with every alpha.
SDL_Color patternAt(int x, int y) {
    // The casts wrap at 256, so red at x = 7, y = 0 is 259 - 256 = 3. Alpha falls from 255 at (0,
    // 0) to 0 at (255, 0).
    return {static_cast<Uint8>(x * 37 + y), static_cast<Uint8>(y * 11), static_cast<Uint8>(x ^ y),
            static_cast<Uint8>(255 - (x + y * 3) % 256)};
}

// Brings a surface of whatever format to one list, row by row from the top, so that two surfaces
// can be compared by index. A failed conversion gives an empty list.
std::vector<SDL_Color> rgbaOf(const SDL_Surface& surface) {
    host::SurfacePtr plain(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_RGBA32, 0));
    std::vector<SDL_Color> colours;
    if (!plain) return colours;
    for (int y = 0; y < plain->h; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface may keep more bytes per row than
        // its pixels fill.
        const auto* row = static_cast<const std::uint8_t*>(plain->pixels) + y * plain->pitch;
        for (int x = 0; x < plain->w; ++x) colours.push_back({row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
    }
    return colours;
}

// SDL_Color is a plain C struct without a comparison of its own; the count of differing pixels
// below needs one.
bool operator==(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(PngEncoder, ReadsBackAsEveryPixelOfTheSurfaceInEachFormatAndShape) {
    const struct {
        const char* name;
        Uint32 format;
        int width, height;
    } cases[] = {
        {"the software canvas's ARGB", SDL_PIXELFORMAT_ARGB8888, 64, 48},
        {"the GL ES canvas's RGBA", SDL_PIXELFORMAT_RGBA32, 64, 48},
        {"one pixel", SDL_PIXELFORMAT_ARGB8888, 1, 1},
        {"an odd width, rows padded in memory", SDL_PIXELFORMAT_ARGB8888, 333, 7},
        {"one column", SDL_PIXELFORMAT_RGBA32, 1, 300},
        {"without alpha: read back opaque", SDL_PIXELFORMAT_RGB888, 20, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, c.format));
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        for (int y = 0; y < c.height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < c.width; ++x) {
                const SDL_Color p = patternAt(x, y);
                // SDL packs the colour for the surface's own format; where that has no alpha
                // channel, p.a is dropped.
                row[x] = SDL_MapRGBA(surface->format, p.r, p.g, p.b, p.a);
            }
        }
        std::string png;
        // An empty string means success; otherwise it is the reason for the refusal.
        ASSERT_EQ(host::encodePng(*surface, png), "");
        host::SurfacePtr read(IMG_LoadPNG_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()))));
        ASSERT_NE(read, nullptr) << IMG_GetError();
        EXPECT_EQ(read->w, c.width);
        EXPECT_EQ(read->h, c.height);
        std::vector<SDL_Color> expected = rgbaOf(*surface);
        // The pattern's alpha never reached a surface without an alpha channel, so its pixels are
        // expected at 255.
        if (!SDL_ISPIXELFORMAT_ALPHA(c.format))
            for (SDL_Color& p : expected) p.a = 255;
        const std::vector<SDL_Color> actual = rgbaOf(*read);
        // The loop below indexes both lists by the length of one, so a mismatch has to stop the
        // test here.
        ASSERT_EQ(actual.size(), expected.size());
        // Differences are counted so that a broken encoder gives one failure, not up to 64 * 48 =
        // 3072 of them.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < actual.size(); ++i) differing += actual[i] == expected[i] ? 0 : 1;
        EXPECT_EQ(differing, 0u);
    }
}

TEST(PngEncoder, AnEmptySurfaceIsRefusedWithAReason) {
    // Value-initialised, so width and height are 0 and there are no pixels to read.
    SDL_Surface empty{};
    std::string png = "untouched";
    EXPECT_EQ(host::encodePng(empty, png), "an empty picture has no PNG");
    // A refusal must leave the caller's string as it was.
    EXPECT_EQ(png, "untouched");
}

}  // namespace
