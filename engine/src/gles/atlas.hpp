#pragma once
// Atlas pages: many small images packed into a few large textures so that a
// frame can be drawn with few draw calls. Each page keeps its pixels, so its
// texture can be made again whenever the GL context is new, and an image is
// found again by its key.

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gles_renderer.hpp"
#include "engine/picture.hpp"

namespace eng::gles {

// Where an image sits: its page and its texel box.
struct AtlasRegion {
    int page = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Atlas {
public:
    // Pages are `pageSide` texels square; an image larger than that gets a
    // page of its own, up to `largestSide` (the GPU's largest texture) a side.
    Atlas(int pageSide, int largestSide);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // The image under `key`, marked as used by this frame; null when it is not in the atlas.
    const AtlasRegion* use(const std::string& key);
    bool contains(const std::string& key) const { return entries_.count(key) != 0; }
    // Places new images (their keys are not in the atlas yet); a key whose
    // image is empty or larger than the GPU takes is left out.
    void add(std::vector<std::pair<std::string, Image>>& images);
    // New pixels for an image already in the atlas, of the same size (a glyph
    // page that gained glyphs); false when the key is not there at that size.
    bool replace(const std::string& key, const Image& image);
    // Forgets the images no frame used since the last call, and packs the
    // pages again when what they leave is more than what is still used.
    void dropUnused();

    // Sends what changed to the GPU (making textures as needed) and adds the work to `counters`.
    void upload(GlesFrameCounters& counters);
    GLuint texture(int page) const;
    // Texel size of a page's texture.
    int textureWidth(int page) const;
    int textureHeight(int page) const;

    // The context is gone: its texture names are forgotten, every page is sent again on the next upload.
    void forgetTextures();
    // Deletes the textures in the current context (the one that made them).
    void deleteTextures();

    std::size_t pageCount() const { return pages_.size(); }
    std::size_t textureBytes() const;
    std::size_t imageBytes() const;

private:
    struct Page;
    struct Entry {
        AtlasRegion region;
        bool used = false;
    };
    bool place(const std::string& key, const Image& image);
    bool placeOn(std::size_t page, const std::string& key, const Image& image);
    void repack();

    int pageSide_;
    int largestSide_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::size_t liveTexels_ = 0;
    std::size_t deadTexels_ = 0;
};

}  // namespace eng::gles
