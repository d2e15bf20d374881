#include "engine/gles_renderer.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "atlas_textures.hpp"
#include "engine/assets.hpp"
#include "engine/atlas_packer.hpp"
#include "engine/draw_sources.hpp"
#include "engine/log.hpp"
#include "engine/placeholder.hpp"
#include "engine/screen_pictures.hpp"
#include "quad_batch.hpp"
#include "quad_geometry.hpp"

namespace eng {
namespace {

// Large enough for a screen's pictures on few pages, small enough for every
// phone that runs GL ES 2.0.
constexpr int kPreferredPageSide = 2048;
// With four texels a side the middle is two texels from the edge, so linear filtering there does
// not reach a neighbouring image.
constexpr int kWhiteSide = 4;
constexpr auto kGlyphPagesPerAtlas = static_cast<std::uint32_t>(kMaxGlyphPages);

// A small white square; its middle texel tints to any flat colour.
Image whiteBlock() {
    return {kWhiteSide, kWhiteSide, std::vector<std::uint8_t>(static_cast<std::size_t>(kWhiteSide * kWhiteSide * 4), 255)};
}

struct PendingQuad {
    AtlasKey key;                               // its image in the atlas
    const CataloguePicture* picture = nullptr;  // Picture, Placeholder: the picture drawn
    // Picture, Placeholder: its box in output pixels, as a placeholder's size.
    PixelSize shown;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;       // the part of the image drawn, 0..1
    gles::QuadCorners corners;
    Color3 colour;
    std::uint8_t alpha = 255;
    bool particle = false;                      // a particle's picture: the dot when it cannot be drawn
};

// A picture the atlas may need the pixels of again, after the frame that
// drew it: the catalogue's own handle when it is one of the catalogue's, so
// that the pixels decoded at look-up are the ones taken; else a copy.
struct KeptPicture {
    const CataloguePicture* drawn = nullptr;  // the object the frames drew, to see when it changes
    std::shared_ptr<const CataloguePicture> handle;
    PictureSet set = PictureSet::OneX;  // whose file the key stands for

    void keep(const CataloguePicture& picture, PictureSet in) {
        set = in;
        if (drawn == &picture) return;
        drawn = &picture;
        handle = assets().handleOf(picture);
        if (!handle) handle = std::make_shared<const CataloguePicture>(picture);
    }
};

// Small numbers for the names atlas keys stand for.
class NameIds {
public:
    // Ids count up from 0 and are not reused: the first name gets 0, the second 1, and asking for
    // the first again gives 0. The name is appended before the id is taken, hence size() - 1.
    std::uint32_t of(const std::string& name) {
        auto found = ids_.find(name);
        if (found != ids_.end()) return found->second;
        names_.push_back(name);
        return ids_.emplace(name, static_cast<std::uint32_t>(names_.size() - 1)).first->second;
    }
    // The id must have come from of(), as it is used directly as an index.
    const std::string& name(std::uint32_t id) const { return names_[id]; }

private:
    std::map<std::string, std::uint32_t, std::less<>> ids_;
    std::vector<std::string> names_;
};

}  // namespace

struct GlesRenderer::State {
    gles::QuadBatch batch;
    std::unique_ptr<AtlasPacker> packer;
    gles::AtlasTextures textures;
    ScreenPictures screen;
    PlaceholderSizes placeholderSizes;
    int viewport[4] = {0, 0, 0, 0};
    bool viewportSet = false;
    int surface[2] = {0, 0};
    std::size_t surroundQuads = 0;  // the first quads, placed on the whole surface
    float sx = 1, sy = 1;  // output pixels per window point
    PictureSet wanted = PictureSet::OneX;  // the set this output draws
    Size window;
    GlesFrameCounters counters;
    int textureSideLimit = 0;  // a test's stand-in for a smaller GPU; 0: none
    int largestPlaceholderSide = kLargestPlaceholderSide;
    NameIds pictureFiles;                                // Picture keys' ids
    std::map<std::uint32_t, KeptPicture> pictures;       // by id: what to take a picture's pixels from
    NameIds placeholderNames;                            // Placeholder keys' ids
    // Ids stay here for the renderer's life, so a refused picture is not decoded again on each
    // frame.
    std::set<std::uint32_t> refused;                     // pictures that would not decode or fit
    std::set<AtlasKey> refusalsTold;                     // other images whose refusal was logged
    const GlyphAtlas* glyphAtlas = nullptr;  // the atlas of the glyph pages packed
    // Tells a living atlas from a new one that happens to sit at the same address.
    std::weak_ptr<const void> glyphAtlasLifetime;
    std::uint32_t glyphEpoch = 0;            // counts the glyph atlases drawn from, to tell their pages apart
    std::map<int, std::uint64_t> glyphRevisions;  // of each glyph page packed
    std::vector<PendingQuad> quads;
    // Captures `this`, so a State must stay at one address; GlesRenderer holds it through a
    // unique_ptr.
    const PixelSource source = [this](const std::vector<AtlasKey>& keys) { return pixelsOf(keys); };

