#pragma once
// Packing many small images into a few large pages, so that a frame can be
// drawn from few textures. The packer owns the layout only: where each image
// sits, which pages exist and how many of their rows a texture must have,
// what changed since the pages were last sent, and packing again when what
// was let go outweighs what is still used. It knows no graphics API; a
// backend reads a page's changes (pendingOf / contentsOf) and sends them.
//
// Memory: the packer keeps an image's pixels only until they are sent
// (markSent). When a page must be sent whole again (a page grown, a new
// context, a repack) the pixels of entries already sent are asked of the
// caller's PixelSource, which takes them from where they live (the asset
// catalogue, which decodes a picture again, or the glyph atlas): the
// catalogue's pixels are never held twice.
//
// Keys are small values: what kind of image, a number the caller gives it
// (a picture's or name's id, a glyph page's index) and, for a placeholder,
// its size.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/picture.hpp"

namespace eng {

enum class AtlasSource : std::uint8_t { Picture, Placeholder, GlyphPage, Dot, White };

struct AtlasKey {
    AtlasSource source = AtlasSource::White;
    std::uint32_t id = 0;  // Picture, Placeholder: the caller's id of its name; GlyphPage: the page's index
    int width = 0;         // Placeholder: its pixels
    int height = 0;
    auto operator<=>(const AtlasKey&) const = default;
};

// Where an image sits: its page and its texel box.
struct AtlasRegion {
    int page = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// How a page's texture rows are rounded up: to a power of two (for GPUs that
// take no other texture sizes), or to the smaller of that and the next eighth of the page.
enum class PageRows { PowerOfTwo, Eighths };

// The pixels of entries whose own were already sent, in the order asked;
// an empty image where they cannot be had any more (that box stays clear).
using PixelSource = std::function<std::vector<Image>(const std::vector<AtlasKey>&)>;

class AtlasPacker {
public:
    // Pages are `pageSide` texels square (a power of two, at least 64); an
    // image larger than that gets a page of its own, up to `largestSide` (the
    // GPU's largest texture) a side.
    AtlasPacker(int pageSide, int largestSide, PageRows rows = PageRows::PowerOfTwo);
    ~AtlasPacker();
    AtlasPacker(const AtlasPacker&) = delete;
    AtlasPacker& operator=(const AtlasPacker&) = delete;

    // The image under `key`, marked as used by this frame; null when it is not packed.
    const AtlasRegion* use(const AtlasKey& key);
    bool contains(const AtlasKey& key) const { return entries_.count(key) != 0; }
    // Packs new images (keys not packed yet; empty images are skipped) and
    // returns the keys of those larger than the GPU takes, which are left out.
    // May pack every page again, asking `source` for what was sent before.
    std::vector<AtlasKey> add(std::vector<std::pair<AtlasKey, Image>> images, const PixelSource& source);
    // New pixels for a packed image of the same size (a glyph page that
    // gained glyphs); false when the key is not packed at that size.
    bool replace(const AtlasKey& key, Image image);
    // Forgets the images no frame used since the last call, and packs the
    // pages again when what they leave is more than what is still used.
    void dropUnused(const PixelSource& source);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    int pageWidth(int page) const;
    // Rows the page's texture must have: its used rows (at least 64), rounded up by the packer's PageRows.
    int textureRows(int page) const;
    // Changes whenever the page's texture must be made again from all its
    // entries (a new page, or more rows); never the same for two pages.
    std::uint64_t generation(int page) const;
    // The images packed on the page since it was last sent, with their boxes.
    struct Pending {
        AtlasRegion region;
        const Image* image;
    };
    std::vector<Pending> pendingOf(int page) const;
    // Every image on the page, for making its texture again: pending images
    // from memory, the others asked of `source`. An image the source no
    // longer has at the size packed has a null image: its box is to be
    // cleared. What lies between the boxes is never drawn from, so a
    // backend sends each image into a texture made empty, not a whole
    // page of pixels built and cleared first.
    struct Contents {
        std::vector<Pending> images;
        std::vector<Image> fetched;  // the pixels asked of the source, which `images` point into
    };
    Contents contentsOf(int page, const PixelSource& source) const;
    // The page was sent: its pending pixels are let go.
    void markSent(int page);

    // Bytes of the images packed, and of the pixels still waiting to be sent.
    std::size_t imageBytes() const { return liveTexels_ * 4; }
    std::size_t pendingBytes() const;

private:
    struct Page;
    struct Entry {
        AtlasRegion region;
        bool used = false;
    };
    bool place(const AtlasKey& key, Image& image);
    bool placeOn(std::size_t page, const AtlasKey& key, Image& image);
    void repack(const PixelSource& source);
    std::vector<std::pair<AtlasKey, Image>> takeEveryImage(const PixelSource& source);

    int pageSide_;
    int largestSide_;
    PageRows rows_;
    std::uint64_t generations_ = 0;
    std::vector<std::unique_ptr<Page>> pages_;
    std::map<AtlasKey, Entry> entries_;
    std::size_t liveTexels_ = 0;
    std::size_t deadTexels_ = 0;
};

}  // namespace eng
