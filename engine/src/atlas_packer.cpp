/*
 * Packs pictures into the pages of a texture atlas and keeps track of which pixels still have to
 * be sent. add() finds places through place() and placeOn(), use() gives a picture's region and
 * marks it, and dropUnused() removes what was not marked since its last call. Packed space cannot
 * be given back singly, so removal only counts texels as dead until repack() builds all the pages
 * anew. Pixels stay in a page's `pending` until markSent(); after that they have to come from the
 * caller's PixelSource.
 */
#include "engine/atlas_packer.hpp"

#include <algorithm>
#include <numeric>

#include <stb_rect_pack.h>

namespace eng {
namespace {

constexpr int kBytesPerTexel = 4;
// A page's texture is as tall as the rows it uses, rounded up so that a page
// filling up is made again only a few times: to a power of two where the
// GPU takes no other sizes (ES 2.0 without GL_OES_texture_npot), else to
// the smaller of that and the next eighth of the page, so that a
// full-window picture's page is no taller than the picture needs (a
// tablet's 1536 rows on a 2048 page: 12 MiB, not 16, to allocate and clear
// at the first frame).
constexpr int kFewestRows = 64;
constexpr int kRowStepsAPage = 8;

// A power of two comes back as it is, 1536 gives 2048, and values below 1 give 1.
int powerOfTwoAtLeast(int value) {
    int p = 1;
    while (p < value) p *= 2;
    return p;
}

int textureRowsFor(int usedRows, int pageHeight, PageRows rule) {
    const int atLeast = std::max(usedRows, kFewestRows);
    const int powerOfTwo = powerOfTwoAtLeast(atLeast);
    if (rule == PageRows::PowerOfTwo) return powerOfTwo;
    // On a 2048 page the step is 256. 1300 used rows round up to 1536 by steps and to 2048 by
    // powers, so 1536 is taken; 70 rows give 256 and 128, so 128 is.
    const int step = std::max(kFewestRows, pageHeight / kRowStepsAPage);
    return std::min(powerOfTwo, (atLeast + step - 1) / step * step);
}

std::size_t texelsOf(const AtlasRegion& r) {
    return static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height);
}

// Tallest first packs a skyline tightest; equal heights keep their order.
std::vector<std::size_t> tallestFirst(const std::vector<std::pair<AtlasKey, Image>>& images) {
    std::vector<std::size_t> order(images.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return images[a].second.height > images[b].second.height; });
    return order;
}

}  // namespace

struct AtlasPacker::Page {
    // The packing context keeps pointers to `nodes` and into itself, so a page must stay at one
    // address; pages_ therefore holds it by unique_ptr. With one node per texel of width the
    // library need not round widths up.
    Page(int w, int h) : width(w), height(h), nodes(static_cast<std::size_t>(w)) {
        stbrp_init_target(&packer, width, height, nodes.data(), static_cast<int>(nodes.size()));
    }
    int width;
    int height;
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;
    int usedRows = 0;
    int textureRows = 0;
    std::uint64_t generation = 0;
    std::map<AtlasKey, Image> pending;  // packed or replaced since the page was last sent
};

// The page side is raised to at least kFewestRows and then to a power of two: 1000 becomes 1024.
AtlasPacker::AtlasPacker(int pageSide, int largestSide, PageRows rows)
    : pageSide_(powerOfTwoAtLeast(std::max(pageSide, kFewestRows))), largestSide_(largestSide), rows_(rows) {}

// Defined here, where Page is complete, as the unique_ptrs in pages_ need that to delete it.
AtlasPacker::~AtlasPacker() = default;

// The pointer leads into entries_. It ends with the entry and with a repack, which both add() and
// dropUnused() can set off.
const AtlasRegion* AtlasPacker::use(const AtlasKey& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.used = true;
    return &it->second.region;
}