    void collect(const Frame& frame);
    void addSurround(const Frame& frame);
    bool surroundShown() const;
    void addPicture(const DrawItem& item);
    void addPlaceholder(PendingQuad q, const CataloguePicture& picture, PixelSize wanted);
    void addGlyphs(const Frame& frame, const DrawItem& item);
    void addShape(const DrawItem& item, AtlasSource source);
    void addParticle(const DrawItem& item);
    AtlasKey glyphKey(int page) const {
        return {AtlasSource::GlyphPage, glyphEpoch * kGlyphPagesPerAtlas + static_cast<std::uint32_t>(page)};
    }
    void useGlyphAtlas(const GlyphAtlas* atlas);
    void loadMissing();
    void refreshGlyphPages();
    Image generated(const AtlasKey& key);
    std::vector<Image> pixelsOf(const std::vector<AtlasKey>& keys);
    void tellRefused(const std::vector<AtlasKey>& keys, const std::map<AtlasKey, PixelSize>& sizes);
    bool placeholdersForRefused();
    PendingQuad placedQuad(const DrawItem& item) const;
    void emit(std::size_t from, std::size_t to);
    gles::QuadTexels texelsOf(const AtlasRegion& r, const PendingQuad& q) const;
};

// Takes the quad by value and fills in its key. The size chosen for the name is part of that key,
// so one picture's placeholders of different sizes are separate images. A wanted side below one
// pixel draws nothing.
void GlesRenderer::State::addPlaceholder(PendingQuad q, const CataloguePicture& picture, PixelSize wanted) {
    if (wanted.width < 1 || wanted.height < 1) return;
    const PixelSize size = placeholderSizes.choose(picture.name, wanted);
    q.key = {AtlasSource::Placeholder, placeholderNames.of(picture.name), size.width, size.height};
    q.picture = &picture;
    quads.push_back(q);
}

bool GlesRenderer::State::surroundShown() const {
    if (!viewportSet || surface[0] <= 0 || surface[1] <= 0) return false;
    return viewport[0] > 0 || viewport[1] > 0 || viewport[2] < surface[0] || viewport[3] < surface[1];
}

void GlesRenderer::State::addSurround(const Frame& frame) {
    surroundQuads = 0;
    if (!surroundShown()) return;
    const Size whole{static_cast<float>(surface[0]), static_cast<float>(surface[1])};
    const std::optional<Surround> around = surroundItem(frame, whole);
    if (!around) return;
    // Made after the frame's own quads, so that a placeholder takes the size
    // its window's item chose; it is drawn first.
    const std::size_t frameQuads = quads.size();
    addPicture(*around->source);
    if (quads.size() != frameQuads + 1) {
        quads.resize(frameQuads);
        return;
    }
    PendingQuad q = quads.back();
    quads.pop_back();
    q.corners = gles::pixelBox(around->item.centre, around->item.size.width, around->item.size.height, whole, 1, 1);
    q.colour = around->item.color;
    q.alpha = around->item.alpha;
    quads.insert(quads.begin(), q);
    surroundQuads = 1;
}

// A picture's or a particle's quad where the item places it, in its colour.
PendingQuad GlesRenderer::State::placedQuad(const DrawItem& item) const {
    PendingQuad q;
    q.corners = item.angle == 0 ? gles::pixelBox(item.centre, item.size.width, item.size.height, window, sx, sy)
                                : gles::turnedBox(item.centre, item.size.width, item.size.height, item.angle);
    q.alpha = item.alpha;
    q.colour = item.color;
    return q;
}

void GlesRenderer::State::addPicture(const DrawItem& item) {
    if (!item.picture) return;
    const CataloguePicture& picture = *item.picture;
    PendingQuad q = placedQuad(item);
    q.shown = placeholderPixels(item.size.width * sx, item.size.height * sy, largestPlaceholderSide);
    if (picture.placeholder || picture.path.empty()) return addPlaceholder(q, picture, q.shown);
    std::uint32_t id = pictureFiles.of(picture.path.native());
    if (refused.count(id)) return addPlaceholder(q, picture, q.shown);
    const std::optional<PictureSet> admitted = screen.admittedIn(picture);
    if (!admitted) {
        const PixelSize standIn = standInPixels(picture, item.size.width * sx, item.size.height * sy, sx, sy,
                                                largestPlaceholderSide);
        return addPlaceholder(q, picture, standIn);
    }
    // The key is the file drawn; a 2x file this GPU refused leaves the 1x one.
    PictureSet set = picture.setDrawn(*admitted);
    if (set == PictureSet::TwoX) {
        const std::uint32_t twoX = pictureFiles.of(picture.file(set).native());
        if (refused.count(twoX)) set = PictureSet::OneX;
        else id = twoX;
    }
    pictures[id].keep(picture, set);
    q.key = {AtlasSource::Picture, id};
    q.picture = &picture;
    quads.push_back(q);
}

void GlesRenderer::State::addGlyphs(const Frame& frame, const DrawItem& item) {
    // Cuts the run off at the glyphs the frame has: with 100 glyphs, a first of 90 and a count of
    // 20 stop at 100. A first glyph past the end draws nothing.
    const std::size_t end = std::min<std::size_t>(frame.glyphs.size(), std::size_t{item.firstGlyph} + item.glyphCount);
    // The glyphs are placed on the output (pixels, y down) at the frame's scale; taken back to window points.
    const float fx = frame.pixelsPerPoint.x, fy = frame.pixelsPerPoint.y;
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // scales before the divisions below.
    if (!(fx > 0) || !(fy > 0)) return;
    for (std::size_t i = item.firstGlyph; i < end; ++i) {
        const PlacedGlyph& g = frame.glyphs[i];
        PendingQuad q;
        q.key = glyphKey(g.page);
        q.u0 = g.u0;
        q.v0 = g.v0;
        q.u1 = g.u1;
        q.v1 = g.v1;
        // Flips y as well as scaling it: at fy = 2 in a window 400 points high, a corner at pixel
        // row 100 lands at 400 - 50 = 350.
        for (std::size_t c = 0; c < 4; ++c)
            q.corners.points[c] = {g.corners[c].x / fx, window.height - g.corners[c].y / fy};
        q.colour = item.color;
        q.alpha = item.alpha;
        quads.push_back(q);
    }
}

void GlesRenderer::State::addShape(const DrawItem& item, AtlasSource source) {
    PendingQuad q;
    // With the source alone in the key, every dot shares one image, and every fill another; colour
    // and size belong to the quad.
    q.key = {source};
    if (source == AtlasSource::Dot) {
        // A dot is round, so its width serves for both sides and its angle is ignored.
        const float d = std::fabs(item.size.width);
        q.corners = gles::pixelBox(item.centre, d, d, window, sx, sy);
    } else {
        q.corners = gles::turnedBox(item.centre, std::fabs(item.size.width), std::fabs(item.size.height), item.angle);
    }
    q.colour = item.color;
    q.alpha = item.alpha;
    quads.push_back(q);
}

void GlesRenderer::State::addParticle(const DrawItem& item) {
    const CataloguePicture* picture = item.picture;
    if (!picture || picture->placeholder || picture->path.empty() || !screen.admitted(*picture)) {
        return addShape(item, AtlasSource::Dot);
    }
    const std::uint32_t id = pictureFiles.of(picture->path.native());
    if (refused.count(id)) return addShape(item, AtlasSource::Dot);
    PendingQuad q = placedQuad(item);
    q.particle = true;
    pictures[id].keep(*picture, PictureSet::OneX);  // a particle is small: its 1x picture
    q.key = {AtlasSource::Picture, id};
    q.picture = picture;
    quads.push_back(q);
}

void GlesRenderer::State::useGlyphAtlas(const GlyphAtlas* atlas) {
    // The same pointer is not enough: if the old atlas has expired, another one now lives at that
    // address. Staying without an atlas also changes nothing.
    if (atlas == glyphAtlas && (!atlas || !glyphAtlasLifetime.expired())) return;
    // Another atlas's page 0 is another picture: its pages get keys of their own.
    glyphAtlas = atlas;
    glyphAtlasLifetime = atlas ? atlas->lifetime() : std::weak_ptr<const void>{};
    ++glyphEpoch;
    // The revisions belong to the old atlas's pages; kept, they would be compared with those of
    // unrelated pages.
    glyphRevisions.clear();
}

void GlesRenderer::State::collect(const Frame& frame) {
    quads.clear();
    placeholderSizes.startFrame();
    screen.startFrame(frame, wanted);
    useGlyphAtlas(frame.glyphAtlas);
    for (const DrawItem& item : frame.items) {
        if (item.alpha == 0) continue;
        const std::size_t before = quads.size();
        switch (item.kind) {
            case DrawItem::Kind::Picture: addPicture(item); break;
            case DrawItem::Kind::Text: addGlyphs(frame, item); break;
            case DrawItem::Kind::Dot: addParticle(item); break;
            case DrawItem::Kind::Fill: addShape(item, AtlasSource::White); break;
        }
        // What lies wholly outside the window needs neither pixels nor a quad.
        if (quads.size() == before + 1 && gles::outside(quads.back().corners, frame.window)) quads.pop_back();
    }
    addSurround(frame);
}

// Handles pages that are already packed; a page seen for the first time goes through generated(),
// which notes its first revision.
void GlesRenderer::State::refreshGlyphPages() {
    if (!glyphAtlas) return;
    // A page that gained glyphs since it was packed is sent again where it is.
    for (auto& [page, revision] : glyphRevisions) {
        const GlyphPage pixels = glyphAtlas->page(page);
        if (!pixels.coverage || revision == pixels.revision) continue;
        // The revision moves on only when the new pixels were taken, so a replacement that failed
        // is tried again on the next call.
        if (packer->replace(glyphKey(page), glyphPageImage(pixels))) revision = pixels.revision;
    }
}

Image GlesRenderer::State::generated(const AtlasKey& key) {
    switch (key.source) {
        case AtlasSource::Placeholder:
            return placeholderImage(placeholderNames.name(key.id), key.width, key.height, sy);
        case AtlasSource::GlyphPage: {
            const auto page = static_cast<int>(key.id % kGlyphPagesPerAtlas);
            // A key from an earlier epoch names a page of an atlas no longer in use. It gets an
            // empty image, not the same-numbered page of the current atlas.
            if (!glyphAtlas || key.id / kGlyphPagesPerAtlas != glyphEpoch) return {};
            const GlyphPage pixels = glyphAtlas->page(page);
            // Notes which revision these pixels are, so that refreshGlyphPages() sends the page
            // again only after it changes.
            if (pixels.coverage) glyphRevisions[page] = pixels.revision;
            return glyphPageImage(pixels);
        }
        case AtlasSource::Dot: return particleDot();
        case AtlasSource::White: return whiteBlock();
        case AtlasSource::Picture: break;
    }
    return {};
}

std::vector<Image> GlesRenderer::State::pixelsOf(const std::vector<AtlasKey>& keys) {
    std::vector<Image> images(keys.size());
    std::vector<std::size_t> pictureAt;
    std::vector<PictureToTake> toTake;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].source != AtlasSource::Picture) {
            images[i] = generated(keys[i]);
            continue;
        }
        auto found = pictures.find(keys[i].id);
        if (found == pictures.end()) continue;
        pictureAt.push_back(i);
        toTake.push_back({found->second.handle.get(), found->second.set});
    }
    std::vector<std::string> errors;
    std::vector<Image> taken = takePictures(toTake, errors);
    for (std::size_t j = 0; j < pictureAt.size(); ++j) {
        if (taken[j].width <= 0) {
            log("cannot draw picture %s: %s", toTake[j].picture->file(toTake[j].set).c_str(), errors[j].c_str());
            refused.insert(keys[pictureAt[j]].id);
        }
        images[pictureAt[j]] = std::move(taken[j]);
    }
    return images;
}

