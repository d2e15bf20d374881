/*
 * Packs RGBA images into pages, each with a copy of its pixels in memory and a GL texture made
 * from it. Adding or replacing an image only changes the memory copy and marks rows dirty;
 * upload() then sends them, so it must run before drawing. Entries carry a used mark that use()
 * sets and dropUnused() clears, erasing those not used since its last call. Erased space is
 * counted as dead until repack() rebuilds all pages from the memory copies.
 */
#include "atlas.hpp"

#include <algorithm>
#include <cstring>
#include <numeric>

#include <stb_rect_pack.h>

namespace eng::gles {
namespace {

constexpr int kBytesPerTexel = 4;
// A page's texture is as tall as the rows it uses, rounded up to a power of
// two: some ES 2.0 implementations take no other sizes, and a page filling
// up is then made again only a few times.
constexpr int kFewestRows = 64;

// Values up to 1 give 1; 64 stays 64 and 65 gives 128.
int powerOfTwoAtLeast(int value) {
    int p = 1;
    while (p < value) p *= 2;
    return p;
}

}  // namespace

// The packer keeps pointers into `nodes` and into itself, so a page must stay at one address once
// built. One node per texel of width is enough for the packer to place at full precision.
struct Atlas::Page {
    Page(int w, int h) : width(w), height(h), nodes(static_cast<std::size_t>(w)) {
        stbrp_init_target(&packer, width, height, nodes.data(), static_cast<int>(nodes.size()));
    }
    int width;
    int height;
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;
    std::vector<std::uint8_t> pixels;  // `width` texels a row, as many rows as are used
    int usedRows = 0;
    int textureRows = 0;  // rows the GPU's texture has
    GLuint texture = 0;
    bool remake = true;   // the texture must be made (again) from all its pixels
    int dirtyFrom = 0;    // rows [dirtyFrom, dirtyTo) changed since the last upload
    int dirtyTo = 0;

    // Copies an image's rows to (x, y) and widens the dirty range. `image.rgba` must hold width *
    // height * 4 bytes, and the rectangle must lie within the page's width.
    void copyIn(const Image& image, int x, int y) {
        const int rows = y + image.height;
        usedRows = std::max(usedRows, rows);
        const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(usedRows) * kBytesPerTexel;
        // Only ever grows: after an upload the buffer may already hold the texture's spare rows.
        if (pixels.size() < needed) pixels.resize(needed);
        const std::size_t rowBytes = static_cast<std::size_t>(image.width) * kBytesPerTexel;
        for (int row = 0; row < image.height; ++row) {
            std::memcpy(&pixels[(static_cast<std::size_t>(y + row) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(x)) * kBytesPerTexel],
                        &image.rgba[static_cast<std::size_t>(row) * rowBytes], rowBytes);
        }
        // An empty range starts at y instead of taking the minimum with its leftover 0. A 20-row
        // image at y 10 gives [10, 30); another of 10 rows at y 5 widens that to [5, 30).
        dirtyFrom = dirtyTo > dirtyFrom ? std::min(dirtyFrom, y) : y;
        dirtyTo = std::max(dirtyTo, rows);
    }

