// The atlas packer without any GL: where images go, when pages are added,
// grown and packed again, and that it holds no pixels once they are sent.
#include "engine/atlas_packer.hpp"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace {

using eng::AtlasKey;
using eng::AtlasPacker;
using eng::AtlasRegion;
using eng::AtlasSource;
using eng::Image;

// An image whose every texel is (seed, seed, seed, 255), to tell images apart.
Image solid(int w, int h, std::uint8_t seed) {
    // Fills all four channels with the seed first; the loop below then sets each fourth byte, the
    // alpha, to 255. Being opaque, even an image of seed 0 can be told from an untouched, clear
    // part of a page.
    Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, seed)};
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

AtlasKey picture(std::uint32_t id) { return {AtlasSource::Picture, id}; }

// Stands in for the catalogue: gives an image's pixels again and counts what it was asked for.
struct Source {
    std::map<AtlasKey, Image> images;
    // Grows with every request and is not reset between calls, so the tests read it as a running
    // total.
    std::vector<AtlasKey> asked;
    // The returned function refers to this object, so the Source has to outlive each use of it.
    eng::PixelSource function() {
        return [this](const std::vector<AtlasKey>& keys) {
            std::vector<Image> out;
            for (const AtlasKey& key : keys) {
                asked.push_back(key);
                // The answer keeps one entry for each key, in the order asked. A key that was
                // never remembered gets an empty image in its place, which keeps later entries
                // lined up with their keys.
                out.push_back(images.count(key) ? images.at(key) : Image{});
            }
            return out;
        };
    }
    void remember(const AtlasKey& key, const Image& image) { images[key] = image; }
};

std::vector<std::pair<AtlasKey, Image>> one(const AtlasKey& key, const Image& image) { return {{key, image}}; }

// The page as its texture would hold it: each image of contentsOf at its box, clear elsewhere.
Image wholePage(const AtlasPacker& packer, int page, const eng::PixelSource& source) {
    const int width = packer.pageWidth(page);
    // The pixels start at zero, so whatever no image covers stays transparent black.
    Image whole{width, packer.textureRows(page),
                std::vector<std::uint8_t>(static_cast<std::size_t>(width * packer.textureRows(page)) * 4)};
    const AtlasPacker::Contents contents = packer.contentsOf(page, source);
    for (const AtlasPacker::Pending& placed : contents.images) {
        // A box whose image could not be had is skipped and therefore stays clear.
        if (!placed.image) continue;
        const AtlasRegion& r = placed.region;
        const std::size_t rowBytes = static_cast<std::size_t>(r.width) * 4;
        // Copies row by row, because the page is usually wider than the image. For a 50-wide image
        // at x 50, y 0 on a 256-wide page, row 1 is read from byte 200 and written to byte (256 +
        // 50) x 4 = 1224.
        for (int row = 0; row < r.height; ++row) {
            const std::size_t from = static_cast<std::size_t>(row) * rowBytes;
            const std::size_t to = (static_cast<std::size_t>(r.y + row) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(r.x)) * 4;
            std::memcpy(&whole.rgba[to], &placed.image->rgba[from], rowBytes);
        }
    }
    return whole;
}

// The texel at (x, y) of the page's whole pixels, its red channel.
std::uint8_t redAt(const Image& page, int x, int y) {
    return page.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) + static_cast<std::size_t>(x)) * 4];
}

