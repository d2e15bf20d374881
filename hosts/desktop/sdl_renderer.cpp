#include "sdl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <future>
#include <vector>

#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/nodes.hpp"
#include "engine/picture.hpp"
#include "engine/placeholder.hpp"
#include "shapes.hpp"

namespace host {
namespace {

constexpr int kDiscSize = 64;
// Placeholder pixels made in one frame at the most, beyond the first box of
// each picture: two full windows, about 2 ms.
constexpr long kPlaceholderPixelsPerFrame = 2L * 1024 * 768;

// A texture of the pixels, blended; null when there are none.
TexturePtr textureOf(SDL_Renderer* target, const eng::Image& image) {
    if (image.rgba.empty()) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                          image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
    TexturePtr texture(surface ? SDL_CreateTextureFromSurface(target, surface.get()) : nullptr);
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

// A page's coverage as white texels whose alpha is the coverage.
void whiteWithCoverage(const eng::GlyphPage& page, std::vector<std::uint32_t>& texels) {
    texels.resize(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height));
    for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = (std::uint32_t{page.coverage[i]} << 24) | 0x00FFFFFFu;
}

// A white disc with a soft edge, for particles.
SurfacePtr makeDisc() {
    SurfacePtr disc(SDL_CreateRGBSurfaceWithFormat(0, kDiscSize, kDiscSize, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!disc) return disc;
    auto* pixels = static_cast<std::uint32_t*>(disc->pixels);
    const float r = kDiscSize / 2.0f;
    for (int y = 0; y < kDiscSize; ++y) {
        for (int x = 0; x < kDiscSize; ++x) {
            float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            auto alpha = static_cast<std::uint32_t>(std::lround(coverage * 255));
            pixels[y * (disc->pitch / 4) + x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    return disc;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* target) : target_(target) {}

void SdlRenderer::dropTextures() {
    pictures_.clear();
    disc_.reset();
    glyphPages_.clear();
    placeholders_.clear();
}

void SdlRenderer::draw(const eng::Frame& frame) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(target_, &outW, &outH);
    map_.windowHeight = frame.window.height;
    map_.sx = frame.window.width > 0 ? static_cast<float>(outW) / frame.window.width : 1;
    map_.sy = frame.window.height > 0 ? static_cast<float>(outH) / frame.window.height : 1;
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    SDL_RenderClear(target_);
    preload(frame);
    glyphs_.startFrame();
    // An atlas that started over has fewer pages: their textures go too.
    if (glyphPages_.size() > static_cast<std::size_t>(glyphs_.pageCount()))
        glyphPages_.resize(static_cast<std::size_t>(glyphs_.pageCount()));
    placeholderPixelsLeft_ = kPlaceholderPixelsPerFrame;
    for (const auto& item : frame.items) drawItem(item);
    dropUnused();
}

void SdlRenderer::preload(const eng::Frame& frame) {
    std::vector<const eng::Texture*> missing;
    for (const auto& item : frame.items) {
        if (item.kind != eng::DrawItem::Kind::Picture || !item.texture) continue;
        const eng::Texture& picture = *item.texture;
        if (picture.placeholder || picture.path.empty() || pictures_.count(picture.path.string())) continue;
        const auto samePath = [&](const eng::Texture* t) { return t->path == picture.path; };
        if (std::none_of(missing.begin(), missing.end(), samePath)) missing.push_back(&picture);
    }
    // Most pixels wait in the catalogue, decoded when the pictures were looked
    // up; the others are decoded again, side by side when there are several.
    std::vector<const eng::Texture*> decode;
    for (const eng::Texture* picture : missing) {
        PictureTake take;
        take.ok = eng::assets().takeWaitingPixels(*picture, take.image);
        if (take.ok) storePicture(picture->path.string(), std::move(take));
        else decode.push_back(picture);
    }
    std::vector<std::future<PictureTake>> decoding;
    decoding.reserve(decode.size());
    const auto policy = decode.size() > 1 ? std::launch::async : std::launch::deferred;
    for (const eng::Texture* picture : decode) {
        decoding.push_back(std::async(policy, [picture] { return takePicture(*picture); }));
    }
    for (std::size_t i = 0; i < decode.size(); ++i) storePicture(decode[i]->path.string(), decoding[i].get());
}

SdlRenderer::PictureTake SdlRenderer::takePicture(const eng::Texture& picture) {
    PictureTake take;
    take.ok = eng::assets().takePixels(picture, take.image, take.error);
    return take;
}

SDL_Texture* SdlRenderer::storePicture(const std::string& path, PictureTake take) {
    TexturePtr texture;
    if (take.ok) {
        const eng::Image& image = take.image;
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
        // Made in the renderer's own format, so that drawing converts nothing.
        if (surface) texture.reset(SDL_CreateTextureFromSurface(target_, surface.get()));
        if (!texture) take.error = SDL_GetError();
    }
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    else eng::log("cannot draw picture %s: %s", path.c_str(), take.error.c_str());
    return pictures_.insert_or_assign(path, Picture{std::move(texture), false}).first->second.texture.get();
}

void SdlRenderer::dropUnused() {
    // Textures are the bulk of the memory; what a screen no longer shows is
    // decoded again if it comes back.
    std::erase_if(pictures_, [](const auto& entry) { return !entry.second.drawn; });
    for (auto& [path, picture] : pictures_) picture.drawn = false;
    std::erase_if(placeholders_, [](const auto& entry) { return !entry.second.drawn; });
    for (auto& [key, placeholder] : placeholders_) placeholder.drawn = false;
}

void SdlRenderer::drawItem(const eng::DrawItem& item) {
    if (item.alpha == 0) return;
    switch (item.kind) {
        case eng::DrawItem::Kind::Picture: drawPicture(item); break;
        case eng::DrawItem::Kind::Text: drawText(item); break;
        case eng::DrawItem::Kind::Dot: drawDot(item); break;
        case eng::DrawItem::Kind::Fill: drawFill(item); break;
    }
}

void SdlRenderer::copyTurned(SDL_Texture* texture, SDL_FPoint centre, float w, float h, float angle) {
    int flip = SDL_FLIP_NONE;
    if (w < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (h < 0) flip |= SDL_FLIP_VERTICAL;
    w = std::fabs(w);
    h = std::fabs(h);
    if (w <= 0 || h <= 0) return;
    SDL_FRect box{centre.x - w / 2, centre.y - h / 2, w, h};
    // SDL turns clockwise on screen; the engine counter-clockwise.
    SDL_RenderCopyExF(target_, texture, nullptr, &box, -angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

SDL_Texture* SdlRenderer::pictureTexture(const eng::Texture& picture) {
    const std::string path = picture.path.string();
    auto it = pictures_.find(path);
    SDL_Texture* texture = it != pictures_.end() ? it->second.texture.get() : storePicture(path, takePicture(picture));
    pictures_.at(path).drawn = true;
    return texture;
}

void SdlRenderer::drawPicture(const eng::DrawItem& item) {
    if (!item.texture) return;
    const eng::Texture& picture = *item.texture;
    SDL_Texture* texture = picture.placeholder || picture.path.empty() ? nullptr : pictureTexture(picture);
    if (!texture) {
        drawPlaceholder(item, picture.name);
        return;
    }
    SDL_SetTextureColorMod(texture, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(texture, item.alpha);
    copyTurned(texture, map_.point(item.centre), item.size.width * map_.sx, item.size.height * map_.sy, item.angle);
}

SDL_Texture* SdlRenderer::placeholderTexture(const std::string& name, int width, int height) {
    auto it = placeholders_.find({name, width, height});
    if (it == placeholders_.end() && placeholderPixelsLeft_ <= 0) {
        // A zoom changes every box's size each frame: past the frame's budget
        // a box borrows the nearest size made of the same picture, stretched.
        const auto area = [](const auto& entry) { return long{std::get<1>(entry.first)} * std::get<2>(entry.first); };
        const long wanted = long{width} * height;
        for (auto same = placeholders_.lower_bound({name, 0, 0});
             same != placeholders_.end() && std::get<0>(same->first) == name; ++same) {
            if (it == placeholders_.end() || std::labs(area(*same) - wanted) < std::labs(area(*it) - wanted)) it = same;
        }
    }
    if (it == placeholders_.end()) {
        placeholderPixelsLeft_ -= long{width} * height;
        TexturePtr texture = textureOf(target_, eng::placeholderImage(name, width, height, map_.sy));
        it = placeholders_.emplace(std::tuple{name, width, height}, Placeholder{std::move(texture), false}).first;
    }
    it->second.drawn = true;
    return it->second.texture.get();
}

void SdlRenderer::drawPlaceholder(const eng::DrawItem& item, const std::string& name) {
    const float w = item.size.width * map_.sx, h = item.size.height * map_.sy;
    const auto side = [](float v) {
        return static_cast<int>(std::lround(std::min(std::fabs(v), static_cast<float>(eng::kLargestPlaceholderSide))));
    };
    if (side(w) < 1 || side(h) < 1) return;
    SDL_Texture* texture = placeholderTexture(name, side(w), side(h));
    if (!texture) return;
    SDL_SetTextureColorMod(texture, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(texture, item.alpha);
    copyTurned(texture, map_.point(item.centre), w, h, item.angle);
}

SDL_Texture* SdlRenderer::glyphPageTexture(int page) {
    const eng::GlyphPage pixels = glyphs_.page(page);
    if (!pixels.coverage) return nullptr;
    if (glyphPages_.size() <= static_cast<std::size_t>(page)) glyphPages_.resize(static_cast<std::size_t>(page) + 1);
    GlyphPageTexture& held = glyphPages_[static_cast<std::size_t>(page)];
    if (held.texture && held.revision == pixels.revision) return held.texture.get();
    if (!held.texture) {
        held.texture.reset(SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels.width,
                                             pixels.height));
        if (!held.texture) return nullptr;
        SDL_SetTextureBlendMode(held.texture.get(), SDL_BLENDMODE_BLEND);
    }
    whiteWithCoverage(pixels, pagePixels_);
    SDL_UpdateTexture(held.texture.get(), nullptr, pagePixels_.data(), pixels.width * 4);
    held.revision = pixels.revision;
    return held.texture.get();
}

void SdlRenderer::drawText(const eng::DrawItem& item) {
    if (!item.label || item.label->fontSize() <= 0) return;
    const eng::Label& label = *item.label;
    const float scaleX = item.size.width * map_.sx, scaleY = item.size.height * map_.sy;
    // Rasterised at the size the text is shown at, so scaled text stays sharp.
    const int pixels = eng::glyphPixelsFor(label.fontSize(), std::max(std::fabs(scaleX), std::fabs(scaleY)));
    glyphs_.layout(eng::assets().font(label.fontName()), pixels, *label.text(), layout_);
    const SDL_FPoint centre = map_.point(item.centre);
    eng::placeText(layout_, label.fontSize(), {centre.x, centre.y}, scaleX, scaleY, item.angle, placed_);
    const eng::Color3 c = label.color();
    const SDL_Color colour{c.r, c.g, c.b, item.alpha};
    // One geometry call per page the text's glyphs are on, in the order the pages come.
    for (std::size_t first = 0; first < placed_.size();) {
        const int page = placed_[first].page;
        vertices_.clear();
        indices_.clear();
        std::size_t next = first;
        for (; next < placed_.size() && placed_[next].page == page; ++next) {
            const eng::PlacedGlyph& g = placed_[next];
            const int base = static_cast<int>(vertices_.size());
            const SDL_FPoint uv[4] = {{g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}, {g.u0, g.v1}};
            for (int k = 0; k < 4; ++k) vertices_.push_back({{g.corners[k].x, g.corners[k].y}, colour, uv[k]});
            for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
        }
        if (SDL_Texture* texture = glyphPageTexture(page))
            SDL_RenderGeometry(target_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                               static_cast<int>(indices_.size()));
        first = next;
    }
}

SDL_Texture* SdlRenderer::discTexture() {
    if (!disc_) {
        SurfacePtr surface = makeDisc();
        if (surface) disc_.reset(SDL_CreateTextureFromSurface(target_, surface.get()));
        if (disc_) SDL_SetTextureBlendMode(disc_.get(), SDL_BLENDMODE_BLEND);
    }
    return disc_.get();
}

void SdlRenderer::drawDot(const eng::DrawItem& item) {
    SDL_Texture* disc = discTexture();
    if (!disc) return;
    SDL_SetTextureColorMod(disc, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(disc, item.alpha);
    float d = std::fabs(item.size.width);
    copyTurned(disc, map_.point(item.centre), d * map_.sx, d * map_.sy, 0);
}

void SdlRenderer::drawFill(const eng::DrawItem& item) {
    float w = std::fabs(item.size.width * map_.sx), h = std::fabs(item.size.height * map_.sy);
    SDL_Color colour{item.color.r, item.color.g, item.color.b, item.alpha};
    fillOutline(target_, boxOutline(w, h, 0), map_.point(item.centre), item.angle, colour);
}

}  // namespace host
