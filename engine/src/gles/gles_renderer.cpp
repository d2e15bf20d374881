#include "engine/gles_renderer.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <map>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "atlas.hpp"
#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/nodes.hpp"
#include "engine/placeholder.hpp"
#include "engine/text.hpp"
#include "pixel_sources.hpp"
#include "quad_batch.hpp"

namespace eng {
namespace {

// Large enough for a screen's pictures on few pages, small enough for every
// phone that runs GL ES 2.0.
constexpr int kPreferredPageSide = 2048;
// Placeholder pixels made in one frame at the most, as the software renderer
// makes them: past it, a box borrows the nearest size made of the same
// picture, stretched (a zoom changes every box's size each frame).
constexpr long kPlaceholderPixelsPerFrame = 2L * 1024 * 768;
constexpr const char* kDotKey = "dot";
constexpr const char* kWhiteKey = "white";

// Where a quad's pixels come from.
enum class Source { Picture, Placeholder, Glyphs, Dot, White };

struct PendingQuad {
    Source source = Source::White;
    std::string key;                  // its image in the atlas
    const Texture* picture = nullptr; // Picture, Placeholder
    int width = 0, height = 0;        // Placeholder: its pixels
    int glyphPage = 0;                // Glyphs
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the part of the image drawn, 0..1
    gles::QuadCorners corners;
    Color3 colour;
    std::uint8_t alpha = 255;
};

gles::QuadCorners turnedBox(Vec2 centre, float width, float height, float angleDegrees) {
    const float radians = angleDegrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians), s = std::sin(radians);
    const float hw = width / 2, hh = height / 2;
    auto at = [&](float dx, float dy) { return Vec2{centre.x + dx * c - dy * s, centre.y + dx * s + dy * c}; };
    // The stored picture's top row is at +hh (y grows upwards); a negative side mirrors it.
    return {{at(-hw, hh), at(hw, hh), at(hw, -hh), at(-hw, -hh)}};
}

// An unturned box on whole output pixels: its corner and its sides cut to
// whole pixels, as the software renderer places a copy, so a picture shown
// at its size lands texel for pixel and both renderers cover the same pixels.
gles::QuadCorners pixelBox(Vec2 centre, float width, float height, Size window, float sx, float sy) {
    const float cx = centre.x * sx, cy = (window.height - centre.y) * sy;
    const float w = std::fabs(width * sx), h = std::fabs(height * sy);
    const auto left = static_cast<float>(static_cast<long>(cx - w / 2));
    const auto top = static_cast<float>(static_cast<long>(cy - h / 2));
    const auto right = left + static_cast<float>(static_cast<long>(w));
    const auto bottom = top + static_cast<float>(static_cast<long>(h));
    float x0 = left / sx, x1 = right / sx;
    float y0 = window.height - top / sy, y1 = window.height - bottom / sy;
    if (width < 0) std::swap(x0, x1);
    if (height < 0) std::swap(y0, y1);
    return {{Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}};
}

bool outside(const gles::QuadCorners& q, Size window) {
    float minX = q.points[0].x, maxX = minX, minY = q.points[0].y, maxY = minY;
    for (const Vec2& p : q.points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return maxX <= 0 || maxY <= 0 || minX >= window.width || minY >= window.height || minX == maxX || minY == maxY;
}

std::string pictureKey(const std::string& file) { return "picture:" + file; }

std::string placeholderKey(const std::string& name, int w, int h) {
    return "placeholder:" + std::to_string(w) + "x" + std::to_string(h) + ":" + name;
}

std::string glyphKey(int page) { return "glyphs:" + std::to_string(page); }

// What an atlas key holds, for messages.
std::string describe(const std::string& key) {
    if (key.starts_with("glyphs:")) return "glyph page " + key.substr(7);
    if (key.starts_with("placeholder:")) return "the placeholder " + key.substr(12);
    return "the " + key;
}

// A glyph page's coverage as white texels whose alpha is the coverage.
Image glyphImage(const GlyphPage& page) {
    Image image{page.width, page.height, std::vector<std::uint8_t>(static_cast<std::size_t>(page.width * page.height) * 4, 255)};
    for (std::size_t i = 0; i < static_cast<std::size_t>(page.width * page.height); ++i)
        image.rgba[i * 4 + 3] = page.coverage[i];
    return image;
}

}  // namespace

struct GlesRenderer::State {
    gles::QuadBatch batch;
    std::unique_ptr<gles::Atlas> atlas;
    GlyphAtlas glyphs;
    int viewport[4] = {0, 0, 0, 0};
    bool viewportSet = false;
    float sx = 1, sy = 1;  // output pixels per window point
    Size window;
    GlesFrameCounters counters;
    std::set<std::string, std::less<>> refused;  // picture files that would not decode
    std::vector<std::uint64_t> glyphRevisions;   // of each glyph page in the atlas
    // The sizes of each picture's placeholder in the atlas (or asked for this frame), and what this frame may still make.
    std::map<std::string, std::set<std::pair<int, int>>, std::less<>> placeholderSizes;
    long placeholderPixelsLeft = 0;
    int textureSideLimit = 0;  // a test's stand-in for a smaller GPU; 0: none
    int largestPlaceholderSide = kLargestPlaceholderSide;
    std::set<std::string, std::less<>> refusalsTold;  // atlas keys whose refusal was logged
    std::vector<PendingQuad> quads;
    TextLayout layout;
    std::vector<PlacedGlyph> placed;

