#pragma once
// The GL side of the atlas: one texture per page of an AtlasPacker, made,
// grown and filled from what the packer says changed. The packer decides
// where images go; this part only names textures and sends pixels.

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/atlas_packer.hpp"
#include "engine/gles_renderer.hpp"

namespace eng::gles {

class AtlasTextures {
public:
    // Makes, remakes and fills the pages' textures as the packer's pages now
    // are, asking `source` for the pixels of a page made again, and
    // adds the work to `counters`. Textures of pages that no longer exist are deleted.
    void upload(AtlasPacker& packer, const PixelSource& source, GlesFrameCounters& counters);
    GLuint texture(int page) const { return pages_[static_cast<std::size_t>(page)].name; }

    // Deletes the textures of pages the packer no longer has, or packed anew.
    void dropStale(const AtlasPacker& packer);
    // The context is gone: its texture names are forgotten, every page is made again on the next upload.
    void forget();
    // Deletes the textures in the current context (the one that made them).
    void destroy();

    // Bytes of the textures made.
    std::size_t bytes() const;

    // How the current context's GPU lets page textures be sized: any number
    // of rows from ES 3.0, or ES 2.0 with GL_OES_texture_npot; else powers of two.
    static PageRows pageRowsOfContext();

private:
    struct PageTexture {
        GLuint name = 0;
        std::uint64_t generation = 0;  // of the packer's page it was made for
        int width = 0;
        int rows = 0;
    };
    void make(PageTexture& texture, int width, int rows, GlesFrameCounters& counters);
    std::vector<PageTexture> pages_;
};

}  // namespace eng::gles
