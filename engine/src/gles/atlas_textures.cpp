/*
 * Keeps one GL texture in step with each page of an AtlasPacker. upload() compares generations: a
 * page with a new one is sent whole through make(), otherwise just its pending images are sent
 * into the existing texture. dropStale() and forget() leave name 0 or no slot, which the next
 * upload() takes as a texture to make.
 */
#include "atlas_textures.hpp"

namespace eng::gles {

void AtlasTextures::make(PageTexture& texture, const Image& whole) {
    if (texture.name == 0) glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL ES 2.0 samples a texture whose sides are not powers of two only with edge clamping and a
    // filter without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, whole.width, whole.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, whole.rgba.data());
    texture.width = whole.width;
    texture.rows = whole.height;
}

void AtlasTextures::upload(AtlasPacker& packer, const PixelSource& source, GlesFrameCounters& counters) {
    const auto pageCount = static_cast<std::size_t>(packer.pageCount());
    // Extra names are deleted before resize() drops the slots that hold them.
    for (std::size_t i = pageCount; i < pages_.size(); ++i) {
        if (pages_[i].name != 0) glDeleteTextures(1, &pages_[i].name);
    }
    pages_.resize(pageCount);
    for (int page = 0; page < packer.pageCount(); ++page) {
        PageTexture& texture = pages_[static_cast<std::size_t>(page)];
        if (texture.name == 0 || texture.generation != packer.generation(page)) {
            const Image whole = packer.wholePage(page, source);
            make(texture, whole);
            texture.generation = packer.generation(page);
            ++counters.textureUploads;
            counters.textureBytes += whole.rgba.size();
        } else {
            const auto pending = packer.pendingOf(page);
            if (!pending.empty()) glBindTexture(GL_TEXTURE_2D, texture.name);
            for (const AtlasPacker::Pending& p : pending) {
                glTexSubImage2D(GL_TEXTURE_2D, 0, p.region.x, p.region.y, p.region.width, p.region.height, GL_RGBA,
                                GL_UNSIGNED_BYTE, p.image->rgba.data());
                ++counters.textureUploads;
                counters.textureBytes += p.image->rgba.size();
            }
        }
        // Reached from both branches, so a page sent whole is marked as well.
        packer.markSent(page);
    }
}

void AtlasTextures::dropStale(const AtlasPacker& packer) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        PageTexture& texture = pages_[i];
        const bool gone = static_cast<int>(i) >= packer.pageCount();
        // `gone` is tested first, so the packer is not asked for the generation of a page it no
        // longer has.
        if (texture.name == 0 || (!gone && texture.generation == packer.generation(static_cast<int>(i)))) continue;
        glDeleteTextures(1, &texture.name);
        texture = {};
    }
}

// Nothing is deleted here, since a new context may use the same names for its own objects.
void AtlasTextures::forget() { pages_.clear(); }

void AtlasTextures::destroy() {
    for (PageTexture& texture : pages_) {
        if (texture.name != 0) glDeleteTextures(1, &texture.name);
    }
    pages_.clear();
}

std::size_t AtlasTextures::bytes() const {
    std::size_t bytes = 0;
    for (const PageTexture& texture : pages_)
        bytes += static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.rows) * 4;
    return bytes;
}

}  // namespace eng::gles