bool AtlasPacker::placeOn(std::size_t page, const AtlasKey& key, Image& image) {
    Page& p = *pages_[page];
    stbrp_rect rect{};
    rect.w = image.width;
    rect.h = image.height;
    // Nothing has been changed or moved when this fails, so place() can offer the same image to
    // the next page.
    if (!stbrp_pack_rects(&p.packer, &rect, 1) || !rect.was_packed) return false;
    const AtlasRegion region{static_cast<int>(page), rect.x, rect.y, image.width, image.height};
    entries_[key] = Entry{region, true};
    liveTexels_ += texelsOf(region);
    p.usedRows = std::max(p.usedRows, rect.y + image.height);
    if (p.usedRows > p.textureRows) {
        p.textureRows = textureRowsFor(p.usedRows, p.height, rows_);
        // A new generation says that the texture must be made again at its new height. The counter
        // is shared by the pages and not reset, so a page rebuilt by repack() does not repeat an
        // earlier number.
        p.generation = ++generations_;
    }
    p.pending[key] = std::move(image);
    return true;
}

bool AtlasPacker::place(const AtlasKey& key, Image& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    // The newest page first: a screen's pictures arrive together and stay together.
    for (std::size_t i = pages_.size(); i-- > 0;) {
        if (placeOn(i, key, image)) return true;
    }
    // An image wider or taller than a normal page gets a page cut to its size: with a side of
    // 2048, 3000x500 needs 4096x512 and is refused if largestSide_ is below 4096. Refusal comes
    // before the page is added, so no empty page is left behind.
    const bool alone = image.width > pageSide_ || image.height > pageSide_;
    if (alone && (powerOfTwoAtLeast(image.width) > largestSide_ || powerOfTwoAtLeast(image.height) > largestSide_))
        return false;
    pages_.push_back(alone ? std::make_unique<Page>(powerOfTwoAtLeast(image.width), powerOfTwoAtLeast(image.height))
                           : std::make_unique<Page>(pageSide_, pageSide_));
    return placeOn(pages_.size() - 1, key, image);
}

std::vector<AtlasKey> AtlasPacker::add(std::vector<std::pair<AtlasKey, Image>> images, const PixelSource& source) {
    std::vector<AtlasKey> refused;
    bool repacked = false;
    for (std::size_t i : tallestFirst(images)) {
        auto& [key, image] = images[i];
        // Empty images and keys already packed are skipped without counting as refused; new pixels
        // for a packed key go through replace().
        if (image.width <= 0 || image.height <= 0 || entries_.count(key)) continue;
        const std::size_t pagesBefore = pages_.size();
        if (!place(key, image)) {
            refused.push_back(key);
            continue;
        }
        // A new page while old ones hold dead space: pack everything again instead.
        if (pages_.size() > pagesBefore && deadTexels_ > 0 && !repacked) {
            // Images placed earlier in this call are still in `pending`, so their pixels are at
            // hand. The flag keeps it to one repack a call.
            repack(source);
            repacked = true;
        }
    }
    return refused;
}

// Puts new pixels in the same place and queues them for sending. Another size is turned down with
// nothing changed, as a region is fixed once packed.
bool AtlasPacker::replace(const AtlasKey& key, Image image) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    const AtlasRegion& r = it->second.region;
    if (r.width != image.width || r.height != image.height) return false;
    pages_[static_cast<std::size_t>(r.page)]->pending[key] = std::move(image);
    it->second.used = true;
    return true;
}

void AtlasPacker::dropUnused(const PixelSource& source) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.used) {
            // The mark is taken off for the next round, so a picture has to be used again to stay.
            it->second.used = false;
            ++it;
            continue;
        }
        const std::size_t texels = texelsOf(it->second.region);
        liveTexels_ -= texels;
        deadTexels_ += texels;
        // The pixels must go along with the entry: pendingOf looks up each pending key with
        // entries_.at(), which throws for a missing one.
        pages_[static_cast<std::size_t>(it->second.region.page)]->pending.erase(it->first);
        it = entries_.erase(it);
    }
    // A screen left behind: its pictures' space is given back at once.
    if (deadTexels_ > liveTexels_) repack(source);
}

