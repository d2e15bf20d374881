/*
 * Supplies the steps a screen uses to set itself up and answer touches. readWindow must come
 * first: until then the window size and scale factors are 0, so design positions collapse to the
 * origin and sprites get scale 0. Layout rows then pass through buildRow, which creates, places
 * and records each node.
 */
#include "shell/Screen.hpp"

#include "engine/assets.hpp"
#include "shell/animations.hpp"
#include "shell/sound.hpp"
#include "engine/log.hpp"

namespace shell {

// A 2048 x 1536 window gives both factors the value 2, and design(512, 384) becomes (1024, 768).
void Screen::readWindow() {
    window_ = eng::director().windowSize();
    eng::log("Width=%f", window_.width);
    eng::log("Height=%f", window_.height);
    sx_ = window_.width * (1.0f / 1024);
    sy_ = window_.height / 768;
    eng::log("scaleFactorx==%f", sx_);
    eng::log("scaleFactory==%f", sy_);
}

void Screen::storeTouchPoint(std::span<const eng::Touch> touches) {
    // An empty set leaves the previous point in place.
    if (touches.empty()) return;
    touch_ = eng::director().convertToGL(touches.front().view);
}

eng::Sprite* Screen::addSprite(const std::string& picture, eng::Vec2 at, int z, float scale) {
    auto sprite = eng::Sprite::create(picture);
    sprite->setPosition(at);
    sprite->setScaleX(sx_ * scale);
    sprite->setScaleY(sy_ * scale);
    return addChild(std::move(sprite), z);
}

eng::ParticleSystem* Screen::addParticle(const char* file, int z, eng::Vec2 at) {
    auto effect = eng::ParticleSystem::create(file);
    effect->setPosition(at);
    effect->setScale(sy_);
    return addChild(std::move(effect), z);
}

eng::Vec2 Screen::place(const Place& p) const {
    switch (p.at) {
        case At::WindowCentre: return windowCentre();
        case At::Screen: return {p.x, p.y};
        case At::Design: break;
    }
    return design(p.x, p.y);
}

eng::Node* Screen::buildRow(const LayoutRow& r, RowNodes& nodes) {
    eng::Node* node = nullptr;
    if (r.look == Look::Particle) {
        node = addParticle(r.picture, r.z, place(r.place));
    } else {
        node = addSprite(r.picture, place(r.place), r.z, r.scale);
    }
    if (r.start == Start::Hidden) node->setVisible(false);
    // The target is always in design units, even when the starting place is given in window units.
    if (r.entrance) node->runAction(eng::moveTo(kEntranceSeconds, design(r.entrance->x, r.entrance->y)));
    if (r.titlePulse) titlePulse(*node);
    const auto index = static_cast<std::size_t>(r.row);
    // Row 12 on a list of 12 entries grows it to 13; skipped indexes stay null.
    if (nodes.size() <= index) nodes.resize(index + 1, nullptr);
    nodes[index] = node;
    return node;
}

void Screen::buildRows(std::span<const LayoutRow> rows, RowNodes& nodes) {
    // The screen's pictures are decoded side by side before its rows look them up one by one.
    std::vector<std::string> pictures;
    // Particle rows name an effect file, not a picture to decode.
    for (const LayoutRow& r : rows)
        if (r.look != Look::Particle) pictures.emplace_back(r.picture);
    eng::assets().decodeAhead(pictures);
    for (const LayoutRow& r : rows) buildRow(r, nodes);
    // Must stay after the loop, whose rows use the pictures decoded ahead.
    eng::assets().forgetDecodedAhead();
}

void Screen::pressMenuButton(eng::Node& button, const std::string& key, std::function<void()> action, double delay) {
    playEffect(kButtonEffect);
    pressSquash(button, sx_, sy_);
    scheduleOnce(key, std::move(action), delay);
}

}  // namespace shell
