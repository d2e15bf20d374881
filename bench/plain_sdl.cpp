#include "plain_sdl.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <SDL_image.h>

#include "engine/assets.hpp"
#include "engine/nodes.hpp"

namespace bench {
namespace {

constexpr int kDiscSide = 64;

// The soft white spot the game's particles are drawn with.
host::SurfacePtr makeDisc() {
    host::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kDiscSide, kDiscSide, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return s;
    auto* pixels = static_cast<std::uint32_t*>(s->pixels);
    const float r = kDiscSide / 2.0f;
    for (int y = 0; y < kDiscSide; ++y) {
        for (int x = 0; x < kDiscSide; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            const auto alpha = static_cast<std::uint32_t>(std::lround(coverage * 255));
            pixels[y * (s->pitch / 4) + x] = (alpha << 24) | 0xFFFFFFu;
        }
    }
    return s;
}

}  // namespace

PlainSdlProgram::PlainSdlProgram(int width, int height) : height_(static_cast<float>(height)) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
}

PlainSdlProgram::~PlainSdlProgram() {
    copies_.clear();
    texts_.clear();
    pictures_.clear();
    disc_.reset();
    renderer_.reset();
}

std::string PlainSdlProgram::prepare(const eng::Frame& frame) {
    if (!renderer_) return std::string("no software renderer: ") + SDL_GetError();
    if (frame.window.height != height_) return "the frame is not the program's size";
    copies_.clear();
    for (const eng::DrawItem& item : frame.items) {
        if (item.alpha == 0) continue;
        std::string error;
        switch (item.kind) {
            case eng::DrawItem::Kind::Picture: error = addPicture(item); break;
            case eng::DrawItem::Kind::Text: error = addText(item); break;
            case eng::DrawItem::Kind::Dot: error = addDot(item); break;
            case eng::DrawItem::Kind::Fill: error = "a fill is not a picture"; break;
        }
        if (!error.empty()) return error;
    }
    return {};
}

