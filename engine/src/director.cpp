#include "engine/director.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr double kNominalFrame = 1.0 / 60.0;

// Where a whole scene is drawn during a transition: zoomed and turned about
// the window's centre, then shifted.
struct SceneTransform {
    Vec2 offset{};
    float zoom = 1;
    float angle = 0;  // degrees, counter-clockwise
};

// Maps a point of a node's own space to the scene.
struct LocalToScene {
    Vec2 origin{};
    float sx = 1;
    float sy = 1;
    Vec2 operator()(Vec2 p) const { return {origin.x + p.x * sx, origin.y + p.y * sy}; }
};

bool shown(const Node& node) { return node.visible() && node.scaleX() != 0 && node.scaleY() != 0; }

// The menus that could take a touch: those of shown subtrees, in drawing order.
void collectMenus(const Node& node, std::vector<Menu*>& out) {
    if (!shown(node)) return;
    if (auto* menu = dynamic_cast<Menu*>(const_cast<Node*>(&node))) out.push_back(menu);
    for (const auto& child : node.children()) collectMenus(*child, out);
}

// The scene's layers, topmost first.
void collectLayers(const Scene& scene, std::vector<Layer*>& out) {
    out.clear();
    const auto& kids = scene.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (auto* layer = dynamic_cast<Layer*>(it->get())) out.push_back(layer);
    }
}

float mix(float a, float b, float t) { return a + (b - a) * t; }

std::uint8_t alphaOf(float a) { return static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f); }

class FrameBuilder {
public:
    FrameBuilder(Frame& frame, SceneTransform t) : frame_(frame), transform_(t) {
        centre_ = {frame.window.width / 2, frame.window.height / 2};
        const float rad = t.angle * std::numbers::pi_v<float> / 180.0f;
        cos_ = std::cos(rad);
        sin_ = std::sin(rad);
    }

    void add(const Node& node, const LocalToScene& parent) {
        if (!shown(node)) return;  // a node scaled to nothing draws nothing, nor do its children
        const Size cs = node.contentSize();
        const Vec2 half{cs.width / 2 * node.scaleX(), cs.height / 2 * node.scaleY()};
        const LocalToScene mine{parent(node.position() - half), parent.sx * node.scaleX(), parent.sy * node.scaleY()};
        const Vec2 centre = parent(node.position());
        addOwnItems(node, centre, mine);
        for (const auto& child : node.children()) add(*child, mine);
    }

private:
    void addOwnItems(const Node& node, Vec2 centre, const LocalToScene& mine) {
        if (node.opacity() == 0) return;
        const Size cs = node.contentSize();
        if (auto* sprite = dynamic_cast<const Sprite*>(&node)) {
            push(DrawItem::Kind::Picture, &sprite->texture(), nullptr, centre,
                 {cs.width * mine.sx, cs.height * mine.sy}, node.opacity(), node.color());
        } else if (auto* button = dynamic_cast<const Button*>(&node)) {
            push(DrawItem::Kind::Picture, &button->shownTexture(), nullptr, centre,
                 {cs.width * mine.sx, cs.height * mine.sy}, node.opacity(), node.color());
        } else if (auto* label = dynamic_cast<const Label*>(&node)) {
            push(DrawItem::Kind::Text, nullptr, label, centre, {mine.sx, mine.sy}, node.opacity(), node.color());
        } else if (auto* particles = dynamic_cast<const ParticleSystem*>(&node)) {
            addParticles(*particles, centre, mine);
        }
    }

    void addParticles(const ParticleSystem& system, Vec2 centre, const LocalToScene& mine) {
        const ParticleDefinition& d = system.definition();
        for (const auto& p : system.particles()) {
            const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
            const float diameter = std::max(0.0f, mix(p.startSize, p.endSize, t)) * std::fabs(mine.sy);
            const Color3 color{alphaOf(mix(d.startColor.r, d.endColor.r, t)), alphaOf(mix(d.startColor.g, d.endColor.g, t)),
                               alphaOf(mix(d.startColor.b, d.endColor.b, t))};
            const float alpha = mix(d.startColor.a, d.endColor.a, t) * static_cast<float>(system.opacity()) / 255.0f;
            const Vec2 at{centre.x + p.position.x * mine.sx, centre.y + p.position.y * mine.sy};
            push(DrawItem::Kind::Dot, nullptr, nullptr, at, {diameter, diameter}, alphaOf(alpha), color);
        }
    }