bool overlap(const AtlasRegion& a, const AtlasRegion& b) {
    // Right and bottom edges are exclusive, so neighbours may touch: boxes at x 0 and x 64, both
    // 64 wide, do not overlap. Boxes on different pages never do.
    return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Plays the part of the renderer after an upload. Afterwards the packer holds no pending pixels,
// and what it needs again has to come from the source.
void sendAll(AtlasPacker& packer) {
    for (int page = 0; page < packer.pageCount(); ++page) packer.markSent(page);
}

TEST(AtlasPacker, AFullPageOverflowsOntoANewOneAndNoTwoImagesShareTexels) {
    AtlasPacker packer(128, 1024);
    Source source;
    std::vector<std::pair<AtlasKey, Image>> images;
    // Four 64x64 images fill a 128x128 page exactly, with no gap between them, so the fifth has
    // nowhere to go but a second page.
    for (std::uint32_t i = 0; i < 5; ++i) images.emplace_back(picture(i), solid(64, 64, static_cast<std::uint8_t>(i)));
    EXPECT_TRUE(packer.add(images, source.function()).empty());
    EXPECT_EQ(packer.pageCount(), 2) << "four fill the first page, the fifth starts another";
    std::vector<AtlasRegion> regions;
    for (std::uint32_t i = 0; i < 5; ++i) {
        const AtlasRegion* r = packer.use(picture(i));
        ASSERT_NE(r, nullptr);
        EXPECT_LE(r->x + r->width, packer.pageWidth(r->page));
        EXPECT_LE(r->y + r->height, packer.textureRows(r->page));
        // Each box is compared with all those before it, which covers all ten pairs of the five
        // images.
        for (const AtlasRegion& other : regions) EXPECT_FALSE(overlap(*r, other));
        regions.push_back(*r);
    }
    // Counts only the images' own texels, 5 x 16,384 = 81,920 bytes, and not the unused part of
    // the second page.
    EXPECT_EQ(packer.imageBytes(), std::size_t{5} * 64 * 64 * 4);
    EXPECT_TRUE(source.asked.empty()) << "nothing was sent yet: no pixels are asked again";
}

TEST(AtlasPacker, APictureLargerThanAPageGetsOneOfItsOwnAndOneLargerThanTheGpuIsRefused) {
    AtlasPacker packer(128, 512);
    Source source;
    // With pages of 128 and a limit of 512, the first picture is too wide for an ordinary page but
    // within the limit. The second exceeds the limit in width alone, and the third shows that a
    // refusal does not stop the rest from being added.
    std::vector<std::pair<AtlasKey, Image>> images = {{picture(1), solid(200, 100, 1)},
                                                      {picture(2), solid(600, 10, 2)},
                                                      {picture(3), solid(10, 10, 3)}};
    const std::vector<AtlasKey> refused = packer.add(images, source.function());
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], picture(2));
    const AtlasRegion* wide = packer.use(picture(1));
    ASSERT_NE(wide, nullptr);
    // A width of 200 is rounded up to 256, and the 100 rows to 128.
    EXPECT_EQ(packer.pageWidth(wide->page), 256) << "its own page, a power of two";
    EXPECT_EQ(packer.textureRows(wide->page), 128);
    EXPECT_FALSE(packer.contains(picture(2)));
    ASSERT_NE(packer.use(picture(3)), nullptr);
}

TEST(AtlasPacker, PicturesLetGoArePackedAwayAndTheRestIsAskedOfTheSourceOnce) {
    AtlasPacker packer(128, 1024);
    Source source;
    // The big image fills a 128x128 page completely, which forces the small one onto a second
    // page.
    const Image big = solid(128, 128, 10), small = solid(64, 32, 20);
    // Only the small image is remembered, as it is the only one that should ever be asked for
    // again.
    source.remember(picture(2), small);
    packer.add(one(picture(1), big), source.function());
    sendAll(packer);
    packer.dropUnused(source.function());  // both frames drew the first
    packer.use(picture(1));
    packer.add(one(picture(2), small), source.function());
    ASSERT_EQ(packer.pageCount(), 2);
    sendAll(packer);
    // Picture 1 was used and picture 2 added since the previous call. Both pages have been sent by
    // now, so repacking can no longer rely on pixels held by the packer.
    packer.dropUnused(source.function());

    // The next screen draws only the small one: the big one's space is given back.
    ASSERT_NE(packer.use(picture(2)), nullptr);
    // Picture 1 has not been used since the previous call and is dropped. Picture 2 was used just
    // above, so it stays and is packed again onto the single remaining page.
    packer.dropUnused(source.function());
    EXPECT_EQ(packer.pageCount(), 1);
    EXPECT_FALSE(packer.contains(picture(1)));
    EXPECT_EQ(source.asked, std::vector<AtlasKey>{picture(2)}) << "what was sent is taken again from its source";
    const AtlasRegion* r = packer.use(picture(2));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(packer.pendingOf(r->page).size(), 1u) << "packed again: waiting to be sent";
    // Rebuilding the page here must not call the source again, because the repacked pixels are
    // still pending. The count checked at the end stays at one.
    const Image whole = wholePage(packer, r->page, source.function());
    EXPECT_EQ(redAt(whole, r->x, r->y), 20);
    EXPECT_EQ(source.asked.size(), 1u) << "the repacked pixels are at hand until they are sent";
}