void GlesRenderer::State::tellRefused(const std::vector<AtlasKey>& keys, const std::map<AtlasKey, PixelSize>& sizes) {
    for (const AtlasKey& key : keys) {
        const auto [w, h] = sizes.at(key);
        if (key.source == AtlasSource::Picture) {
            const KeptPicture& kept = pictures.at(key.id);
            log("cannot draw picture %s: %dx%d is larger than this GPU's textures", kept.handle->file(kept.set).c_str(),
                w, h);
            refused.insert(key.id);
            continue;
        }
        // Glyph pages, the dot and the white block are within any GPU's
        // textures; one that is not cannot be drawn, and is said once.
        if (!refusalsTold.insert(key).second) continue;
        if (key.source == AtlasSource::GlyphPage)
            log("cannot draw glyph page %u: %dx%d is larger than this GPU's textures", key.id % kGlyphPagesPerAtlas, w, h);
        else if (key.source == AtlasSource::Placeholder)
            log("cannot draw the placeholder of %s: %dx%d is larger than this GPU's textures",
                placeholderNames.name(key.id).c_str(), w, h);
        else
            log("cannot draw the %s: %dx%d is larger than this GPU's textures",
                key.source == AtlasSource::Dot ? "particle dot" : "white block", w, h);
    }
}