    // Reads a region back from the memory copy, so repacking needs nothing from the GPU.
    Image copyOut(const AtlasRegion& r) const {
        Image image{r.width, r.height, {}};
        const std::size_t rowBytes = static_cast<std::size_t>(r.width) * kBytesPerTexel;
        image.rgba.resize(rowBytes * static_cast<std::size_t>(r.height));
        for (int row = 0; row < r.height; ++row) {
            std::memcpy(&image.rgba[static_cast<std::size_t>(row) * rowBytes],
                        &pixels[(static_cast<std::size_t>(r.y + row) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(r.x)) * kBytesPerTexel],
                        rowBytes);
        }
        return image;
    }
};

Atlas::Atlas(int pageSide, int largestSide)
    : pageSide_(powerOfTwoAtLeast(std::max(pageSide, kFewestRows))), largestSide_(largestSide) {}

Atlas::~Atlas() = default;

// Looking a picture up is also what keeps it through the next dropUnused(). The pointer is good
// only while the entry exists: repack(), which add() and dropUnused() may call, replaces every
// entry.
const AtlasRegion* Atlas::use(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.used = true;
    return &it->second.region;
}

// Tries one page and changes the entries and counts only on success. The key must not be in use
// already, or its old texels would stay counted as live.
bool Atlas::placeOn(std::size_t page, const std::string& key, const Image& image) {
    Page& p = *pages_[page];
    stbrp_rect rect{};
    rect.w = image.width;
    rect.h = image.height;
    if (!stbrp_pack_rects(&p.packer, &rect, 1) || !rect.was_packed) return false;
    p.copyIn(image, rect.x, rect.y);
    // A new entry starts as used, so it survives the first dropUnused() even if nothing has drawn
    // it yet.
    entries_[key] = Entry{{static_cast<int>(page), rect.x, rect.y, image.width, image.height}, true};
    liveTexels_ += static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    return true;
}

bool Atlas::place(const std::string& key, const Image& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    // The newest page first: a screen's pictures arrive together and stay together.
    for (std::size_t i = pages_.size(); i-- > 0;) {
        if (placeOn(i, key, image)) return true;
    }
    // An image too big for a normal page gets one of its own size, rounded up: with 1024-texel
    // pages, 1500x300 gets a 2048x512 page, or is refused if the largest side is 1024. Room left
    // on such a page is open to later images.
    const bool alone = image.width > pageSide_ || image.height > pageSide_;
    if (alone && (powerOfTwoAtLeast(image.width) > largestSide_ || powerOfTwoAtLeast(image.height) > largestSide_))
        return false;
    pages_.push_back(alone ? std::make_unique<Page>(powerOfTwoAtLeast(image.width), powerOfTwoAtLeast(image.height))
                           : std::make_unique<Page>(pageSide_, pageSide_));
    return placeOn(pages_.size() - 1, key, image);
}

void Atlas::add(std::vector<std::pair<std::string, Image>>& images) {
    // Tallest first packs a skyline tightest; equal heights keep their order.
    std::vector<std::size_t> order(images.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return images[a].second.height > images[b].second.height; });
    bool repacked = false;
    for (std::size_t i : order) {
        auto& [key, image] = images[i];
        // Known keys are skipped, not updated; replace() is the way to change their pixels.
        if (image.width <= 0 || image.height <= 0 || entries_.count(key)) continue;
        const std::size_t pagesBefore = pages_.size();
        if (!place(key, image)) continue;
        // A new page while old ones hold dead space: pack everything again instead.
        if (pages_.size() > pagesBefore && deadTexels_ > 0 && !repacked) {
            // The image just placed is already an entry, so it is carried over with the rest.
            repack();
            repacked = true;
        }
    }
}

// Overwrites a picture in place, so its region and pointers to it stay valid. A different size is
// refused, because the space around it may belong to others.
bool Atlas::replace(const std::string& key, const Image& image) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    const AtlasRegion& r = it->second.region;
    if (r.width != image.width || r.height != image.height) return false;
    pages_[static_cast<std::size_t>(r.page)]->copyIn(image, r.x, r.y);
    it->second.used = true;
    return true;
}

void Atlas::dropUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.used) {
            // Clearing the mark makes the entry earn its place again before the next call.
            it->second.used = false;
            ++it;
            continue;
        }
        const auto texels = static_cast<std::size_t>(it->second.region.width) *
                            static_cast<std::size_t>(it->second.region.height);
        liveTexels_ -= texels;
        deadTexels_ += texels;
        it = entries_.erase(it);
    }
    // A screen left behind: its pictures' space is given back at once.
    if (deadTexels_ > liveTexels_) repack();
}

// Page numbers and positions change here, so regions fetched earlier no longer apply. Needs a
// current GL context when any page has a texture.
void Atlas::repack() {
    std::vector<std::pair<std::string, Image>> live;
    std::vector<bool> usedFlags;
    live.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) {
        // The pixels must be copied out before the pages holding them are cleared.
        live.emplace_back(key, pages_[static_cast<std::size_t>(entry.region.page)]->copyOut(entry.region));
        usedFlags.push_back(entry.used);
    }
    // Must come before the pages are cleared, since they hold the only texture names.
    deleteTextures();
    pages_.clear();
    entries_.clear();
    liveTexels_ = 0;
    deadTexels_ = 0;
    std::vector<std::size_t> order(live.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return live[a].second.height > live[b].second.height; });
    for (std::size_t i : order) {
        // place() marks everything used; putting the old mark back stops a stale picture from
        // outliving another dropUnused(). The check keeps a failed placement from creating an
        // empty entry through operator[].
        if (place(live[i].first, live[i].second)) entries_[live[i].first].used = usedFlags[i];
    }
}

