#include "sdl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <future>
#include <vector>

#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/nodes.hpp"
#include "engine/picture.hpp"
#include "placeholder_style.hpp"
#include "shapes.hpp"

namespace host {
namespace {

constexpr int kDiscSize = 64;
constexpr int kPlaceholderTextPixels = 18;
constexpr float kPlaceholderCornerRadius = 12;
constexpr int kMaxTextPixels = 400;
constexpr SDL_Color kPlaceholderInk{50, 50, 60, 255};

std::uint8_t modulate(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

SDL_Color tinted(eng::Color3 base, eng::Color3 tint, std::uint8_t alpha) {
    return {modulate(base.r, tint.r), modulate(base.g, tint.g), modulate(base.b, tint.b), alpha};
}

eng::Color3 darker(eng::Color3 c) {
    auto d = [](std::uint8_t v) { return static_cast<std::uint8_t>(v * 7 / 10); };
    return {d(c.r), d(c.g), d(c.b)};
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

SdlRenderer::SdlRenderer(SDL_Renderer* target) : target_(target), text_(target) {}

void SdlRenderer::dropTextures() {
    pictures_.clear();
    disc_.reset();
    text_.dropTextures();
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

void SdlRenderer::drawPlaceholder(const eng::DrawItem& item, const std::string& name) {
    float w = std::fabs(item.size.width * map_.sx), h = std::fabs(item.size.height * map_.sy);
    if (w <= 0 || h <= 0) return;
    SDL_FPoint centre = map_.point(item.centre);
    eng::Color3 fill = placeholderColor(name);
    // Round enough to read as a stand-in, not so round that a full-window one loses its corners.
    float radius = std::min(std::min(w, h) * 0.2f, kPlaceholderCornerRadius * map_.sy);
    constexpr float kBorder = 2;
    if (w > 4 * kBorder && h > 4 * kBorder) {
        fillOutline(target_, boxOutline(w, h, radius), centre, item.angle, tinted(darker(fill), item.color, item.alpha));
        fillOutline(target_, boxOutline(w - 2 * kBorder, h - 2 * kBorder, radius - kBorder), centre, item.angle,
                    tinted(fill, item.color, item.alpha));
    } else {
        fillOutline(target_, boxOutline(w, h, radius), centre, item.angle, tinted(fill, item.color, item.alpha));
    }

    auto pixels = static_cast<int>(std::lround(kPlaceholderTextPixels * map_.sy));
    TextImage label = text_.image({}, std::max(pixels, 1), placeholderLabel(name), {255, 255, 255});
    if (!label.texture) return;
    float fit = std::min({1.0f, w * 0.9f / static_cast<float>(label.width), h * 0.6f / static_cast<float>(label.height)});
    SDL_SetTextureColorMod(label.texture, kPlaceholderInk.r, kPlaceholderInk.g, kPlaceholderInk.b);
    SDL_SetTextureAlphaMod(label.texture, item.alpha);
    copyTurned(label.texture, centre, static_cast<float>(label.width) * fit, static_cast<float>(label.height) * fit,
               item.angle);
}

void SdlRenderer::drawText(const eng::DrawItem& item) {
    if (!item.label || item.label->fontSize() <= 0) return;
    const eng::Label& label = *item.label;
    // Rasterise at the size the text is shown at, so scaled text stays sharp.
    float shownScale = std::max(std::fabs(item.size.width) * map_.sx, std::fabs(item.size.height) * map_.sy);
    if (shownScale <= 0) return;
    auto pixels = std::clamp(static_cast<int>(std::lround(label.fontSize() * shownScale)), 1, kMaxTextPixels);
    TextImage image = text_.image(eng::assets().font(label.fontName()), pixels, *label.text(), label.color());
    if (!image.texture) return;
    float perPixel = label.fontSize() / static_cast<float>(pixels);
    float w = static_cast<float>(image.width) * perPixel * item.size.width * map_.sx;
    float h = static_cast<float>(image.height) * perPixel * item.size.height * map_.sy;
    SDL_SetTextureColorMod(image.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(image.texture, item.alpha);
    copyTurned(image.texture, map_.point(item.centre), w, h, item.angle);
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