    void push(DrawItem::Kind kind, const Texture* texture, const Label* label, Vec2 centre, Size size,
              std::uint8_t alpha, Color3 color) {
        DrawItem item;
        item.kind = kind;
        item.texture = texture;
        item.label = label;
        const Vec2 d = (centre - centre_) * transform_.zoom;
        item.centre = {centre_.x + d.x * cos_ - d.y * sin_ + transform_.offset.x,
                       centre_.y + d.x * sin_ + d.y * cos_ + transform_.offset.y};
        item.size = {size.width * transform_.zoom, size.height * transform_.zoom};
        item.angle = transform_.angle;
        item.alpha = alpha;
        item.color = color;
        frame_.items.push_back(item);
    }

    Frame& frame_;
    SceneTransform transform_;
    Vec2 centre_{};
    float cos_ = 1;
    float sin_ = 0;
};

void addFill(Frame& frame, float alpha) {
    DrawItem fill;
    fill.kind = DrawItem::Kind::Fill;
    fill.centre = {frame.window.width / 2, frame.window.height / 2};
    fill.size = frame.window;
    fill.alpha = alphaOf(alpha);
    fill.color = kBlack;
    frame.items.push_back(fill);
}

}  // namespace

View& View::shared() {
    static View view;
    return view;
}

Director& Director::instance() {
    static Director director;
    return director;
}

Size Director::windowSize() const { return view_ ? view_->frameSize() : Size{}; }

Scene* Director::runningScene() const { return running_.get(); }

float Director::transitionProgress() const {
    if (!outgoing_) return 1;
    return transition_.seconds > 0 ? std::clamp(static_cast<float>(transitionElapsed_ / transition_.seconds), 0.0f, 1.0f) : 1;
}

void Director::becomeRunning(std::unique_ptr<Scene> scene) {
    running_ = std::move(scene);
    if (sceneListener_ && running_) sceneListener_(running_->name());
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    auto previous = std::move(running_);
    becomeRunning(std::move(scene));
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    pending_ = std::move(scene);
    pendingHasTransition_ = false;
}

void Director::replaceScene(std::unique_ptr<Scene> scene, Transition transition) {
    pending_ = std::move(scene);
    pendingHasTransition_ = true;
    pendingTransition_ = transition;
}

void Director::finishTransition() {
    outgoing_.reset();
    transitionElapsed_ = 0;
}

void Director::applyPendingScene() {
    if (!pending_) return;
    auto next = std::move(pending_);
    claims_.clear();
    // A change that comes while a transition runs cuts it short: the scene it
    // was bringing in becomes the outgoing one of the new change.
    finishTransition();
    if (pendingHasTransition_ && running_ && pendingTransition_.seconds > 0) {
        outgoing_ = std::move(running_);
        transition_ = pendingTransition_;
        transitionElapsed_ = 0;
        becomeRunning(std::move(next));
    } else {
        auto old = std::move(running_);
        becomeRunning(std::move(next));
    }
}

void Director::startAnimation() {
    if (!animating_) freshStart_ = true;
    animating_ = true;
}

void Director::end() {
    if (ended_) return;
    ended_ = true;
    pending_.reset();
    if (endListener_) endListener_();
}

Vec2 Director::convertToGL(Vec2 viewPoint) const { return {viewPoint.x, windowSize().height - viewPoint.y}; }

void Director::runFrame(double dt) {
    if (!animating_) return;
    if (ended_) {
        // The scenes go once nothing of theirs is on the stack any more.
        outgoing_.reset();
        running_.reset();
        return;
    }
    dt = std::max(0.0, dt);
    if (freshStart_) {
        dt = std::min(dt, lastStep_);
        freshStart_ = false;
    }
    lastStep_ = dt;
    ++frame_;
    time_ += dt;
    applyPendingScene();
    if (!paused_) {
        runTimedWork(dt);
        advanceTransition(dt);
    }
    if (renderer_) drawNow();
}

void Director::runTimedWork(double dt) {
    if (!running_) return;
    // Nodes are never removed while a frame runs, so the list's entries stay
    // valid; a callback may add entries, so it is walked by index.
    auto& nodes = running_->timedNodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i]->runSchedules(dt, frame_);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Node* node = nodes[i];
        if (node->wantsUpdate()) node->update(dt);
        node->runActions(dt, frame_);
    }
    running_->dropIdle();
}

void Director::advanceTransition(double dt) {
    if (!outgoing_) return;
    transitionElapsed_ += dt;
    if (transitionElapsed_ + 1e-9 >= transition_.seconds) finishTransition();
}

// --- input ----------------------------------------------------------------