    void collect(const Frame& frame);
    void addPicture(const DrawItem& item);
    void addPlaceholder(PendingQuad q);
    void choosePlaceholder(PendingQuad& q);
    void forgetDroppedPlaceholders();
    bool placeholdersForRefused();
    void addText(const DrawItem& item);
    void loadMissing();
    void refreshGlyphPages();
    void emit();
    gles::QuadTexels texelsOf(const gles::AtlasRegion& r, const PendingQuad& q) const;
};

void GlesRenderer::State::addPlaceholder(PendingQuad q) {
    if (q.width < 1 || q.height < 1) return;
    choosePlaceholder(q);
    quads.push_back(std::move(q));
}

void GlesRenderer::State::choosePlaceholder(PendingQuad& q) {
    q.source = Source::Placeholder;
    auto& sizes = placeholderSizes[q.picture->name];
    if (!sizes.count({q.width, q.height}) && placeholderPixelsLeft <= 0 && !sizes.empty()) {
        const long wanted = long{q.width} * q.height;
        auto nearest = sizes.begin();
        for (auto it = sizes.begin(); it != sizes.end(); ++it) {
            if (std::labs(long{it->first} * it->second - wanted) < std::labs(long{nearest->first} * nearest->second - wanted))
                nearest = it;
        }
        std::tie(q.width, q.height) = *nearest;
    } else if (sizes.insert({q.width, q.height}).second) {
        placeholderPixelsLeft -= long{q.width} * q.height;
    }
    q.key = placeholderKey(q.picture->name, q.width, q.height);
}

void GlesRenderer::State::forgetDroppedPlaceholders() {
    for (auto it = placeholderSizes.begin(); it != placeholderSizes.end();) {
        std::erase_if(it->second, [&](const auto& size) {
            return !atlas->contains(placeholderKey(it->first, size.first, size.second));
        });
        it = it->second.empty() ? placeholderSizes.erase(it) : std::next(it);
    }
}

void GlesRenderer::State::addPicture(const DrawItem& item) {
    if (!item.texture) return;
    const Texture& picture = *item.texture;
    PendingQuad q;
    q.picture = &picture;
    q.corners = item.angle == 0 ? pixelBox(item.centre, item.size.width, item.size.height, window, sx, sy)
                                : turnedBox(item.centre, item.size.width, item.size.height, item.angle);
    q.alpha = item.alpha;
    q.colour = item.color;
    // A placeholder is made at the size it is shown at, up to the largest
    // the GPU takes (a larger box is drawn stretched from it).
    const auto side = [this](float v) {
        return static_cast<int>(std::lround(std::min(std::fabs(v), static_cast<float>(largestPlaceholderSide))));
    };
    q.width = side(item.size.width * sx);
    q.height = side(item.size.height * sy);
    std::string file = picture.placeholder ? std::string() : picture.path.string();
    if (file.empty() || refused.count(file)) {
        addPlaceholder(std::move(q));
        return;
    }
    q.source = Source::Picture;
    q.key = pictureKey(file);
    quads.push_back(std::move(q));
}

void GlesRenderer::State::addText(const DrawItem& item) {
    if (!item.label || item.label->fontSize() <= 0) return;
    const Label& label = *item.label;
    const float scaleX = item.size.width * sx, scaleY = item.size.height * sy;
    const int pixels = glyphPixelsFor(label.fontSize(), std::max(std::fabs(scaleX), std::fabs(scaleY)));
    glyphs.layout(assets().font(label.fontName()), pixels, *label.text(), layout);
    // Placed on the output (pixels, y down) as every backend places text, then taken back to window points.
    const Vec2 centre{item.centre.x * sx, (window.height - item.centre.y) * sy};
    placeText(layout, label.fontSize(), centre, scaleX, scaleY, item.angle, placed);
    for (const PlacedGlyph& g : placed) {
        PendingQuad q;
        q.source = Source::Glyphs;
        q.glyphPage = g.page;
        q.key = glyphKey(g.page);
        q.u0 = g.u0;
        q.v0 = g.v0;
        q.u1 = g.u1;
        q.v1 = g.v1;
        for (std::size_t i = 0; i < 4; ++i)
            q.corners.points[i] = {g.corners[i].x / sx, window.height - g.corners[i].y / sy};
        q.colour = label.color();
        q.alpha = item.alpha;
        quads.push_back(std::move(q));
    }
}

void GlesRenderer::State::collect(const Frame& frame) {
    quads.clear();
    placeholderPixelsLeft = kPlaceholderPixelsPerFrame;
    glyphs.startFrame();
    for (const DrawItem& item : frame.items) {
        if (item.alpha == 0) continue;
        const std::size_t before = quads.size();
        switch (item.kind) {
            case DrawItem::Kind::Picture: addPicture(item); break;
            case DrawItem::Kind::Text: addText(item); break;
            case DrawItem::Kind::Dot: {
                const float d = std::fabs(item.size.width);
                PendingQuad q;
                q.source = Source::Dot;
                q.key = kDotKey;
                q.corners = pixelBox(item.centre, d, d, frame.window, sx, sy);
                q.colour = item.color;
                q.alpha = item.alpha;
                quads.push_back(std::move(q));
                break;
            }
            case DrawItem::Kind::Fill: {
                PendingQuad q;
                q.key = kWhiteKey;
                q.corners = turnedBox(item.centre, std::fabs(item.size.width), std::fabs(item.size.height), item.angle);
                q.colour = item.color;
                q.alpha = item.alpha;
                quads.push_back(std::move(q));
                break;
            }
        }
        // What lies wholly outside the window needs neither pixels nor a quad.
        if (quads.size() == before + 1 && outside(quads.back().corners, frame.window)) quads.pop_back();
    }
}

void GlesRenderer::State::refreshGlyphPages() {
    // A page that gained glyphs since it was packed is copied in again where it is.
    for (int page = 0; page < glyphs.pageCount() && static_cast<std::size_t>(page) < glyphRevisions.size(); ++page) {
        const GlyphPage pixels = glyphs.page(page);
        if (!pixels.coverage || glyphRevisions[static_cast<std::size_t>(page)] == pixels.revision) continue;
        if (atlas->replace(glyphKey(page), glyphImage(pixels)))
            glyphRevisions[static_cast<std::size_t>(page)] = pixels.revision;
    }
}

void GlesRenderer::State::loadMissing() {
    refreshGlyphPages();
    std::vector<const PendingQuad*> pictures;
    std::vector<std::pair<std::string, Image>> images;
    std::set<std::string, std::less<>> asked;
    for (const PendingQuad& q : quads) {
        if (atlas->use(q.key) || asked.count(q.key)) continue;
        asked.insert(q.key);
        switch (q.source) {
            case Source::Picture: pictures.push_back(&q); break;
            case Source::Placeholder:
                images.emplace_back(q.key, placeholderImage(q.picture->name, q.width, q.height, sy));
                break;
            case Source::Glyphs: {
                const GlyphPage page = glyphs.page(q.glyphPage);
                if (!page.coverage) break;
                images.emplace_back(q.key, glyphImage(page));
                if (glyphRevisions.size() <= static_cast<std::size_t>(q.glyphPage))
                    glyphRevisions.resize(static_cast<std::size_t>(q.glyphPage) + 1);
                glyphRevisions[static_cast<std::size_t>(q.glyphPage)] = page.revision;
                break;
            }
            case Source::Dot: images.emplace_back(q.key, gles::particleDot()); break;
            case Source::White: images.emplace_back(q.key, gles::whiteBlock()); break;
        }
    }
    std::vector<std::string> files;
    std::vector<const Texture*> textures;
    for (const PendingQuad* q : pictures) {
        files.push_back(q->picture->path.string());
        textures.push_back(q->picture);
    }
    std::vector<std::string> errors;
    std::vector<Image> decoded = gles::takePictures(textures, errors);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (decoded[i].width <= 0) {
            log("cannot draw picture %s: %s", files[i].c_str(), errors[i].c_str());
            refused.insert(files[i]);
            continue;
        }
        images.emplace_back(pictureKey(files[i]), std::move(decoded[i]));
    }
    if (!images.empty()) atlas->add(images);
    for (const auto& [key, image] : images) {
        if (atlas->use(key)) continue;
        if (!key.starts_with("picture:")) {
            // Glyph pages, the dot and the white block are within any GPU's
            // textures; one that is not cannot be drawn, and is said once.
            if (refusalsTold.insert(key).second)
                log("cannot draw %s: %dx%d is larger than this GPU's textures", describe(key).c_str(), image.width,
                    image.height);
            continue;
        }
        const std::string file = key.substr(std::char_traits<char>::length("picture:"));
        log("cannot draw picture %s: %dx%d is larger than this GPU's textures", file.c_str(), image.width, image.height);
        refused.insert(file);
    }
    // A picture refused just now is its placeholder from this frame on.
    if (placeholdersForRefused()) loadMissing();
}