TEST(AtlasPacker, KeepsNoPixelsOnceSentAndRemakesAPageFromItsSource) {
    AtlasPacker packer(256, 1024);
    Source source;
    std::vector<std::pair<AtlasKey, Image>> images;
    for (std::uint32_t i = 0; i < 3; ++i) {
        const Image image = solid(50, 40, static_cast<std::uint8_t>(100 + i));
        source.remember(picture(i), image);
        images.emplace_back(picture(i), image);
    }
    packer.add(images, source.function());
    // Three images of 50 x 40 x 4 = 8,000 bytes each, 24,000 together.
    EXPECT_EQ(packer.pendingBytes(), std::size_t{3} * 50 * 40 * 4);
    sendAll(packer);
    EXPECT_EQ(packer.pendingBytes(), 0u) << "the catalogue's pixels are not held a second time";

    // A new context: the page is made again whole, every image asked of its source.
    const Image whole = wholePage(packer, 0, source.function());
    // Nothing was pending any more, so rebuilding the page asked for each of its three images
    // once.
    EXPECT_EQ(source.asked.size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        const AtlasRegion* r = packer.use(picture(i));
        ASSERT_NE(r, nullptr);
        // Reads the last texel of the box, at its bottom right corner. It is correct only if the
        // whole width and height were copied to the right place.
        EXPECT_EQ(redAt(whole, r->x + r->width - 1, r->y + r->height - 1), 100 + i);
    }
    // A source that no longer has an image (or has it at another size) leaves its box clear.
    source.images[picture(1)] = solid(10, 10, 99);
    // Picture 1 was packed at 50x40 and its source now offers 10x10. An image of another size must
    // not be drawn into the box.
    const Image again = wholePage(packer, 0, source.function());
    const AtlasRegion* gone = packer.use(picture(1));
    // Offset 3 is the alpha byte. The test images are opaque, so a zero here means that nothing
    // was written.
    EXPECT_EQ(again.rgba[(static_cast<std::size_t>(gone->y) * static_cast<std::size_t>(again.width) +
                          static_cast<std::size_t>(gone->x)) * 4 + 3],
              0);
    // Image by image, as a texture is filled: the two still had, each at its box, and the gone one's box with none.
    const AtlasPacker::Contents contents = packer.contentsOf(0, source.function());
    // The box without pixels is still listed, with a null image. Code that walks the contents
    // therefore has to check for null before it reads them.
    ASSERT_EQ(contents.images.size(), 3u);
    int withPixels = 0;
    for (const AtlasPacker::Pending& placed : contents.images) {
        // These entries are recognised by their position, which is unique because boxes on one
        // page do not overlap.
        const bool isGone = placed.region.x == gone->x && placed.region.y == gone->y;
        EXPECT_EQ(placed.image == nullptr, isGone);
        if (!placed.image) continue;
        ++withPixels;
        EXPECT_EQ(placed.image->width, placed.region.width);
        EXPECT_EQ(redAt(again, placed.region.x, placed.region.y), placed.image->rgba[0]);
    }
    EXPECT_EQ(withPixels, 2);
}

TEST(AtlasPacker, APageGrowsItsRowsInPowersOfTwoAndOnlyThenIsMadeAgain) {
    AtlasPacker packer(512, 1024);
    Source source;
    packer.add(one(picture(1), solid(500, 30, 1)), source.function());
    EXPECT_EQ(packer.textureRows(0), 64) << "the fewest rows a page's texture has";
    const auto first = packer.generation(0);
    // Two images 500 wide cannot stand side by side on a 512-wide page, so they are stacked: 30 +
    // 20 = 50 rows still fit in 64.
    packer.add(one(picture(2), solid(500, 20, 2)), source.function());
    EXPECT_EQ(packer.textureRows(0), 64);
    EXPECT_EQ(packer.generation(0), first) << "within its rows: only the new image is sent";
    // The stack now needs 50 + 40 = 90 rows, which is more than 64 and doubles the texture to 128.
    // The changed generation tells the renderer that its old texture no longer fits.
    packer.add(one(picture(3), solid(500, 40, 3)), source.function());
    EXPECT_EQ(packer.textureRows(0), 128);
    EXPECT_NE(packer.generation(0), first) << "grown: the texture is made again";
}

