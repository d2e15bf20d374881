/*
 * Drives the game one frame at a time: it ticks the clock, brings in an asked scene, runs the
 * scene's timed work and hands a built frame to the renderer. Scenes, input and time are kept by
 * members that this code calls in a fixed order. Once ended, a frame only releases the scenes, and
 * input is ignored until reset.
 */
#include "engine/director.hpp"

#include <algorithm>

#include "engine/assets.hpp"
#include "engine/draw_sources.hpp"
#include "engine/services.hpp"

namespace eng {

View& View::shared() { return services().view; }

Director& Director::instance() { return services().director; }

Size Director::windowSize() const { return view_ ? view_->frameSize() : Size{}; }

void Director::setDesignSize(Size design) {
    designSize_ = design.width > 0 && design.height > 0 ? design : Size{};
    choosePictureSet();
}

float Director::windowScale() const {
    const Size window = windowSize();
    // Testing the design width alone is enough, because setDesignSize stores either two positive
    // sides or an empty size. The negated comparisons also turn NaN away.
    if (!(designSize_.width > 0) || !(window.width > 0) || !(window.height > 0)) return 1;
    // The larger ratio makes the design cover the window: a 480x320 design in a 960x720 window
    // gives max(2, 2.25) = 2.25.
    return std::max(window.width / designSize_.width, window.height / designSize_.height);
}

// Makes the same choice as buildFrame without building a frame: the scale is all that
// pictureSetFor reads from the probe. With no renderer, a point counts as one pixel.
void Director::choosePictureSet() const {
    Frame probe;
    probe.windowScale = windowScale();
    const Vec2 perPoint = renderer_ ? renderer_->pixelsPerPoint(windowSize()) : Vec2{1, 1};
    assets().decodeFor(pictureSetFor(probe, perPoint));
}

void Director::runWithScene(std::unique_ptr<Scene> scene) { scenes_.runNow(std::move(scene)); }

void Director::replaceScene(std::unique_ptr<Scene> scene) { scenes_.ask(std::move(scene)); }

void Director::replaceScene(std::unique_ptr<Scene> scene, Transition transition) {
    scenes_.ask(std::move(scene), transition);
}

void Director::applyAskedScene() {
    // A touch claimed in the old scene has nothing to go to in the new one.
    if (scenes_.applyAsked()) input_.forgetClaims();
}

void Director::end() {
    if (ended_) return;
    ended_ = true;
    scenes_.dropAsked();
    input_.stop();
    if (endListener_) endListener_();
}

void Director::runFrame(double dt) {
    if (!clock_.running()) return;
    if (ended_) {
        // The scenes go once nothing of theirs is on the stack any more.
        scenes_.releaseShown();
        return;
    }
    dt = clock_.tick(dt);
    // Comes before the pause check, so a scene can be replaced while paused, and a new scene gets
    // its timed work in the frame that brings it in.
    applyAskedScene();
    if (!paused_) {
        runTimedWork(dt);
        scenes_.advance(dt);
    }
    if (renderer_) drawNow();
}

void Director::runTimedWork(double dt) {
    Scene* scene = scenes_.running();
    if (!scene) return;
    // Nodes are never removed while a frame runs, so the list's entries stay
    // valid; a callback may add entries, so it is walked by index.
    auto& nodes = scene->timedNodes();
    const std::uint64_t frame = clock_.frames();
    // Every node's schedules run before any node's update. The size is read again on each step, so
    // entries added by a callback are reached in the same walk.
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i]->runSchedules(dt, frame);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Node* node = nodes[i];
        if (node->wantsUpdate()) node->update(dt);
        node->runActions(dt, frame);
    }
    scene->dropIdle();
}

void Director::touches(TouchPhase phase, std::span<const Touch> touches) {
    Scene* scene = scenes_.running();
    if (ended_ || !scene) return;
    if (scenes_.inTransition()) {
        input_.passOver(phase, touches);
        return;
    }
    input_.touches(*scene, phase, touches, windowSize().height);
}

void Director::backKey() {
    if (ended_) return;
    // The asked scene comes in and its transition is finished first, so the key goes to the scene
    // being entered and not to the one being left.
    applyAskedScene();
    scenes_.finishTransition();
    if (Scene* scene = scenes_.running()) input_.backKey(*scene);
}

void Director::buildFrame(Frame& frame) const {
    frame.window = windowSize();
    // drawNow passes the same frame each time, so the last frame's items and glyphs must go before
    // the scenes append theirs.
    frame.items.clear();
    frame.glyphs.clear();
    if (renderer_) frame.pixelsPerPoint = renderer_->pixelsPerPoint(frame.window);
    frame.windowScale = windowScale();
    assets().decodeFor(pictureSetFor(frame, frame.pixelsPerPoint));
    // A caller may bring its own atlas; otherwise the director's is used. Either way it is told of
    // the new frame before the scenes add to it.
    if (!frame.glyphAtlas) frame.glyphAtlas = &glyphs_;
    frame.glyphAtlas->startFrame();
    scenes_.appendTo(frame);
}

void Director::drawNow() {
    if (!renderer_) return;
    buildFrame(frameBuffer_);
    renderer_->draw(frameBuffer_);
}

void Director::reset() {
    scenes_.reset();
    input_.reset();
    clock_.reset();
    view_ = nullptr;
    View::shared().setFrameSize({});
    paused_ = false;
    ended_ = false;
    renderer_ = nullptr;
    designSize_ = {};
    assets().decodeFor(PictureSet::OneX);
    endListener_ = nullptr;
}

}  // namespace eng