bool Director::offerToMenus(Phase phase, const Touch& touch) {
    const Vec2 at = convertToGL(touch.view);
    auto claim = std::find_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.touchId == touch.id; });
    if (phase == Phase::Began) {
        if (claim != claims_.end()) claims_.erase(claim);  // a stale claim of a lost touch
        std::vector<Menu*>& menus = menuBuffer_;
        menus.clear();
        collectMenus(*running_, menus);
        for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
            Menu* menu = *it;
            if (!menu->enabled() || !menu->reachable()) continue;
            if (Button* button = menu->buttonAt(at)) {
                button->setSelected(true);
                claims_.push_back({touch.id, menu, button});
                return true;
            }
        }
        return false;
    }
    if (claim == claims_.end()) return false;
    const Claim c = *claim;
    const bool onButton = c.menu->enabled() && c.menu->reachable() && c.menu->buttonAt(at) == c.button;
    if (phase == Phase::Moved) {
        c.button->setSelected(onButton);
        return true;
    }
    claims_.erase(claim);
    c.button->setSelected(false);
    if (phase == Phase::Ended && onButton) c.button->click();
    return true;
}

void Director::dispatch(Phase phase, std::span<const Touch> touches) {
    if (ended_ || !running_ || outgoing_) return;  // during a transition touches reach nobody
    std::vector<Touch>& forLayers = touchBuffer_;
    forLayers.clear();
    for (const Touch& t : touches) {
        if (!offerToMenus(phase, t)) forLayers.push_back(t);
    }
    if (forLayers.empty() || ended_) return;
    std::vector<Layer*>& layers = layerBuffer_;
    collectLayers(*running_, layers);
    for (Layer* layer : layers) {
        if (!layer->touchEnabled()) continue;
        switch (phase) {
            case Phase::Began: layer->onTouchesBegan(forLayers); break;
            case Phase::Moved: layer->onTouchesMoved(forLayers); break;
            case Phase::Ended: layer->onTouchesEnded(forLayers); break;
            case Phase::Cancelled: layer->onTouchesCancelled(forLayers); break;
        }
    }
}

void Director::touchesBegan(std::span<const Touch> t) { dispatch(Phase::Began, t); }
void Director::touchesMoved(std::span<const Touch> t) { dispatch(Phase::Moved, t); }
void Director::touchesEnded(std::span<const Touch> t) { dispatch(Phase::Ended, t); }
void Director::touchesCancelled(std::span<const Touch> t) { dispatch(Phase::Cancelled, t); }

void Director::backKey() {
    if (ended_) return;
    // A back key during a transition, or right after a scene change was asked
    // for, goes to the newest scene at once.
    applyPendingScene();
    finishTransition();
    if (!running_) return;
    std::vector<Layer*>& layers = layerBuffer_;
    collectLayers(*running_, layers);
    for (Layer* layer : layers) {
        if (layer->backKeyEnabled()) {
            layer->onBackKey();
            break;
        }
    }
}

// --- drawing --------------------------------------------------------------

void Director::buildFrame(Frame& frame) const {
    frame.window = windowSize();
    frame.items.clear();
    if (!running_) return;
    const float t = transitionProgress();
    const float w = frame.window.width;
    auto draw = [&](const Scene& scene, SceneTransform transform) {
        FrameBuilder(frame, transform).add(scene, LocalToScene{});
    };
    if (!outgoing_) {
        draw(*running_, {});
        return;
    }
    switch (transition_.kind) {
        case Transition::Kind::SlideInFromRight:
            draw(*outgoing_, {});
            draw(*running_, {{(1 - t) * w, 0}, 1, 0});
            break;
        case Transition::Kind::SlideInFromLeft:
            draw(*outgoing_, {});
            draw(*running_, {{-(1 - t) * w, 0}, 1, 0});
            break;
        case Transition::Kind::RotateAndZoom:
            // The old scene spins away to nothing, then the new one spins in.
            if (t < 0.5f) {
                draw(*outgoing_, {{}, 1 - 2 * t, 720 * 2 * t});
            } else {
                draw(*running_, {{}, 2 * t - 1, -720 * (2 - 2 * t)});
            }
            break;
        case Transition::Kind::Fade:
            if (t < 0.5f) {
                draw(*outgoing_, {});
                addFill(frame, 2 * t);
            } else {
                draw(*running_, {});
                addFill(frame, 2 - 2 * t);
            }
            break;
    }
}

void Director::drawNow() {
    if (!renderer_) return;
    buildFrame(frameBuffer_);
    renderer_->draw(frameBuffer_);
}

void Director::reset() {
    pending_.reset();
    outgoing_.reset();
    running_.reset();
    claims_.clear();
    view_ = nullptr;
    View::shared().setFrameSize({});
    paused_ = false;
    animating_ = true;
    freshStart_ = false;
    lastStep_ = kNominalFrame;
    ended_ = false;
    time_ = 0;
    frame_ = 0;
    renderer_ = nullptr;
    sceneListener_ = nullptr;
    endListener_ = nullptr;
    transitionElapsed_ = 0;
}

}  // namespace eng
