/*
 * Keeps one GL texture for each of the packer's pages, matched by index. On upload, the generation
 * stored with a texture is compared with the packer's: a difference makes the page afresh and
 * sends its whole contents, while a match sends just the pending images. Stale textures can be
 * deleted earlier, which leaves their slots empty for the next upload to fill. Apart from
 * forgetting the names and adding up bytes, the work needs the textures' own context to be
 * current.
 */
#include "atlas_textures.hpp"

#include <sstream>
#include <string>
#include <string_view>

namespace eng::gles {

namespace {

// Sends pixels into the bound texture at the box: the image's, or zeros where it has none.
void sendInto(const AtlasRegion& r, const Image* image, GlesFrameCounters& counters) {
    std::vector<std::uint8_t> cleared;
    const std::uint8_t* pixels = image ? image->rgba.data() : nullptr;
    if (!pixels) {
        // Four bytes a texel, so a 10 by 6 box takes 240 zeros. Without them the box would keep
        // whatever the texture held there.
        cleared.assign(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4, 0);
        pixels = cleared.data();
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    ++counters.textureUploads;
    counters.textureBytes += static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4;
}

}  // namespace

// An empty texture of the page's size, bound: its images are sent into it one by one.
void AtlasTextures::make(PageTexture& texture, int width, int rows, GlesFrameCounters& counters) {
    if (texture.name == 0) glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    // No mipmaps are made, and GL's default minifying filter needs them: the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Null pixels reserve storage only. A name that is already in use gets new storage here, so a
    // page can change size without a new name.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ++counters.textureUploads;
    texture.width = width;
    texture.rows = rows;
}

void AtlasTextures::upload(AtlasPacker& packer, const PixelSource& source, GlesFrameCounters& counters) {
    const auto pageCount = static_cast<std::size_t>(packer.pageCount());
    // The names must be deleted before the resize below drops the slots that hold them.
    for (std::size_t i = pageCount; i < pages_.size(); ++i) {
        if (pages_[i].name != 0) glDeleteTextures(1, &pages_[i].name);
    }
    pages_.resize(pageCount);
    for (int page = 0; page < packer.pageCount(); ++page) {
        PageTexture& texture = pages_[static_cast<std::size_t>(page)];
        if (texture.name == 0 || texture.generation != packer.generation(page)) {
            // Each image straight from its own pixels: no page of pixels is built, cleared and copied first.
            make(texture, packer.pageWidth(page), packer.textureRows(page), counters);
            const AtlasPacker::Contents contents = packer.contentsOf(page, source);
            for (const AtlasPacker::Pending& p : contents.images) sendInto(p.region, p.image, counters);
            texture.generation = packer.generation(page);
        } else {
            const auto pending = packer.pendingOf(page);
            // The other branch needs no bind, since making the texture leaves it bound.
            if (!pending.empty()) glBindTexture(GL_TEXTURE_2D, texture.name);
            for (const AtlasPacker::Pending& p : pending) sendInto(p.region, p.image, counters);
        }
        packer.markSent(page);
    }
}

void AtlasTextures::dropStale(const AtlasPacker& packer) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        PageTexture& texture = pages_[i];
        const bool gone = static_cast<int>(i) >= packer.pageCount();
        // Whether the page is gone is tested first, so the packer is never asked for the
        // generation of a page it no longer has.
        if (texture.name == 0 || (!gone && texture.generation == packer.generation(static_cast<int>(i)))) continue;
        glDeleteTextures(1, &texture.name);
        // The slot stays, so later indices still match their pages; its zero name makes the next
        // upload build the texture again.
        texture = {};
    }
}

void AtlasTextures::forget() { pages_.clear(); }

void AtlasTextures::destroy() {
    for (PageTexture& texture : pages_) {
        if (texture.name != 0) glDeleteTextures(1, &texture.name);
    }
    pages_.clear();
}

PageRows AtlasTextures::pageRowsOfContext() {
    const auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "");
    };
    // "OpenGL ES N.M ...": a browser's WebGL 1 says 2.0, its WebGL 2 says 3.0.
    const std::string version = text(GL_VERSION);
    constexpr std::string_view kPrefix = "OpenGL ES ";
    // "OpenGL ES 3.2" passes on its '3'; "OpenGL ES 2.0" falls through to the extension list.
    if (version.starts_with(kPrefix) && version.size() > kPrefix.size() && version[kPrefix.size()] >= '3' &&
        version[kPrefix.size()] <= '9')
        return PageRows::Eighths;
    std::istringstream extensions(text(GL_EXTENSIONS));
    // Whole words are compared, so a longer extension name that merely contains this one does not
    // count.
    for (std::string name; extensions >> name;)
        if (name == "GL_OES_texture_npot") return PageRows::Eighths;
    return PageRows::PowerOfTwo;
}

std::size_t AtlasTextures::bytes() const {
    std::size_t bytes = 0;
    for (const PageTexture& texture : pages_)
        bytes += static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.rows) * 4;
    return bytes;
}

}  // namespace eng::gles
