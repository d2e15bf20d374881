#pragma once
// The scene switch: the scene on screen, the one a transition is taking away,
// and the one asked for next, with the transitions between them and how
// each transition draws. A change asked for waits until the owner applies it
// (the director does so at the start of a frame); a change applied while a
// transition runs cuts that transition short, and the scene it was bringing
// in becomes the outgoing one of the new change.

#include <functional>
#include <memory>
#include <string>

#include "engine/nodes.hpp"
#include "engine/renderer.hpp"

namespace eng {

struct Transition {
    enum class Kind { SlideInFromRight, SlideInFromLeft, RotateAndZoom, Fade };
    Kind kind = Kind::Fade;
    float seconds = 1;

    static Transition slideInFromRight(float s) { return {Kind::SlideInFromRight, s}; }
    static Transition slideInFromLeft(float s) { return {Kind::SlideInFromLeft, s}; }
    static Transition rotateAndZoom(float s) { return {Kind::RotateAndZoom, s}; }
    static Transition fade(float s) { return {Kind::Fade, s}; }
};

class SceneSwitch {
public:
    // The scene on screen; during a transition the incoming one.
    Scene* running() const { return running_.get(); }
    bool inTransition() const { return outgoing_ != nullptr; }
    // The transition that runs, and how far it is (0..1; 1 when none runs).
    const Transition* transition() const { return outgoing_ ? &transition_ : nullptr; }
    float transitionProgress() const;

    // Makes a scene the running one at once, with no transition.
    void runNow(std::unique_ptr<Scene> scene);
    // Asks for a change, with or without a transition; a later ask replaces an
    // earlier one. A transition of no length, or with no scene to leave, is none.
    void ask(std::unique_ptr<Scene> scene);
    void ask(std::unique_ptr<Scene> scene, Transition transition);
    void dropAsked() { pending_.reset(); }
    // Applies the change asked for, if any; true when it did.
    bool applyAsked();

    // Runs the transition's clock; it ends once its seconds have passed.
    void advance(double seconds);
    void finishTransition();

    // Releases the scenes on screen; the one asked for stays.
    void releaseShown();
    // Releases every scene and forgets the listener.
    void reset();

    // Hears the name of each scene that becomes the running one.
    void setListener(std::function<void(const std::string&)> l) { listener_ = std::move(l); }

    // Appends the scenes on screen, placed as the transition has them, to a
    // frame whose window size is set.
    void appendTo(Frame& frame) const;

private:
    void becomeRunning(std::unique_ptr<Scene> scene);

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> outgoing_;
    std::unique_ptr<Scene> pending_;
    bool pendingHasTransition_ = false;
    Transition pendingTransition_{};
    Transition transition_{};
    double transitionElapsed_ = 0;
    std::function<void(const std::string&)> listener_;
};

}  // namespace eng