// Gets the images that this frame's quads need and the atlas lacks. It runs again when a refusal
// has turned quads into placeholders, whose own images may be missing too.
void GlesRenderer::State::loadMissing() {
    refreshGlyphPages();
    std::vector<AtlasKey> missing;
    std::set<AtlasKey> asked;
    for (const PendingQuad& q : quads) {
        // The set keeps an image wanted by many quads from being asked for more than once: fifty
        // missing dots make one request.
        if (packer->use(q.key) || !asked.insert(q.key).second) continue;
        missing.push_back(q.key);
    }
    if (missing.empty()) return;
    std::vector<Image> pixels = pixelsOf(missing);
    std::vector<std::pair<AtlasKey, Image>> images;
    std::map<AtlasKey, PixelSize> sizes;
    for (std::size_t i = 0; i < missing.size(); ++i) {
        // An image without pixels is not packed. Its quads become placeholders below if it was a
        // refused picture; otherwise emit() passes over them.
        if (pixels[i].width <= 0) continue;
        // Noted before the image is moved away, for the messages of tellRefused().
        sizes[missing[i]] = {pixels[i].width, pixels[i].height};
        images.emplace_back(missing[i], std::move(pixels[i]));
    }
    tellRefused(packer->add(std::move(images), source), sizes);
    // A picture refused just now is its placeholder from this frame on.
    if (placeholdersForRefused()) loadMissing();
}

