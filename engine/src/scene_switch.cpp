/*
 * Owns the scene being shown and carries out the change to the next one. A scene given to ask()
 * waits until applyAsked() takes it up, either at once or as a transition during which both scenes
 * are kept; runNow() skips the wait. advance() moves the transition's clock and appendTo() draws
 * whatever its progress calls for. A set outgoing_ is what marks a transition as under way.
 */
#include "engine/scene_switch.hpp"

#include <algorithm>

#include "engine/frame_builder.hpp"

namespace eng {
namespace {

// The darkening of a fade, over the whole window and moved by no transform.
void addFill(Frame& frame, float alpha) {
    DrawItem fill;
    fill.kind = DrawItem::Kind::Fill;
    fill.centre = {frame.window.width / 2, frame.window.height / 2};
    fill.size = frame.window;
    fill.alpha = alphaByte(alpha);
    fill.color = kBlack;
    frame.items.push_back(fill);
}

}  // namespace

float SceneSwitch::transitionProgress() const {
    if (!outgoing_) return 1;
    return transition_.seconds > 0 ? std::clamp(static_cast<float>(transitionElapsed_ / transition_.seconds), 0.0f, 1.0f) : 1;
}

void SceneSwitch::becomeRunning(std::unique_ptr<Scene> scene) {
    running_ = std::move(scene);
    // Called with the new scene already in place, so a listener that looks at the running scene
    // finds the one it was told of.
    if (listener_ && running_) listener_(running_->name());
}

void SceneSwitch::runNow(std::unique_ptr<Scene> scene) {
    // The scene it replaces goes only after the listener has heard of the new one.
    auto previous = std::move(running_);
    becomeRunning(std::move(scene));
}

void SceneSwitch::ask(std::unique_ptr<Scene> scene) {
    // A later request replaces one not yet applied, and the flag is set with it so that the
    // earlier request's transition does not carry over.
    pending_ = std::move(scene);
    pendingHasTransition_ = false;
}

void SceneSwitch::ask(std::unique_ptr<Scene> scene, Transition transition) {
    pending_ = std::move(scene);
    pendingHasTransition_ = true;
    pendingTransition_ = transition;
}

bool SceneSwitch::applyAsked() {
    if (!pending_) return false;
    // Emptied before the listener can run, so a scene the listener asks for waits for the next
    // call and is not lost.
    auto next = std::move(pending_);
    // A switch in mid-transition cuts that one short: its incoming scene becomes the outgoing one
    // below.
    finishTransition();
    if (pendingHasTransition_ && running_ && pendingTransition_.seconds > 0) {
        outgoing_ = std::move(running_);
        transition_ = pendingTransition_;
        transitionElapsed_ = 0;
        becomeRunning(std::move(next));
    } else {
        // Held to the end of the block, so the old scene outlives the listener's call as in
        // runNow.
        auto old = std::move(running_);
        becomeRunning(std::move(next));
    }
    return true;
}

void SceneSwitch::advance(double seconds) {
    if (!outgoing_) return;
    transitionElapsed_ += seconds;
    // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1 and would
    // otherwise cost another frame.
    if (transitionElapsed_ + 1e-9 >= transition_.seconds) finishTransition();
}

void SceneSwitch::finishTransition() {
    outgoing_.reset();
    transitionElapsed_ = 0;
}

// Unlike reset(), keeps the scene asked for and the listener.
void SceneSwitch::releaseShown() {
    outgoing_.reset();
    running_.reset();
}

void SceneSwitch::reset() {
    pending_.reset();
    outgoing_.reset();
    running_.reset();
    transitionElapsed_ = 0;
    listener_ = nullptr;
}

void SceneSwitch::appendTo(Frame& frame) const {
    if (!running_) return;
    const float t = transitionProgress();
    const float w = frame.window.width;
    auto draw = [&](const Scene& scene, SceneTransform transform) { FrameBuilder(frame, transform).addTree(scene); };
    if (!outgoing_) {
        draw(*running_, {});
        return;
    }
    switch (transition_.kind) {
        case Transition::Kind::SlideInFromRight:
            draw(*outgoing_, {});
            // At t = 0.25 in a window 800 wide the new scene is 600 to the right; it is added
            // second, after the scene it slides over.
            draw(*running_, {{(1 - t) * w, 0}, 1, 0});
            break;
        case Transition::Kind::SlideInFromLeft:
            draw(*outgoing_, {});
            draw(*running_, {{-(1 - t) * w, 0}, 1, 0});
            break;
        case Transition::Kind::RotateAndZoom:
            // The old scene spins away to nothing, then the new one spins in.
            if (t < 0.5f) {
                // At t = 0.25 the scale is 0.5 and the angle 360. Both halves reach scale 0 at t =
                // 0.5, which hides the swap.
                draw(*outgoing_, {{}, 1 - 2 * t, 720 * 2 * t});
            } else {
                draw(*running_, {{}, 2 * t - 1, -720 * (2 - 2 * t)});
            }
            break;
        case Transition::Kind::Fade:
            if (t < 0.5f) {
                draw(*outgoing_, {});
                // The fill reaches full strength at t = 0.5, just as the scenes change, and must
                // be added after the scene it darkens.
                addFill(frame, 2 * t);
            } else {
                draw(*running_, {});
                addFill(frame, 2 - 2 * t);
            }
            break;
    }
}

}  // namespace eng