void PlainSdlProgram::addCopy(SDL_Texture* texture, float centreX, float centreY, float w, float h, float angle,
                              SDL_Color mod) {
    int flip = SDL_FLIP_NONE;
    if (w < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (h < 0) flip |= SDL_FLIP_VERTICAL;
    w = std::fabs(w);
    h = std::fabs(h);
    if (w <= 0 || h <= 0) return;
    // Window points have their origin at the lower left, the surface at the top left.
    const float top = height_ - centreY - h / 2, left = centreX - w / 2;
    const SDL_Rect box{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                       static_cast<int>(std::lround(left + w)) - static_cast<int>(std::lround(left)),
                       static_cast<int>(std::lround(top + h)) - static_cast<int>(std::lround(top))};
    copies_.push_back({texture, box, -angle, static_cast<SDL_RendererFlip>(flip), mod});
}

std::string PlainSdlProgram::addPicture(const eng::DrawItem& item) {
    const eng::Texture& picture = *item.texture;
    if (picture.placeholder) return "picture \"" + picture.name + "\" is a placeholder, not a picture";
    auto& texture = pictures_[picture.path.string()];
    if (!texture) {
        texture.reset(IMG_LoadTexture(renderer_.get(), picture.path.string().c_str()));
        if (!texture) return "cannot load " + picture.path.string() + ": " + IMG_GetError();
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    addCopy(texture.get(), item.centre.x, item.centre.y, item.size.width, item.size.height, item.angle,
            {item.color.r, item.color.g, item.color.b, item.alpha});
    return {};
}

// The label's glyphs, laid out by the engine, baked into one texture of its own.
host::TexturePtr PlainSdlProgram::bakeText(const eng::TextLayout& layout, eng::Color3 colour) {
    const int w = static_cast<int>(layout.size.width), h = static_cast<int>(layout.size.height);
    host::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    SDL_memset(s->pixels, 0, static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(h));
    const std::uint32_t rgb = (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
    for (const eng::GlyphQuad& q : layout.quads) {
        const eng::GlyphPage page = glyphs_.page(q.page);
        for (int y = 0; y < static_cast<int>(q.y1 - q.y0); ++y) {
            for (int x = 0; x < static_cast<int>(q.x1 - q.x0); ++x) {
                const int tx = static_cast<int>(q.x0) + x, ty = static_cast<int>(q.y0) + y;
                if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
                const std::uint32_t c = page.coverage[(q.texY + y) * page.width + q.texX + x];
                auto& texel = static_cast<std::uint32_t*>(s->pixels)[ty * (s->pitch / 4) + tx];
                texel = std::max(texel, (c << 24) | rgb);
            }
        }
    }
    host::TexturePtr texture(SDL_CreateTextureFromSurface(renderer_.get(), s.get()));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

std::string PlainSdlProgram::addText(const eng::DrawItem& item) {
    const eng::Label& label = *item.label;
    // The text is rasterised at the size it is shown at and drawn a texel to a
    // pixel, as the game's renderer does.
    const float shown = std::max(std::fabs(item.size.width), std::fabs(item.size.height));
    const int pixels = eng::glyphPixelsFor(label.fontSize(), shown);
    eng::TextLayout layout;
    glyphs_.layout(eng::assets().font(label.fontName()), pixels, *label.text(), layout);
    if (layout.size.width <= 0 || layout.size.height <= 0) return {};
    host::TexturePtr texture = bakeText(layout, label.color());
    if (!texture) return std::string("cannot make a texture: ") + SDL_GetError();
    const auto factor = [&](float scale) {
        const float wanted = scale * label.fontSize();
        return std::fabs(std::fabs(wanted) - static_cast<float>(pixels)) <= 0.5f ? std::copysign(1.0f, wanted)
                                                                                 : wanted / static_cast<float>(pixels);
    };
    addCopy(texture.get(), item.centre.x, item.centre.y, layout.size.width * factor(item.size.width),
            layout.size.height * factor(item.size.height), item.angle, {255, 255, 255, item.alpha});
    texts_.push_back(std::move(texture));
    return {};
}

SDL_Texture* PlainSdlProgram::disc() {
    if (!disc_) {
        host::SurfacePtr surface = makeDisc();
        if (surface) disc_.reset(SDL_CreateTextureFromSurface(renderer_.get(), surface.get()));
        if (disc_) SDL_SetTextureBlendMode(disc_.get(), SDL_BLENDMODE_BLEND);
    }
    return disc_.get();
}

std::string PlainSdlProgram::addDot(const eng::DrawItem& item) {
    SDL_Texture* spot = disc();
    if (!spot) return std::string("cannot make the particle spot: ") + SDL_GetError();
    const float d = std::fabs(item.size.width);
    addCopy(spot, item.centre.x, item.centre.y, d, d, 0, {item.color.r, item.color.g, item.color.b, item.alpha});
    return {};
}

const SDL_Surface* PlainSdlProgram::draw() {
    SDL_Renderer* r = renderer_.get();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Copy& c : copies_) {
        SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetTextureAlphaMod(c.texture, c.mod.a);
        SDL_RenderCopyEx(r, c.texture, nullptr, &c.box, c.angle, nullptr, c.flip);
    }
    SDL_RenderPresent(r);
    return surface_.get();
}

double differingPixels(const SDL_Surface& a, const SDL_Surface& b) {
    auto row = [](const SDL_Surface& s, int y) {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch);
    };
    long differing = 0;
    for (int y = 0; y < a.h; ++y) {
        const std::uint32_t* rowA = row(a, y);
        const std::uint32_t* rowB = row(b, y);
        for (int x = 0; x < a.w; ++x) differing += rowA[x] != rowB[x];
    }
    return static_cast<double>(differing) / (static_cast<double>(a.w) * a.h);
}

}  // namespace bench