// Where the GPU takes any texture size, a tablet's full-window picture has a
// page as tall as it, not as the next power of two; it grows in eighths.
TEST(AtlasPacker, OnAGpuOfAnyTextureSizeAPageGrowsItsRowsInEighths) {
    Source source;
    struct Case {
        eng::PageRows rule;
        int rowsForTheRoom, rowsWithAButton;
    };
    // An eighth of 2048 is 256 rows. The room's 1536 rows are exactly six eighths, and with the
    // button the page needs 1536 + 100 = 1636, which rounds up to seven, or 1792. Under the
    // power-of-two rule both heights round up to 2048.
    const Case cases[] = {{eng::PageRows::PowerOfTwo, 2048, 2048}, {eng::PageRows::Eighths, 1536, 1792}};
    for (const Case& c : cases) {
        AtlasPacker tablet(2048, 4096, c.rule);
        tablet.add(one(picture(1), solid(2048, 1536, 1)), source.function());
        EXPECT_EQ(tablet.textureRows(0), c.rowsForTheRoom);
        tablet.add(one(picture(2), solid(300, 100, 2)), source.function());
        EXPECT_EQ(tablet.textureRows(0), c.rowsWithAButton);
        EXPECT_EQ(tablet.pageCount(), 1);
    }
    AtlasPacker small(2048, 4096, eng::PageRows::Eighths);
    small.add(one(picture(1), solid(500, 30, 1)), source.function());
    EXPECT_EQ(small.textureRows(0), 64) << "never fewer than 64 rows";
    // 30 + 90 = 120 rows are needed. The first eighth would be 256, so the smaller power of two,
    // 128, is chosen.
    small.add(one(picture(2), solid(500, 90, 2)), source.function());
    EXPECT_EQ(small.textureRows(0), 128) << "a power of two where it is below the next eighth";
}

TEST(AtlasPacker, ManySmallGlyphPagesShareAtlasPagesAndAreReplacedWhereTheyAre) {
    AtlasPacker packer(2048, 4096);
    Source source;
    std::vector<std::pair<AtlasKey, Image>> pages;
    // A 2048 page holds four 512 squares each way, sixteen in all, so the seventeenth is the one
    // that opens a second page.
    for (std::uint32_t i = 0; i < 17; ++i)
        pages.emplace_back(AtlasKey{AtlasSource::GlyphPage, i}, solid(512, 512, static_cast<std::uint8_t>(i)));
    EXPECT_TRUE(packer.add(pages, source.function()).empty());
    EXPECT_EQ(packer.pageCount(), 2) << "sixteen to a 2048 page";
    // Empties the pending lists, so that what is pending further down can only come from the
    // replacement.
    sendAll(packer);

    const AtlasKey seventh{AtlasSource::GlyphPage, 7};
    // The region is copied, not kept as a pointer, so that the position before the replacement can
    // be compared with the one after it.
    const AtlasRegion before = *packer.use(seventh);
    EXPECT_TRUE(packer.replace(seventh, solid(512, 512, 77)));
    EXPECT_FALSE(packer.replace(seventh, solid(256, 512, 77))) << "only at the size packed";
    EXPECT_FALSE(packer.replace({AtlasSource::GlyphPage, 40}, solid(512, 512, 1))) << "only what is packed";
    const auto pending = packer.pendingOf(before.page);
    // One successful replacement makes one pending image. The two refused calls leave nothing
    // behind, and the other images on the page are not sent again.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].region.x, before.x);
    EXPECT_EQ(pending[0].region.y, before.y);
    EXPECT_EQ(pending[0].image->rgba[0], 77);
}

TEST(AtlasPacker, KeysOfTheSameNameAtOtherSizesAreOtherImages) {
    AtlasPacker packer(256, 1024);
    Source source;
    // Both keys have the same source and the same id, 3, and differ only in their size, so the
    // size has to take part in comparing keys.
    const AtlasKey small{AtlasSource::Placeholder, 3, 40, 30}, large{AtlasSource::Placeholder, 3, 80, 60};
    packer.add({{small, solid(40, 30, 1)}, {large, solid(80, 60, 2)}}, source.function());
    ASSERT_NE(packer.use(small), nullptr);
    ASSERT_NE(packer.use(large), nullptr);
    EXPECT_EQ(packer.use(small)->width, 40);
    EXPECT_EQ(packer.use(large)->width, 80);
    // The same id under another source is a different key as well, and it was never added.
    EXPECT_FALSE(packer.contains({AtlasSource::Picture, 3}));
}

}  // namespace