bool GlesRenderer::State::placeholdersForRefused() {
    bool changed = false;
    for (PendingQuad& q : quads) {
        if (q.key.source != AtlasSource::Picture || !refused.count(q.key.id)) continue;
        changed = true;
        if (q.particle) {
            q.key = {AtlasSource::Dot};
            continue;
        }
        const PixelSize size = placeholderSizes.choose(q.picture->name, q.shown);
        q.key = {AtlasSource::Placeholder, placeholderNames.of(q.picture->name), size.width, size.height};
    }
    return changed;
}

// Turns the part of an image that a quad shows into texture coordinates of its page. A region at x
// = 100, 50 wide, on a page 2048 wide runs from 100/2048 to 150/2048, with samples held between
// 100.5/2048 and 149.5/2048.
gles::QuadTexels GlesRenderer::State::texelsOf(const AtlasRegion& r, const PendingQuad& q) const {
    const auto w = static_cast<float>(packer->pageWidth(r.page));
    const auto h = static_cast<float>(packer->textureRows(r.page));
    if (q.key.source == AtlasSource::White) {
        // Every sample at the block's middle: one flat colour.
        const float u = (static_cast<float>(r.x) + static_cast<float>(r.width) / 2) / w;
        const float v = (static_cast<float>(r.y) + static_cast<float>(r.height) / 2) / h;
        return {u, v, u, v, u, v, u, v};
    }
    const float x0 = static_cast<float>(r.x) + q.u0 * static_cast<float>(r.width);
    const float x1 = static_cast<float>(r.x) + q.u1 * static_cast<float>(r.width);
    const float y0 = static_cast<float>(r.y) + q.v0 * static_cast<float>(r.height);
    const float y1 = static_cast<float>(r.y) + q.v1 * static_cast<float>(r.height);
    gles::QuadTexels t{x0 / w, y0 / h, x1 / w, y1 / h, 0, 0, 0, 0};
    // Samples stay half a texel inside the part drawn, as if it were a texture of its own.
    t.clampU0 = (std::min(x0, x1) + 0.5f) / w;
    // min and max keep the limits in order when u0 is greater than u1.
    t.clampU1 = (std::max(x0, x1) - 0.5f) / w;
    t.clampV0 = (std::min(y0, y1) + 0.5f) / h;
    t.clampV1 = (std::max(y0, y1) - 0.5f) / h;
    return t;
}

