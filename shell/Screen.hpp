#pragma once
// What every screen of the game shares: it is a layer of its own in a scene
// of its own, it keeps the last touch point, the window size and the two
// scale factors, and it places nodes by the design space (1024 x 768, origin
// at the lower left) stretched to the window.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "shell/layout.hpp"
#include "engine/director.hpp"
#include "engine/nodes.hpp"

namespace shell {

// The nodes a screen built for its layout rows, at the index of their row
// number (index 0 and rows not built are null). Plain references: the screen
// owns the nodes.
using RowNodes = std::vector<eng::Node*>;

// The design space every screen's layout is written in; the pictures are drawn for it at their listed size.
inline constexpr eng::Size kDesignSpace{1024, 768};

class Screen : public eng::Layer {
public:
    eng::Vec2 touchPoint() const { return touch_; }
    eng::Size windowSize() const { return window_; }
    float scaleX() const { return sx_; }
    float scaleY() const { return sy_; }

    // A design position on this window.
    eng::Vec2 design(float x, float y) const { return {window_.width * (1.0f / 1024) * x, window_.height / 768 * y}; }
    eng::Vec2 windowCentre() const { return {window_.width * 0.5f, window_.height * 0.5f}; }
    // Where a place is on this window.
    eng::Vec2 place(const Place& p) const;

protected:
    // Reads the window size, computes the scale factors and logs the four set-up lines.
    void readWindow();
    // Keeps the first touch of the set (the finger the screen follows), in scene coordinates.
    void storeTouchPoint(std::span<const eng::Touch> touches);

    // A sprite at a point, scaled by the scale factors times `scale`, added at z.
    eng::Sprite* addSprite(const std::string& picture, eng::Vec2 at, int z = 0, float scale = 1.0f);
    // A particle effect at a point, scaled uniformly by the vertical scale factor, added at z.
    eng::ParticleSystem* addParticle(const char* file, int z, eng::Vec2 at);
    // Builds the node a layout row says, keeps it in `nodes` under its row
    // number (grown as needed) and returns it.
    eng::Node* buildRow(const LayoutRow& row, RowNodes& nodes);
    // Builds each row in order.
    void buildRows(std::span<const LayoutRow> rows, RowNodes& nodes);

    // A touched menu button: the click, the press squash, and `action` once
    // after `delay`, so that the squash is seen before the action runs.
    void pressMenuButton(eng::Node& button, const std::string& key, std::function<void()> action, double delay);

    eng::Vec2 touch_{};
    eng::Size window_{};
    float sx_ = 0;
    float sy_ = 0;
};

// Makes a screen and runs its set-up; nothing when the set-up fails.
template <class T, class... Args>
std::unique_ptr<T> createScreen(Args&&... args) {
    auto screen = std::make_unique<T>(std::forward<Args>(args)...);
    if (!screen->init()) return nullptr;
    return screen;
}

// A new scene named after the screen, holding the screen made by `create`.
template <class T>
std::unique_ptr<eng::Scene> sceneOf(const char* name, std::unique_ptr<T> screen) {
    auto scene = eng::Scene::create(name);
    if (screen) scene->addChild(std::move(screen));
    return scene;
}

}  // namespace shell