// Moves the pending pixels out, so the pages are fit only to be cleared afterwards. The rest is
// asked of the source in one call; what it does not supply stays an empty Image.
std::vector<std::pair<AtlasKey, Image>> AtlasPacker::takeEveryImage(const PixelSource& source) {
    std::vector<std::pair<AtlasKey, Image>> images;
    std::vector<AtlasKey> asked;
    std::vector<std::size_t> askedAt;
    images.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) {
        auto& pending = pages_[static_cast<std::size_t>(entry.region.page)]->pending;
        auto found = pending.find(key);
        if (found != pending.end()) {
            images.emplace_back(key, std::move(found->second));
            continue;
        }
        askedAt.push_back(images.size());
        asked.push_back(key);
        images.emplace_back(key, Image{});
    }
    if (!asked.empty() && source) {
        std::vector<Image> fetched = source(asked);
        for (std::size_t i = 0; i < askedAt.size() && i < fetched.size(); ++i) {
            const AtlasRegion& r = entries_.at(asked[i]).region;
            // Pixels that are no longer of the size packed cannot stand in.
            if (fetched[i].width == r.width && fetched[i].height == r.height)
                images[askedAt[i]].second = std::move(fetched[i]);
        }
    }
    return images;
}

void AtlasPacker::repack(const PixelSource& source) {
    std::map<AtlasKey, bool> usedFlags;
    // Saved because placeOn() marks whatever it places as used, which would let unused pictures
    // survive the next dropUnused().
    for (const auto& [key, entry] : entries_) usedFlags[key] = entry.used;
    std::vector<std::pair<AtlasKey, Image>> live = takeEveryImage(source);
    pages_.clear();
    entries_.clear();
    liveTexels_ = 0;
    deadTexels_ = 0;
    for (std::size_t i : tallestFirst(live)) {
        auto& [key, image] = live[i];
        // An image left without pixels fails here and loses its entry, so use() gives null for its
        // key and it can be added again.
        if (place(key, image)) entries_[key].used = usedFlags[key];
    }
}

int AtlasPacker::pageWidth(int page) const { return pages_[static_cast<std::size_t>(page)]->width; }
int AtlasPacker::textureRows(int page) const { return pages_[static_cast<std::size_t>(page)]->textureRows; }
std::uint64_t AtlasPacker::generation(int page) const { return pages_[static_cast<std::size_t>(page)]->generation; }

// The pointers lead into `pending` and hold only until those pixels are replaced, dropped, sent or
// repacked.
std::vector<AtlasPacker::Pending> AtlasPacker::pendingOf(int page) const {
    std::vector<Pending> out;
    for (const auto& [key, image] : pages_[static_cast<std::size_t>(page)]->pending)
        out.push_back({entries_.at(key).region, &image});
    return out;
}

// Gathers all that a page holds, as a texture made anew needs: pending pixels where there are
// some, the rest from the source.
AtlasPacker::Contents AtlasPacker::contentsOf(int page, const PixelSource& source) const {
    const Page& p = *pages_[static_cast<std::size_t>(page)];
    Contents contents;
    std::vector<AtlasKey> asked;
    for (const auto& [key, entry] : entries_) {
        if (entry.region.page != page) continue;
        auto found = p.pending.find(key);
        if (found != p.pending.end()) contents.images.push_back({entry.region, &found->second});
        else asked.push_back(key);
    }
    if (!asked.empty() && source) contents.fetched = source(asked);
    // Pointers into `fetched` are taken once it is whole.
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const AtlasRegion& r = entries_.at(asked[i]).region;
        const Image* image = i < contents.fetched.size() ? &contents.fetched[i] : nullptr;
        // A picture whose pixels are missing or of the wrong size is still listed, with a null
        // image. A 10x20 region asks for exactly 800 bytes.
        const bool fits = image && image->width == r.width && image->height == r.height &&
                          image->rgba.size() == texelsOf(r) * kBytesPerTexel;
        contents.images.push_back({r, fits ? image : nullptr});
    }
    return contents;
}

// The packer lets go of its own copy of the pixels here; the regions stay packed.
void AtlasPacker::markSent(int page) { pages_[static_cast<std::size_t>(page)]->pending.clear(); }

std::size_t AtlasPacker::pendingBytes() const {
    std::size_t bytes = 0;
    for (const auto& page : pages_) {
        for (const auto& [key, image] : page->pending) bytes += image.rgba.size();
    }
    return bytes;
}

}  // namespace eng
