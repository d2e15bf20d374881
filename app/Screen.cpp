/*
 * Gives a screen its window scale, last touch point and scaled sprites; readWindow must run before
 * addSprite, which uses its factors.
 */
#include "app/Screen.hpp"

#include "engine/log.hpp"

namespace app {

void Screen::readWindow() {
    window_ = eng::director().windowSize();
    eng::log("Width=%f", window_.width);
    eng::log("Height=%f", window_.height);
    // A 2048x1536 window gives 2 and 2; a shape other than 4:3 stretches pictures unevenly.
    sx_ = window_.width * (1.0f / 1024);
    sy_ = window_.height / 768;
    eng::log("scaleFactorx==%f", sx_);
    eng::log("scaleFactory==%f", sy_);
}

void Screen::storeTouchPoint(std::span<const eng::Touch> touches) {
    // An empty event keeps the previous point.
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

}  // namespace app
