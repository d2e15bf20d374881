/*
 * Renders text with SDL_ttf behind two caches: fonts by file and size, finished textures by font
 * file, size, text and colour. A request tries the textures first, then finds a font, falling back
 * to the default one, renders a surface and uploads it. The texture handed back still belongs to
 * the cache, so it is good only until the cache is next emptied, which a later request may do.
 */
#include "text_painter.hpp"

#include "engine/log.hpp"

namespace host {
namespace {

// Text that changes every second (clocks, scores) would otherwise pile up.
constexpr std::size_t kMaxCachedImages = 512;

}  // namespace

TextPainter::TextPainter(SDL_Renderer* target) : target_(target) {
    // After a failed start the painter can still be called: font() gives null and image() an empty
    // result.
    ready_ = TTF_Init() == 0;
    if (!ready_) eng::log("text cannot be drawn: %s", TTF_GetError());
}

TextPainter::~TextPainter() {
    // Emptied by hand because the members would otherwise be destroyed after TTF_Quit, too late to
    // close fonts.
    images_.clear();
    fonts_.clear();
    if (ready_) TTF_Quit();
}

TTF_Font* TextPainter::openFont(const std::filesystem::path& file, int pixelSize) {
    FontKey key{file.string(), pixelSize};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    FontPtr opened(TTF_OpenFont(key.first.c_str(), pixelSize));
    if (!opened && !warned_[key.first]) {
        warned_[key.first] = true;
        eng::log("cannot open font %s: %s", key.first.c_str(), TTF_GetError());
    }
    TTF_Font* raw = opened.get();
    // A failed open is stored as null too, so that file and size is not tried again. The warning
    // goes by file alone, so other sizes of it stay quiet.
    fonts_.emplace(std::move(key), std::move(opened));
    return raw;
}

TTF_Font* TextPainter::font(const std::filesystem::path& file, int pixelSize) {
    if (!ready_) return nullptr;
    if (!file.empty())
        if (TTF_Font* f = openFont(file, pixelSize)) return f;
    return openFont(kDefaultFontFile, pixelSize);
}

TextImage TextPainter::image(const std::filesystem::path& fontFile, int pixelSize, const std::string& text,
                             eng::Color3 colour) {
    if (text.empty() || pixelSize < 1) return {};
    ImageKey key{fontFile.string(), pixelSize, text, colour.r, colour.g, colour.b};
    if (auto it = images_.find(key); it != images_.end()) return {it->second.texture.get(), it->second.width, it->second.height};

    TTF_Font* f = font(fontFile, pixelSize);
    if (!f) return {};
    SDL_Color c{colour.r, colour.g, colour.b, 255};
    // Wrapping at width 0 breaks lines only at the text's own newlines.
    SurfacePtr surface(text.find('\n') == std::string::npos ? TTF_RenderUTF8_Blended(f, text.c_str(), c)
                                                             : TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, 0));
    if (!surface) return {};
    TexturePtr texture(SDL_CreateTextureFromSurface(target_, surface.get()));
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // At 512 images the whole cache goes, not just the oldest entry.
    if (images_.size() >= kMaxCachedImages) images_.clear();
    Cached& cached = images_[key];
    cached = {std::move(texture), surface->w, surface->h};
    return {cached.texture.get(), cached.width, cached.height};
}

}  // namespace host