// Adds the quads [from, to) to the batch, each drawn from its image in the atlas.
void GlesRenderer::State::emit(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < quads.size(); ++i) {
        const PendingQuad& q = quads[i];
        if (const AtlasRegion* r = packer->use(q.key))
            batch.add(textures.texture(r->page), q.corners, texelsOf(*r, q), q.colour, q.alpha);
    }
}

GlesRenderer::GlesRenderer() : state_(std::make_unique<State>()) {}

GlesRenderer::~GlesRenderer() {
    // If the current context is not the one that made the objects, their names may mean something
    // else there, so nothing is deleted.
    if (!state_->batch.contextKnowsUs()) return;
    state_->batch.destroy();
    state_->textures.destroy();
}

void GlesRenderer::setViewport(int x, int y, int width, int height) {
    state_->viewport[0] = x;
    state_->viewport[1] = y;
    state_->viewport[2] = std::max(width, 0);
    state_->viewport[3] = std::max(height, 0);
    state_->viewportSet = true;
}

void GlesRenderer::setSurface(int width, int height) {
    state_->surface[0] = std::max(width, 0);
    state_->surface[1] = std::max(height, 0);
}

void GlesRenderer::limitTextureSide(int texels) { state_->textureSideLimit = std::max(texels, 0); }

// The scale a caller can lay text out at: a viewport 1080 pixels wide over a window of 360 points
// gives 3. Without a viewport or with an empty window it is 1.
Vec2 GlesRenderer::pixelsPerPoint(Size window) const {
    if (!state_->viewportSet || !(window.width > 0) || !(window.height > 0)) return {1, 1};
    return {static_cast<float>(state_->viewport[2]) / window.width,
            static_cast<float>(state_->viewport[3]) / window.height};
}

