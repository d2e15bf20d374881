/*
 * Flattens one engine frame into a list of texture copies, then replays that list through SDL's
 * software renderer. prepare() walks the frame's items in order and sends what can be drawn
 * through addCopy(), which stores a box, a turn and a tint. draw() works from that list alone, so
 * loading and baking stay out of it. The list holds bare texture pointers; pictures_, texts_ and
 * disc_ own the textures, which in turn depend on the renderer. A prepare() that returned "" has
 * to come before draw().
 */
#include "plain_sdl.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <SDL_image.h>

#include "engine/assets.hpp"
#include "engine/draw_sources.hpp"

namespace bench {
namespace {

// The soft white spot the game's particles are drawn with, as an ARGB surface.
host::SurfacePtr makeDisc() {
    const eng::Image dot = eng::particleDot();
    host::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, dot.width, dot.height, 32, SDL_PIXELFORMAT_ARGB8888));
    // RGBA32 names bytes in memory order, ARGB8888 a packed 32-bit value, so channels are
    // reordered here. Source rows are tightly packed, while the surface's may be padded, hence its
    // own pitch.
    if (s)
        SDL_ConvertPixels(dot.width, dot.height, SDL_PIXELFORMAT_RGBA32, dot.rgba.data(), dot.width * 4,
                          SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    return s;
}

}  // namespace

PlainSdlProgram::PlainSdlProgram(int width, int height) : height_(static_cast<float>(height)) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
}

// Textures go before their renderer, because SDL_DestroyRenderer frees those still alive and their
// handles would then free them again. surface_, the renderer's target, goes last, with the
// members.
PlainSdlProgram::~PlainSdlProgram() {
    copies_.clear();
    texts_.clear();
    pictures_.clear();
    disc_.reset();
    renderer_.reset();
}

