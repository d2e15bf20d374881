/*
 * Paints engine frames through SDL's 2D renderer, keeping the textures it makes between frames.
 * draw clears the output, settles which pictures the frame may use, loads the missing ones in a
 * batch, paints the surround and then the items in order, and finally drops pictures that went
 * unused. Pictures that cannot be shown are replaced by generated placeholders, or by a round spot
 * for dots. The item methods share map_, the scale and offset from window points to output pixels,
 * and the texture caches, whose entries the class owns while handing out plain pointers.
 */
#include "sdl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/placeholder.hpp"
#include "shapes.hpp"

namespace host {
namespace {

// A texture of the pixels, blended; null when there are none.
TexturePtr textureOf(SDL_Renderer* target, const eng::Image& image) {
    // The surface only wraps the image's pixels and SDL only reads them here, hence the
    // const_cast. Creating the texture copies them, so the image may go once this returns. After a
    // failure SDL_GetError still tells why, and storePicture relies on that.
    if (image.rgba.empty()) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                          image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
    // Made in the renderer's own format, so that drawing converts nothing.
    TexturePtr texture(surface ? SDL_CreateTextureFromSurface(target, surface.get()) : nullptr);
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* target) : target_(target) {}

// SDL textures belong to the renderer that made them. After this call each cache fills again as
// frames ask for its entries.
void SdlRenderer::dropTextures() {
    pictures_.clear();
    disc_.reset();
    glyphPages_.clear();
    placeholders_.clear();
}

// A box with no area means none was set, and the whole output is used.
SDL_Rect SdlRenderer::windowBox() const {
    if (box_.w > 0 && box_.h > 0) return box_;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(target_, &outW, &outH);
    return {0, 0, outW, outH};
}

// A window 1024 points wide on a box of 2048 pixels gives 2. The axes are scaled separately, and a
// side of zero gives 1 instead of a division by zero.
eng::Vec2 SdlRenderer::pixelsPerPoint(eng::Size window) const {
    const SDL_Rect box = windowBox();
    return {window.width > 0 ? static_cast<float>(box.w) / window.width : 1,
            window.height > 0 ? static_cast<float>(box.h) / window.height : 1};
}

void SdlRenderer::drawSurround(const eng::Frame& frame, const SDL_Rect& box) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(target_, &outW, &outH);
    // With the box covering the whole output there is nothing around it to paint, and no clip is
    // needed.
    if (box.x <= 0 && box.y <= 0 && box.w >= outW && box.h >= outH) return;
    if (const auto around = eng::surroundItem(frame, {static_cast<float>(outW), static_cast<float>(outH)})) {
        const eng::DrawItem& source = *around->source;
        const eng::CataloguePicture& picture = *source.picture;
        // A placeholder is stretched from the size the window's own item takes.
        const eng::Vec2 ppp = pixelsPerPoint(frame.window);
        // Measured from the item in the window, not the enlarged one, so both can use the same
        // placeholder texture.
        const eng::PixelSize shown = eng::placeholderPixels(source.size.width * ppp.x, source.size.height * ppp.y,
                                                            eng::kLargestPlaceholderSide);
        SDL_Texture* texture = nullptr;
        if (!picture.placeholder && !picture.path.empty() && screen_.admitted(picture)) texture = pictureTexture(picture);
        // Also reached when an admitted picture failed to load.
        if (!texture && shown.width > 0 && shown.height > 0)
            texture = placeholderTexture(picture.name, placeholderSizes_.choose(picture.name, shown));
        if (texture) {
            // Colour and alpha stay set on a texture, and the window's own item may use this one
            // too, so each user sets both before drawing.
            SDL_SetTextureColorMod(texture, around->item.color.r, around->item.color.g, around->item.color.b);
            SDL_SetTextureAlphaMod(texture, 255);
            copyTurned(texture, {static_cast<float>(outW) / 2, static_cast<float>(outH) / 2}, around->item.size.width,
                       around->item.size.height, 0);
        }
    }
    // The window's own box starts black, as a whole output does, and nothing of the frame leaves it.
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    // Uses the black that draw left as the draw colour; changing that colour in between would tint
    // the window's background.
    SDL_RenderFillRect(target_, &box);
    SDL_RenderSetClipRect(target_, &box);
}

void SdlRenderer::draw(const eng::Frame& frame) {
    const eng::Vec2 ppp = pixelsPerPoint(frame.window);
    const SDL_Rect box = windowBox();
    // The surround is painted outside the window's box, so no clip may be in force until
    // drawSurround sets one.
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    SDL_RenderClear(target_);
    drawCommands_ = 0;
    // Has to come before preload and drawSurround, which ask screen_ which pictures are admitted.
    screen_.startFrame(frame, eng::pictureSetFor(frame, ppp));
    preload(frame);
    // Must precede drawSurround, which may already choose a placeholder size for this frame.
    placeholderSizes_.startFrame();
    drawSurround(frame, box);
    map_.windowHeight = frame.window.height;
    map_.sx = ppp.x;
    map_.sy = ppp.y;
    map_.left = static_cast<float>(box.x);
    map_.top = static_cast<float>(box.y);
    // Another atlas's pages are other pictures; an atlas that started over has fewer pages.
    if (frame.glyphAtlas != glyphAtlas_ || (glyphAtlas_ && glyphAtlasLifetime_.expired())) glyphPages_.clear();
    glyphAtlas_ = frame.glyphAtlas;
    // A new atlas can be created at the address of a destroyed one, and then the pointers compare
    // equal. The expired lifetime gives it away.
    glyphAtlasLifetime_ = glyphAtlas_ ? glyphAtlas_->lifetime() : std::weak_ptr<const void>{};
    const auto pages = static_cast<std::size_t>(glyphAtlas_ ? glyphAtlas_->pageCount() : 0);
    // Only shrinks here; glyphPageTexture grows the list when a page is first drawn.
    if (glyphPages_.size() > pages) glyphPages_.resize(pages);
    // Items are painted in list order, so a later one covers an earlier one.
    for (const auto& item : frame.items) drawItem(frame, item);
    SDL_RenderSetClipRect(target_, nullptr);
    // Runs after the items, because drawing them is what marks a picture as used.
    dropUnused();
}

// Gathers the files this frame needs and does not hold, then takes them in one call instead of one
// by one in pictureTexture. Its tests mirror those of drawItem, drawPicture and drawDot: a looser
// one would decode pictures nobody draws, and a stricter one would leave them to be loaded singly.
void SdlRenderer::preload(const eng::Frame& frame) {
    std::vector<eng::PictureToTake> missing;
    for (const auto& item : frame.items) {
        const bool drawsAPicture = item.kind == eng::DrawItem::Kind::Picture || item.kind == eng::DrawItem::Kind::Dot;
        if (!drawsAPicture || !item.picture || item.alpha == 0) continue;
        const eng::CataloguePicture& picture = *item.picture;
        if (picture.placeholder || picture.path.empty() || !screen_.admitted(picture)) continue;
        const eng::PictureSet set = drawnSet(picture);
        const std::filesystem::path& file = picture.file(set);
        // An entry with a null texture counts as held, so a file that failed is not read again
        // while it stays on screen.
        if (pictures_.count(file.string())) continue;
        const auto sameFile = [&](const eng::PictureToTake& t) { return t.picture->file(t.set) == file; };
        // Several items may show the same file, which is decoded once.
        if (std::none_of(missing.begin(), missing.end(), sameFile)) missing.push_back({&picture, set});
    }
    std::vector<std::string> errors;
    const std::vector<eng::Image> images = eng::takePictures(missing, errors);
    // images and errors are matched to missing by index, so their order must not change.
    for (std::size_t i = 0; i < missing.size(); ++i)
        storePicture(missing[i].picture->file(missing[i].set).string(), images[i], errors[i]);
}

// Keeps the result under its path even when there is no texture. That null entry remembers the
// failure, so the message is logged once, not each frame, until the picture leaves the screen and
// its entry is dropped. The returned pointer belongs to pictures_.
SDL_Texture* SdlRenderer::storePicture(const std::string& path, const eng::Image& image, std::string error) {
    TexturePtr texture;
    // An image without pixels keeps the caller's reason; one with pixels that gives no texture
    // takes SDL's.
    if (!image.rgba.empty()) {
        texture = textureOf(target_, image);
        if (!texture) error = SDL_GetError();
    }
    if (!texture) eng::log("cannot draw picture %s: %s", path.c_str(), error.c_str());
    return pictures_.insert_or_assign(path, Picture{std::move(texture), false}).first->second.texture.get();
}

void SdlRenderer::dropUnused() {
    // Textures are the bulk of the memory; what a screen no longer shows is
    // decoded again if it comes back.
    std::erase_if(pictures_, [](const auto& entry) { return !entry.second.drawn; });
    // Clears the marks so that the next frame has to earn them again.
    for (auto& [path, picture] : pictures_) picture.drawn = false;
    placeholderSizes_.endFrame([this](const std::string& name, eng::PixelSize size) {
        placeholders_.erase({name, size.width, size.height});
    });
}

void SdlRenderer::drawItem(const eng::Frame& frame, const eng::DrawItem& item) {
    if (item.alpha == 0) return;
    switch (item.kind) {
        case eng::DrawItem::Kind::Picture: drawPicture(item); break;
        case eng::DrawItem::Kind::Text: drawText(frame, item); break;
        case eng::DrawItem::Kind::Dot: drawDot(item); break;
        case eng::DrawItem::Kind::Fill: drawFill(item); break;
    }
}

// A negative width or height mirrors the picture: w = -40 draws it 40 wide, flipped left to right.
// The signs must be read before fabs removes them. A size of zero draws nothing and is not
// counted.
void SdlRenderer::copyTurned(SDL_Texture* texture, SDL_FPoint centre, float w, float h, float angle) {
    int flip = SDL_FLIP_NONE;
    if (w < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (h < 0) flip |= SDL_FLIP_VERTICAL;
    w = std::fabs(w);
    h = std::fabs(h);
    if (w <= 0 || h <= 0) return;
    // SDL wants the top left corner: a 40 x 20 box centred on (100, 50) starts at (80, 40). The
    // null pivot in the call below makes it turn about its middle.
    SDL_FRect box{centre.x - w / 2, centre.y - h / 2, w, h};
    // SDL turns clockwise on screen; the engine counter-clockwise.
    SDL_RenderCopyExF(target_, texture, nullptr, &box, -angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++drawCommands_;
}

// preload and pictureTexture both get the set from here, so they look under the same file. If they
// differed, a preloaded texture would be missed and the picture loaded a second time.
eng::PictureSet SdlRenderer::drawnSet(const eng::CataloguePicture& picture) const {
    return picture.setDrawn(screen_.admittedIn(picture).value_or(eng::PictureSet::OneX));
}

SDL_Texture* SdlRenderer::pictureTexture(const eng::CataloguePicture& picture) {
    const eng::PictureSet set = drawnSet(picture);
    const std::string path = picture.file(set).string();
    auto it = pictures_.find(path);
    // A null texture can mean a picture not yet tried or one that failed, so the test below looks
    // at the iterator and loads only the former.
    SDL_Texture* texture = it != pictures_.end() ? it->second.texture.get() : nullptr;
    if (it == pictures_.end()) {
        std::string error;
        eng::Image image;
        // A failed take may leave something in the image; emptying it makes storePicture record a
        // failure.
        if (!eng::assets().takePixels(picture, image, error, set)) image = {};
        texture = storePicture(path, image, error);
    }
    // The entry exists by now, found or just stored. Failed ones are marked as well, which keeps
    // them from being tried again next frame.
    pictures_.at(path).drawn = true;
    return texture;
}

void SdlRenderer::drawPicture(const eng::DrawItem& item) {
    if (!item.picture) return;
    const eng::CataloguePicture& picture = *item.picture;
    // The signs are kept, since copyTurned reads them as mirroring.
    const float w = item.size.width * map_.sx, h = item.size.height * map_.sy;
    const eng::PixelSize shown = eng::placeholderPixels(w, h, eng::kLargestPlaceholderSide);
    if (picture.placeholder || picture.path.empty()) return drawPlaceholder(item, picture.name, shown);
    if (!screen_.admitted(picture)) {
        return drawPlaceholder(item, picture.name,
                               eng::standInPixels(picture, w, h, map_.sx, map_.sy, eng::kLargestPlaceholderSide));
    }
    SDL_Texture* texture = pictureTexture(picture);
    if (!texture) return drawPlaceholder(item, picture.name, shown);
    SDL_SetTextureColorMod(texture, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(texture, item.alpha);
    copyTurned(texture, map_.point(item.centre), w, h, item.angle);
}

// The entry is added first and filled only when new, so a placeholder is generated once per name
// and size. If that fails, the null stays until dropUnused erases the entry.
SDL_Texture* SdlRenderer::placeholderTexture(const std::string& name, eng::PixelSize size) {
    auto [it, made] = placeholders_.try_emplace({name, size.width, size.height});
    if (made) it->second = textureOf(target_, eng::placeholderImage(name, size.width, size.height, map_.sy));
    return it->second.get();
}

void SdlRenderer::drawPlaceholder(const eng::DrawItem& item, const std::string& name, eng::PixelSize wanted) {
    if (wanted.width < 1 || wanted.height < 1) return;
    // The size chosen may differ from the one wanted. The copy below uses the item's own size, so
    // the texture is stretched to fit.
    SDL_Texture* texture = placeholderTexture(name, placeholderSizes_.choose(name, wanted));
    if (!texture) return;
    SDL_SetTextureColorMod(texture, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(texture, item.alpha);
    copyTurned(texture, map_.point(item.centre), item.size.width * map_.sx, item.size.height * map_.sy, item.angle);
}

SDL_Texture* SdlRenderer::glyphPageTexture(const eng::GlyphAtlas& atlas, int page) {
    const eng::GlyphPage pixels = atlas.page(page);
    if (!pixels.coverage) return nullptr;
    // Done before the reference below is taken, because a resize can move the elements.
    if (glyphPages_.size() <= static_cast<std::size_t>(page)) glyphPages_.resize(static_cast<std::size_t>(page) + 1);
    GlyphPageTexture& held = glyphPages_[static_cast<std::size_t>(page)];
    // The page is uploaded again only when its revision has changed since the last upload.
    if (held.texture && held.revision == pixels.revision) return held.texture.get();
    // The texture is kept when the revision changes, so a page must keep its width and height for
    // as long as it is held.
    if (!held.texture) {
        held.texture.reset(SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels.width,
                                             pixels.height));
        if (!held.texture) return nullptr;
        SDL_SetTextureBlendMode(held.texture.get(), SDL_BLENDMODE_BLEND);
    }
    const eng::Image image = eng::glyphPageImage(pixels);
    // A member used as scratch space, so that repeated uploads need not allocate it anew.
    pagePixels_.resize(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    SDL_ConvertPixels(pixels.width, pixels.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pixels.width * 4,
                      SDL_PIXELFORMAT_ARGB8888, pagePixels_.data(), pixels.width * 4);
    SDL_UpdateTexture(held.texture.get(), nullptr, pagePixels_.data(), pixels.width * 4);
    // Recorded after the upload, so that the next call finds the page up to date.
    held.revision = pixels.revision;
    return held.texture.get();
}

void SdlRenderer::drawText(const eng::Frame& frame, const eng::DrawItem& item) {
    if (!frame.glyphAtlas) return;
    // Cuts the range at the end of the frame's glyphs, so a count that runs too far is not read.
    // Widening firstGlyph first keeps the sum from wrapping.
    const std::size_t end = std::min<std::size_t>(frame.glyphs.size(), std::size_t{item.firstGlyph} + item.glyphCount);
    // The glyphs are placed on an output at the frame's scale; on another, they are moved onto this one.
    const float fx = frame.pixelsPerPoint.x, fy = frame.pixelsPerPoint.y;
    // Exact comparison is intended: at the same scale the glyphs only need shifting to the box,
    // and no division disturbs their placing.
    const bool sameScale = fx == map_.sx && fy == map_.sy;
    // Written as !(fx > 0) so that a NaN is refused along with zero and negative scales before the
    // division.
    if (!sameScale && (!(fx > 0) || !(fy > 0))) return;
    const auto onOutput = [&](eng::Vec2 p) -> SDL_FPoint {
        if (sameScale) return {map_.left + p.x, map_.top + p.y};
        // Glyph positions count pixels down from the top, window points count up from the bottom.
        // At scale 2 in a window 768 high, (300, 200) becomes the point (150, 668), which map_
        // then puts on this output.
        return map_.point({p.x / fx, map_.windowHeight - p.y / fy});
    };
    // Carried by the vertices, so the page texture needs no colour or alpha set on it.
    const SDL_Color colour{item.color.r, item.color.g, item.color.b, item.alpha};
    // One geometry call per page the text's glyphs are on, in the order the pages come.
    for (std::size_t first = item.firstGlyph; first < end;) {
        const int page = frame.glyphs[first].page;
        vertices_.clear();
        indices_.clear();
        std::size_t next = first;
        // A run ends at the first glyph on another page, so pages 0, 0, 1, 0 make three calls and
        // the glyphs keep their order.
        for (; next < end && frame.glyphs[next].page == page; ++next) {
            const eng::PlacedGlyph& g = frame.glyphs[next];
            const int base = static_cast<int>(vertices_.size());
            // Corner k takes uv[k], so a glyph's corners must go round in this order or its
            // picture is twisted.
            const SDL_FPoint uv[4] = {{g.u0, g.v0}, {g.u1, g.v0}, {g.u1, g.v1}, {g.u0, g.v1}};
            for (int k = 0; k < 4; ++k) vertices_.push_back({onOutput(g.corners[static_cast<std::size_t>(k)]), colour, uv[k]});
            // Two triangles share the diagonal from corner 0 to corner 2. The second glyph has
            // base 4 and adds 4, 5, 6, 4, 6, 7.
            for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
        }
        if (SDL_Texture* texture = glyphPageTexture(*frame.glyphAtlas, page)) {
            SDL_RenderGeometry(target_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                               static_cast<int>(indices_.size()));
            ++drawCommands_;
        }
        // Outside the test above, so a page without a texture loses only its own glyphs and the
        // loop still moves on.
        first = next;
    }
}

SDL_Texture* SdlRenderer::discTexture() {
    // Made at the first dot and then kept. If it cannot be made, disc_ stays empty and the next
    // dot tries again.
    if (!disc_) {
        const eng::Image dot = eng::particleDot();
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, dot.width, dot.height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (surface) {
            // The surface's own pitch is used because SDL may pad its rows, while the source rows
            // are packed at four bytes a pixel.
            SDL_ConvertPixels(dot.width, dot.height, SDL_PIXELFORMAT_RGBA32, dot.rgba.data(), dot.width * 4,
                              SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
            disc_.reset(SDL_CreateTextureFromSurface(target_, surface.get()));
        }
        if (disc_) SDL_SetTextureBlendMode(disc_.get(), SDL_BLENDMODE_BLEND);
    }
    return disc_.get();
}

void SdlRenderer::drawDot(const eng::DrawItem& item) {
    // A particle's picture when it can be drawn, else the round spot.
    const eng::CataloguePicture* picture = item.picture;
    if (picture && !picture->placeholder && !picture->path.empty() && screen_.admitted(*picture)) {
        // When the picture has no texture, control falls through to the round spot.
        if (SDL_Texture* texture = pictureTexture(*picture)) {
            SDL_SetTextureColorMod(texture, item.color.r, item.color.g, item.color.b);
            SDL_SetTextureAlphaMod(texture, item.alpha);
            copyTurned(texture, map_.point(item.centre), item.size.width * map_.sx, item.size.height * map_.sy,
                       item.angle);
            return;
        }
    }
    SDL_Texture* disc = discTexture();
    if (!disc) return;
    SDL_SetTextureColorMod(disc, item.color.r, item.color.g, item.color.b);
    SDL_SetTextureAlphaMod(disc, item.alpha);
    // Only the width counts, as the spot's diameter. Being round it needs neither mirroring nor an
    // angle, though unequal scales still make it an ellipse.
    float d = std::fabs(item.size.width);
    copyTurned(disc, map_.point(item.centre), d * map_.sx, d * map_.sy, 0);
}

void SdlRenderer::drawFill(const eng::DrawItem& item) {
    // A box of one colour looks the same mirrored, so the signs are dropped here instead of being
    // turned into a flip.
    float w = std::fabs(item.size.width * map_.sx), h = std::fabs(item.size.height * map_.sy);
    SDL_Color colour{item.color.r, item.color.g, item.color.b, item.alpha};
    fillOutline(target_, boxOutline(w, h, 0), map_.point(item.centre), item.angle, colour);
    ++drawCommands_;
}

}  // namespace host