// Returns true when the current context still holds the renderer's objects. Otherwise their names
// are dropped and the next draw() makes them anew; the packer keeps its layout, so images need not
// be placed again.
bool GlesRenderer::surfaceCreated() {
    if (state_->batch.contextKnowsUs()) return true;
    // The old context took its objects with it; deleting them here would
    // delete whatever the new context has under the same names.
    state_->batch.forget();
    state_->textures.forget();
    return false;
}

void GlesRenderer::draw(const Frame& frame) {
    State& s = *state_;
    s.counters = {};
    if (!s.batch.ensureMade()) return;
    if (!s.packer) {
        GLint largest = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        if (s.textureSideLimit > 0) largest = std::min<GLint>(largest, s.textureSideLimit);
        largest = std::max<GLint>(largest, 64);
        s.largestPlaceholderSide = std::min<int>(kLargestPlaceholderSide, largest);
        s.packer = std::make_unique<AtlasPacker>(std::min<int>(kPreferredPageSide, largest), largest,
                                                 gles::AtlasTextures::pageRowsOfContext());
    }
    const int vx = s.viewportSet ? s.viewport[0] : 0, vy = s.viewportSet ? s.viewport[1] : 0;
    const int vw = s.viewportSet ? s.viewport[2] : static_cast<int>(std::lround(frame.window.width));
    const int vh = s.viewportSet ? s.viewport[3] : static_cast<int>(std::lround(frame.window.height));
    s.window = frame.window;
    s.sx = frame.window.width > 0 ? static_cast<float>(vw) / frame.window.width : 1;
    s.sy = frame.window.height > 0 ? static_cast<float>(vh) / frame.window.height : 1;
    s.wanted = pictureSetFor(frame, {s.sx, s.sy});
    s.collect(frame);
    s.loadMissing();
    s.textures.upload(*s.packer, s.source, s.counters);
    if (s.surroundShown()) {
        // The surround first, over the whole surface; then the frame over it, in a viewport cleared to black.
        const Size whole{static_cast<float>(s.surface[0]), static_cast<float>(s.surface[1])};
        s.batch.begin(0, 0, s.surface[0], s.surface[1], whole);
        s.emit(0, s.surroundQuads);
        s.batch.end();
        s.counters.drawCalls = s.batch.counters().drawCalls;
        s.counters.vertexUploads = s.batch.counters().bufferUploads;
        s.batch.begin(vx, vy, vw, vh, frame.window, gles::Clear::ViewportOnly);
    } else {
        s.batch.begin(vx, vy, vw, vh, frame.window);
    }
    s.emit(s.surroundQuads, s.quads.size());
    s.batch.end();
    s.counters.drawCalls += s.batch.counters().drawCalls;
    s.counters.vertexUploads += s.batch.counters().bufferUploads;
    s.packer->dropUnused(s.source);
    // Pages packed again are made again on the next draw; the old ones go now.
    s.textures.dropStale(*s.packer);
    s.placeholderSizes.endFrame([](const std::string&, PixelSize) {});
}

const GlesFrameCounters& GlesRenderer::lastFrame() const { return state_->counters; }

std::size_t GlesRenderer::atlasBytes() const { return state_->textures.bytes(); }

std::size_t GlesRenderer::packedBytes() const { return state_->packer ? state_->packer->imageBytes() : 0; }

}  // namespace eng
