#include "engine/gles_renderer.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "atlas.hpp"
#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/nodes.hpp"
#include "pixel_sources.hpp"
#include "quad_batch.hpp"

namespace eng {
namespace {

// Large enough for a screen's pictures on few pages, small enough for every
// phone that runs GL ES 2.0.
constexpr int kPreferredPageSide = 2048;
constexpr const char* kDotKey = "dot";
constexpr const char* kWhiteKey = "white";
constexpr const char* kPictureKeyPrefix = "picture:";

// What a drawn picture is, before its pixels are known.
enum class Source { Picture, Dot, White };

struct PendingQuad {
    std::string key;
    Source source = Source::White;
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

}  // namespace

struct GlesRenderer::State {
    gles::QuadBatch batch;
    std::unique_ptr<gles::Atlas> atlas;
    int viewport[4] = {0, 0, 0, 0};
    bool viewportSet = false;
    GlesFrameCounters counters;
    std::set<std::string, std::less<>> refused;  // picture files that would not decode
    std::vector<PendingQuad> quads;
    std::vector<std::size_t> missing;  // indices into quads whose pixels are not in the atlas

    void collect(const Frame& frame);
    void addPicture(const DrawItem& item);
    void loadMissing();
    void emit();
    gles::QuadTexels texelsOf(const gles::AtlasRegion& r, Source source) const;
};

void GlesRenderer::State::addPicture(const DrawItem& item) {
    if (!item.texture) return;
    const Texture& picture = *item.texture;
    PendingQuad q;
    q.corners = turnedBox(item.centre, item.size.width, item.size.height, item.angle);
    q.alpha = item.alpha;
    q.colour = item.color;
    std::string file = picture.placeholder ? std::string() : picture.path.string();
    if (!file.empty() && !refused.count(file)) {
        q.key = kPictureKeyPrefix + file;
        q.source = Source::Picture;
    } else {
        // A stand-in box until the picture is there.
        q.key = kWhiteKey;
        q.colour = {200, 200, 200};
    }
    quads.push_back(std::move(q));
}

void GlesRenderer::State::collect(const Frame& frame) {
    quads.clear();
    for (const DrawItem& item : frame.items) {
        if (item.alpha == 0) continue;
        const std::size_t before = quads.size();
        switch (item.kind) {
            case DrawItem::Kind::Picture: addPicture(item); break;
            case DrawItem::Kind::Text: break;
            case DrawItem::Kind::Dot: {
                const float d = std::fabs(item.size.width);
                quads.push_back({kDotKey, Source::Dot, turnedBox(item.centre, d, d, 0), item.color, item.alpha});
                break;
            }
            case DrawItem::Kind::Fill:
                quads.push_back({kWhiteKey, Source::White,
                                 turnedBox(item.centre, std::fabs(item.size.width), std::fabs(item.size.height), item.angle),
                                 item.color, item.alpha});
                break;
        }
        // What lies wholly outside the window needs neither pixels nor a quad.
        if (quads.size() > before && outside(quads.back().corners, frame.window)) quads.pop_back();
    }
}

void GlesRenderer::State::loadMissing() {
    std::vector<std::string> files;
    std::vector<std::pair<std::string, Image>> images;
    std::set<std::string, std::less<>> asked;
    for (PendingQuad& q : quads) {
        if (atlas->use(q.key) || asked.count(q.key)) continue;
        asked.insert(q.key);
        switch (q.source) {
            case Source::Picture: files.push_back(q.key.substr(std::char_traits<char>::length(kPictureKeyPrefix))); break;
            case Source::Dot: images.emplace_back(q.key, gles::particleDot()); break;
            case Source::White: images.emplace_back(q.key, gles::whiteBlock()); break;
        }
    }
    if (!files.empty()) {
        std::vector<std::string> errors;
        std::vector<Image> decoded = gles::decodePictures(files, errors);
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (decoded[i].width <= 0) {
                log("cannot draw picture %s: %s", files[i].c_str(), errors[i].c_str());
                refused.insert(files[i]);
                continue;
            }
            images.emplace_back(kPictureKeyPrefix + files[i], std::move(decoded[i]));
        }
    }
    if (!images.empty()) atlas->add(images);
    for (const auto& [key, image] : images) {
        if (atlas->use(key) || !key.starts_with(kPictureKeyPrefix)) continue;
        const std::string file = key.substr(std::char_traits<char>::length(kPictureKeyPrefix));
        log("cannot draw picture %s: %dx%d is larger than this GPU's textures", file.c_str(), image.width, image.height);
        refused.insert(file);
    }
    // A picture that would not decode is a stand-in box from now on.
    bool needWhite = false;
    for (PendingQuad& q : quads) {
        if (q.source == Source::Picture && refused.count(q.key.substr(std::char_traits<char>::length(kPictureKeyPrefix)))) {
            q.key = kWhiteKey;
            q.source = Source::White;
            q.colour = {200, 200, 200};
            needWhite = true;
        }
    }
    if (needWhite && !atlas->use(kWhiteKey)) {
        std::vector<std::pair<std::string, Image>> white;
        white.emplace_back(kWhiteKey, gles::whiteBlock());
        atlas->add(white);
    }
}

gles::QuadTexels GlesRenderer::State::texelsOf(const gles::AtlasRegion& r, Source source) const {
    const auto w = static_cast<float>(atlas->textureWidth(r.page));
    const auto h = static_cast<float>(atlas->textureHeight(r.page));
    gles::QuadTexels t;
    if (source == Source::White) {
        // Every sample at the block's middle: one flat colour.
        const float u = (static_cast<float>(r.x) + static_cast<float>(r.width) / 2) / w;
        const float v = (static_cast<float>(r.y) + static_cast<float>(r.height) / 2) / h;
        return {u, v, u, v, u, v, u, v};
    }
    t.u0 = static_cast<float>(r.x) / w;
    t.u1 = static_cast<float>(r.x + r.width) / w;
    t.v0 = static_cast<float>(r.y) / h;
    t.v1 = static_cast<float>(r.y + r.height) / h;
    t.clampU0 = (static_cast<float>(r.x) + 0.5f) / w;
    t.clampU1 = (static_cast<float>(r.x + r.width) - 0.5f) / w;
    t.clampV0 = (static_cast<float>(r.y) + 0.5f) / h;
    t.clampV1 = (static_cast<float>(r.y + r.height) - 0.5f) / h;
    return t;
}

void GlesRenderer::State::emit() {
    for (const PendingQuad& q : quads) {
        const gles::AtlasRegion* r = atlas->use(q.key);
        if (!r) continue;
        batch.add(atlas->texture(r->page), q.corners, texelsOf(*r, q.source), q.colour, q.alpha, counters);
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
        largest = std::max<GLint>(largest, 64);
        s.atlas = std::make_unique<gles::Atlas>(std::min<int>(kPreferredPageSide, largest), largest);
    }
    s.collect(frame);
    s.loadMissing();
    s.atlas->upload(s.counters);
    const int vw = s.viewportSet ? s.viewport[2] : static_cast<int>(std::lround(frame.window.width));
    const int vh = s.viewportSet ? s.viewport[3] : static_cast<int>(std::lround(frame.window.height));
    s.batch.begin(s.viewportSet ? s.viewport[0] : 0, s.viewportSet ? s.viewport[1] : 0, vw, vh, frame.window);
    s.emit();
    s.atlas->dropUnused();
}

const GlesFrameCounters& GlesRenderer::lastFrame() const { return state_->counters; }

std::size_t GlesRenderer::atlasBytes() const { return state_->atlas ? state_->atlas->textureBytes() : 0; }

std::size_t GlesRenderer::pictureBytes() const { return state_->atlas ? state_->atlas->imageBytes() : 0; }

}  // namespace eng