bool GlesRenderer::State::placeholdersForRefused() {
    bool changed = false;
    for (PendingQuad& q : quads) {
        if (q.source != Source::Picture || !refused.count(q.picture->path.string())) continue;
        choosePlaceholder(q);
        changed = true;
    }
    return changed;
}

gles::QuadTexels GlesRenderer::State::texelsOf(const gles::AtlasRegion& r, const PendingQuad& q) const {
    const auto w = static_cast<float>(atlas->textureWidth(r.page));
    const auto h = static_cast<float>(atlas->textureHeight(r.page));
    if (q.source == Source::White) {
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
    t.clampU1 = (std::max(x0, x1) - 0.5f) / w;
    t.clampV0 = (std::min(y0, y1) + 0.5f) / h;
    t.clampV1 = (std::max(y0, y1) - 0.5f) / h;
    return t;
}

void GlesRenderer::State::emit() {
    for (const PendingQuad& q : quads) {
        const gles::AtlasRegion* r = atlas->use(q.key);
        if (!r) continue;
        batch.add(atlas->texture(r->page), q.corners, texelsOf(*r, q), q.colour, q.alpha, counters);
    }
    batch.flush(counters);
}

GlesRenderer::GlesRenderer() : state_(std::make_unique<State>()) {}

GlesRenderer::~GlesRenderer() {
    if (!state_->batch.contextKnowsUs()) return;
    state_->batch.destroy();
    if (state_->atlas) state_->atlas->deleteTextures();
}

void GlesRenderer::setViewport(int x, int y, int width, int height) {
    state_->viewport[0] = x;
    state_->viewport[1] = y;
    state_->viewport[2] = std::max(width, 0);
    state_->viewport[3] = std::max(height, 0);
    state_->viewportSet = true;
}

void GlesRenderer::limitTextureSide(int texels) { state_->textureSideLimit = std::max(texels, 0); }

bool GlesRenderer::surfaceCreated() {
    if (state_->batch.contextKnowsUs()) return true;
    // The old context took its objects with it; deleting them here would
    // delete whatever the new context has under the same names.
    state_->batch.forget();
    if (state_->atlas) state_->atlas->forgetTextures();
    return false;
}

void GlesRenderer::draw(const Frame& frame) {
    State& s = *state_;
    s.counters = {};
    if (!s.batch.ensureMade()) return;
    if (!s.atlas) {
        GLint largest = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        if (s.textureSideLimit > 0) largest = std::min<GLint>(largest, s.textureSideLimit);
        largest = std::max<GLint>(largest, 64);
        s.largestPlaceholderSide = std::min<int>(kLargestPlaceholderSide, largest);
        s.atlas = std::make_unique<gles::Atlas>(std::min<int>(kPreferredPageSide, largest), largest);
    }
    const int vx = s.viewportSet ? s.viewport[0] : 0, vy = s.viewportSet ? s.viewport[1] : 0;
    const int vw = s.viewportSet ? s.viewport[2] : static_cast<int>(std::lround(frame.window.width));
    const int vh = s.viewportSet ? s.viewport[3] : static_cast<int>(std::lround(frame.window.height));
    s.window = frame.window;
    s.sx = frame.window.width > 0 ? static_cast<float>(vw) / frame.window.width : 1;
    s.sy = frame.window.height > 0 ? static_cast<float>(vh) / frame.window.height : 1;
    s.collect(frame);
    s.loadMissing();
    s.atlas->upload(s.counters);
    s.batch.begin(vx, vy, vw, vh, frame.window);
    s.emit();
    s.atlas->dropUnused();
    s.forgetDroppedPlaceholders();
}

const GlesFrameCounters& GlesRenderer::lastFrame() const { return state_->counters; }

std::size_t GlesRenderer::atlasBytes() const { return state_->atlas ? state_->atlas->textureBytes() : 0; }

std::size_t GlesRenderer::packedBytes() const { return state_->atlas ? state_->atlas->imageBytes() : 0; }

}  // namespace eng