// Brings each texture up to date with its page, by a full upload when it is new or too short and
// otherwise by the dirty rows alone. Needs a current GL context.
void Atlas::upload(GlesFrameCounters& counters) {
    for (auto& page : pages_) {
        Page& p = *page;
        if (p.texture == 0) {
            glGenTextures(1, &p.texture);
            p.remake = true;
        }
        if (p.usedRows > p.textureRows) {
            // Height grows by powers of two: 70 used rows give 128, and the next growth comes at
            // row 129.
            p.textureRows = powerOfTwoAtLeast(std::max(p.usedRows, kFewestRows));
            p.remake = true;
        }
        if (!p.remake && p.dirtyTo <= p.dirtyFrom) continue;
        glBindTexture(GL_TEXTURE_2D, p.texture);
        if (p.remake) {
            // The spare rows must exist in memory too, because glTexImage2D reads the texture's
            // full height.
            p.pixels.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.textureRows) * kBytesPerTexel);
            // The default minifying filter expects mipmaps, and without them the texture would be
            // incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, p.width, p.textureRows, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         p.pixels.data());
            counters.textureBytes += p.pixels.size();
        } else {
            const std::size_t offset = static_cast<std::size_t>(p.dirtyFrom) * static_cast<std::size_t>(p.width) *
                                       kBytesPerTexel;
            // Whole rows are sent, even for a narrow image, because they are contiguous in memory
            // and ES 2.0 has no row-length setting. On a 1024-wide page, rows [10, 30) start at
            // byte 40960 and take 81920 bytes.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, p.dirtyFrom, p.width, p.dirtyTo - p.dirtyFrom, GL_RGBA,
                            GL_UNSIGNED_BYTE, p.pixels.data() + offset);
            counters.textureBytes += static_cast<std::size_t>(p.dirtyTo - p.dirtyFrom) *
                                     static_cast<std::size_t>(p.width) * kBytesPerTexel;
        }
        ++counters.textureUploads;
        p.remake = false;
        // A full upload covers the dirty rows as well, so both paths clear the range.
        p.dirtyFrom = p.dirtyTo = 0;
    }
}

// For names that have died with their context: it makes no GL call, since the same numbers may
// name other textures in a new one. The pixels stay, and the next upload() makes the textures
// again.
void Atlas::forgetTextures() {
    for (auto& page : pages_) {
        page->texture = 0;
        page->textureRows = 0;
        page->remake = true;
    }
}

// Frees the textures while their context is current; the pages stay usable and are uploaded
// afresh.
void Atlas::deleteTextures() {
    for (auto& page : pages_) {
        if (page->texture != 0) glDeleteTextures(1, &page->texture);
        page->texture = 0;
        page->textureRows = 0;
        page->remake = true;
    }
}

// Zero until the page's first upload().
GLuint Atlas::texture(int page) const { return pages_[static_cast<std::size_t>(page)]->texture; }
int Atlas::textureWidth(int page) const { return pages_[static_cast<std::size_t>(page)]->width; }
// The texture's rows, not the page's full height. Texture coordinates must divide by this, and it
// can change with an upload.
int Atlas::textureHeight(int page) const { return pages_[static_cast<std::size_t>(page)]->textureRows; }

std::size_t Atlas::textureBytes() const {
    std::size_t bytes = 0;
    for (const auto& page : pages_) {
        if (page->texture != 0)
            bytes += static_cast<std::size_t>(page->width) * static_cast<std::size_t>(page->textureRows) * kBytesPerTexel;
    }
    return bytes;
}

// Counts live pictures only, without dead space or unused rows.
std::size_t Atlas::imageBytes() const { return liveTexels_ * kBytesPerTexel; }

}  // namespace eng::gles