std::string PlainSdlProgram::prepare(const eng::Frame& frame) {
    if (!renderer_) return std::string("no software renderer: ") + SDL_GetError();
    // addCopy() turns y over with height_, so a frame of another height would land shifted.
    if (frame.window.height != height_) return "the frame is not the program's size";
    // The set of pictures the engine draws this frame with, at a pixel a point.
    set_ = eng::pictureSetFor(frame, {1, 1});
    copies_.clear();
    for (const eng::DrawItem& item : frame.items) {
        // Skipped before the kind is looked at, so an invisible placeholder or fill does not
        // refuse the frame.
        if (item.alpha == 0) continue;
        std::string error;
        switch (item.kind) {
            case eng::DrawItem::Kind::Picture: error = addPicture(item); break;
            case eng::DrawItem::Kind::Text: error = addText(frame, item); break;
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
    // A negative size means mirrored: w = -20 becomes a horizontal flip of a box 20 wide.
    if (w < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (h < 0) flip |= SDL_FLIP_VERTICAL;
    w = std::fabs(w);
    h = std::fabs(h);
    if (w <= 0 || h <= 0) return;
    // Window points have their origin at the lower left, the surface at the top left.
    const float top = height_ - centreY - h / 2, left = centreX - w / 2;
    // With height_ 320, centreY 100 and h 40, top is 320 - 100 - 20 = 200.
    const SDL_FRect box{left, top, w, h};
    copies_.push_back({texture, box, -angle, static_cast<SDL_RendererFlip>(flip), mod});
}

std::string PlainSdlProgram::addPicture(const eng::DrawItem& item) {
    const eng::CataloguePicture& picture = *item.picture;
    if (picture.placeholder) return "picture \"" + picture.name + "\" is a placeholder, not a picture";
    std::string error;
    SDL_Texture* texture = pictureTexture(picture, error);
    if (!texture) return error;
    addCopy(texture, item.centre.x, item.centre.y, item.size.width, item.size.height, item.angle,
            {item.color.r, item.color.g, item.color.b, item.alpha});
    return {};
}

SDL_Texture* PlainSdlProgram::pictureTexture(const eng::CataloguePicture& picture, std::string& error) {
    // Keyed by the file for the current set_, so items sharing a picture share one texture. A
    // failed load leaves an empty handle behind, and the next request tries again.
    auto& texture = pictures_[picture.file(set_).string()];
    if (!texture) {
        // An opaque picture decodes as 24-bit RGB, which SDL's software blitter
        // copies by its slow, general path: it goes in 32 bits, as the engine
        // keeps every picture.
        host::SurfacePtr loaded(IMG_Load(picture.file(set_).string().c_str()));
        if (!loaded) {
            error = "cannot load " + picture.file(set_).string() + ": " + IMG_GetError();
            return nullptr;
        }
        // A failed conversion leaves loaded null, which the texture check below reports.
        if (loaded->format->Amask == 0) loaded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (loaded) texture.reset(SDL_CreateTextureFromSurface(renderer_.get(), loaded.get()));
        if (!texture) {
            error = "cannot make a texture of " + picture.file(set_).string() + ": " + SDL_GetError();
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return texture.get();
}

// A label's glyphs as the frame placed them, baked at their texels into
// one texture of its own, to be copied as one picture.
std::string PlainSdlProgram::addText(const eng::Frame& frame, const eng::DrawItem& item) {
    const std::size_t first = item.firstGlyph;
    const std::size_t end = std::min<std::size_t>(frame.glyphs.size(), first + item.glyphCount);
    if (!frame.glyphAtlas || first >= end) return {};
    const float ppx = frame.pixelsPerPoint.x, ppy = frame.pixelsPerPoint.y;
    // On the output (y down) the label is turned counter-clockwise about its centre: undo that.
    const eng::Vec2 centre{item.centre.x * ppx, (frame.window.height - item.centre.y) * ppy};
    const float radians = item.angle * 3.14159265f / 180, c = std::cos(radians), s = std::sin(radians);
    // Gives a point relative to the centre, in output pixels. At 90 degrees (c = 0, s = 1) a point
    // 10 above the centre, d = (0, -10), comes back as (10, 0), to its right.
    const auto unturn = [&](eng::Vec2 p) {
        const eng::Vec2 d = p - centre;
        return eng::Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
    };
    const eng::PlacedGlyph& sample = frame.glyphs[first];
    const eng::GlyphPage samplePage = frame.glyphAtlas->page(sample.page);
    // Output pixels per atlas texel, taken from the first glyph for the whole label: a quad 12
    // pixels wide showing 8 texels gives 1.5.
    const float fx = (unturn(sample.corners[1]).x - unturn(sample.corners[0]).x) /
                     ((sample.u1 - sample.u0) * static_cast<float>(samplePage.width));
    const float fy = (unturn(sample.corners[3]).y - unturn(sample.corners[0]).y) /
                     ((sample.v1 - sample.v0) * static_cast<float>(samplePage.height));
    // Mirrored text gives a negative scale. The negated test also catches NaN, as 0/0 from an
    // empty glyph would give.
    if (!(fx > 0) || !(fy > 0)) return "mirrored text is not a plain copy";
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    for (std::size_t i = first; i < end; ++i) {
        for (const eng::Vec2& corner : frame.glyphs[i].corners) {
            const eng::Vec2 p = unturn(corner);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    // The box in texels, rounded up: 100 pixels at a scale of 1.5 need 67.
    const int w = static_cast<int>(std::ceil((right - left) / fx)), h = static_cast<int>(std::ceil((bottom - top) / fy));
    host::SurfacePtr baked(SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!baked) return std::string("cannot make a surface: ") + SDL_GetError();
    SDL_memset(baked->pixels, 0, static_cast<std::size_t>(baked->pitch) * static_cast<std::size_t>(baked->h));
    const std::uint32_t rgb = (std::uint32_t{item.color.r} << 16) | (std::uint32_t{item.color.g} << 8) | item.color.b;
    for (std::size_t i = first; i < end; ++i) {
        const eng::PlacedGlyph& g = frame.glyphs[i];
        const eng::GlyphPage page = frame.glyphAtlas->page(g.page);
        if (!page.coverage) continue;
        const eng::Vec2 at = unturn(g.corners[0]);
        const int x0 = static_cast<int>(std::lround((at.x - left) / fx)), y0 = static_cast<int>(std::lround((at.y - top) / fy));
        const int texX = static_cast<int>(std::lround(g.u0 * static_cast<float>(page.width)));
        const int texY = static_cast<int>(std::lround(g.v0 * static_cast<float>(page.height)));
        const int tw = static_cast<int>(std::lround((g.u1 - g.u0) * static_cast<float>(page.width)));
        const int th = static_cast<int>(std::lround((g.v1 - g.v0) * static_cast<float>(page.height)));
        for (int y = 0; y < th; ++y) {
            for (int x = 0; x < tw; ++x) {
                const int tx = x0 + x, ty = y0 + y;
                // Rounding can push a glyph's edge a texel outside the box.
                if (tx < 0 || ty < 0 || tx >= baked->w || ty >= baked->h) continue;
                const std::uint32_t coverage = page.coverage[(texY + y) * page.width + texX + x];
                auto& texel = static_cast<std::uint32_t*>(baked->pixels)[ty * (baked->pitch / 4) + tx];
                // The colour bits are the same throughout, so the larger value is the one with
                // more coverage: where glyphs overlap, 0x40 and 0x90 leave 0x90, not their sum.
                texel = std::max(texel, (coverage << 24) | rgb);
            }
        }
    }
    host::TexturePtr texture(SDL_CreateTextureFromSurface(renderer_.get(), baked.get()));
    if (!texture) return std::string("cannot make a texture: ") + SDL_GetError();
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // The box's centre turned back onto the output, then in window points.
    const float mx = (left + right) / 2, my = (top + bottom) / 2;
    // The inverse of unturn: at 90 degrees an offset of (10, 0) goes back to 10 above the centre.
    const eng::Vec2 boxCentre{centre.x + mx * c + my * s, centre.y - mx * s + my * c};
    // The y is turned over because addCopy() expects window points and turns it back. The tint is
    // white since the colour is already baked in; only the alpha is still to apply.
    addCopy(texture.get(), boxCentre.x / ppx, frame.window.height - boxCentre.y / ppy, (right - left) / ppx,
            (bottom - top) / ppy, item.angle, {255, 255, 255, item.alpha});
    // The copy just added points at this texture, so its owner has to be kept.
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
    // A particle with a picture of its own is that picture, tinted and turned, as the engine draws it.
    if (item.picture && !item.picture->placeholder && !item.picture->path.empty()) {
        std::string error;
        SDL_Texture* texture = pictureTexture(*item.picture, error);
        if (!texture) return error;
        addCopy(texture, item.centre.x, item.centre.y, item.size.width, item.size.height, item.angle,
                {item.color.r, item.color.g, item.color.b, item.alpha});
        return {};
    }
    // A placeholder or an empty path falls back to the shared spot, where addPicture() would
    // refuse a placeholder.
    SDL_Texture* spot = disc();
    if (!spot) return std::string("cannot make the particle spot: ") + SDL_GetError();
    // Width alone sets the diameter, and its sign is dropped, so a spot is never flipped.
    const float d = std::fabs(item.size.width);
    addCopy(spot, item.centre.x, item.centre.y, d, d, 0, {item.color.r, item.color.g, item.color.b, item.alpha});
    return {};
}

const SDL_Surface* PlainSdlProgram::draw() {
    SDL_Renderer* r = renderer_.get();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Copy& c : copies_) {
        // Tint and alpha are state of the texture, which several copies may share, so they are set
        // anew before each copy.
        SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetTextureAlphaMod(c.texture, c.mod.a);
        SDL_RenderCopyExF(r, c.texture, nullptr, &c.box, c.angle, nullptr, c.flip);
    }
    // SDL may queue the copies; presenting flushes them, so the surface holds the finished picture
    // when it is returned. The next draw() overwrites it.
    SDL_RenderPresent(r);
    return surface_.get();
}

// Both surfaces need 4-byte pixels, and b must be at least as large as a, whose size drives the
// loops. Alpha counts too, as whole values are compared. 3 differing pixels in a 4 by 3 surface
// give 0.25.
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
