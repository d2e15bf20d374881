#pragma once
// The director: one per process. It holds the window size, runs the scene on
// screen, drives frames (schedules, actions, transitions, drawing) and routes
// input. Scene changes asked for during a callback take effect at the start
// of the next frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/nodes.hpp"
#include "engine/renderer.hpp"

namespace eng {

// The drawing surface the host made; the director has none until the game sets it.
class View {
public:
    static View& shared();
    Size frameSize() const { return frameSize_; }
    void setFrameSize(Size s) { frameSize_ = s; }

private:
    Size frameSize_{};
};

struct Transition {
    enum class Kind { SlideInFromRight, SlideInFromLeft, RotateAndZoom, Fade };
    Kind kind = Kind::Fade;
    float seconds = 1;

    static Transition slideInFromRight(float s) { return {Kind::SlideInFromRight, s}; }
    static Transition slideInFromLeft(float s) { return {Kind::SlideInFromLeft, s}; }
    static Transition rotateAndZoom(float s) { return {Kind::RotateAndZoom, s}; }
    static Transition fade(float s) { return {Kind::Fade, s}; }
};

class Director {
public:
    static Director& instance();

    View* view() const { return view_; }
    void setView(View* v) { view_ = v; }
    // The view's frame size (there is no design resolution).
    Size windowSize() const;

    // Makes a scene the first one, at once and with no transition.
    void runWithScene(std::unique_ptr<Scene> scene);
    // Replaces the running scene at the start of the next frame.
    void replaceScene(std::unique_ptr<Scene> scene);
    void replaceScene(std::unique_ptr<Scene> scene, Transition transition);
    // The scene on screen; during a transition the incoming one.
    Scene* runningScene() const;
    bool inTransition() const { return outgoing_ != nullptr; }
    // The transition that runs, and how far it is (0..1).
    const Transition* transition() const { return outgoing_ ? &transition_ : nullptr; }
    float transitionProgress() const;

    // Pausing stops schedules, actions and transitions; input goes on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // Stopping the animation stops frames altogether; time spent stopped never
    // counts, and the first frame after a start has a normal step.
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }

    // Ends the game: the running scene is released and no frame runs again.
    void end();
    bool hasEnded() const { return ended_; }

    // A view point (origin at the top left) as a scene point (origin at the lower left).
    Vec2 convertToGL(Vec2 viewPoint) const;

    // One frame of dt seconds; nothing happens while the animation is stopped or after the end.
    void runFrame(double dt);
    // Seconds of frames run so far, and frames run so far.
    double time() const { return time_; }
    std::uint64_t frameCount() const { return frame_; }

    // Input from the host.
    void touchesBegan(std::span<const Touch> touches);
    void touchesMoved(std::span<const Touch> touches);
    void touchesEnded(std::span<const Touch> touches);
    void touchesCancelled(std::span<const Touch> touches);
    void backKey();

    // Drawing. With no renderer nothing is drawn.
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* renderer() const { return renderer_; }
    // Fills a frame with what is on screen now.
    void buildFrame(Frame& frame) const;
    // Draws the present state through the renderer at once (for screenshots).
    void drawNow();

    // Hears each scene that becomes the running one (its name), and the end.
    void setSceneListener(std::function<void(const std::string&)> l) { sceneListener_ = std::move(l); }
    void setEndListener(std::function<void()> l) { endListener_ = std::move(l); }

    // Releases every scene and forgets all state: a fresh process, for tests and shutdown.
    void reset();

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void applyPendingScene();
    void finishTransition();
    void becomeRunning(std::unique_ptr<Scene> scene);
    void runTimedWork(double dt);
    void advanceTransition(double dt);
    void dispatch(Phase phase, std::span<const Touch> touches);
    bool offerToMenus(Phase phase, const Touch& touch);
    void appendScene(Frame& frame, const Scene& scene, int role) const;

    View* view_ = nullptr;
    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> outgoing_;
    std::unique_ptr<Scene> pending_;
    bool pendingHasTransition_ = false;
    Transition pendingTransition_{};
    Transition transition_{};
    double transitionElapsed_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool freshStart_ = false;    // the next frame is the first after a start
    double lastStep_ = 1.0 / 60;  // the step of the last frame run
    bool ended_ = false;
    double time_ = 0;
    std::uint64_t frame_ = 0;
    Renderer* renderer_ = nullptr;
    Frame frameBuffer_;
    struct Claim {
        int touchId;
        Menu* menu;
        Button* button;
    };
    std::vector<Claim> claims_;
    // Reused by every input event, to spare allocations on the touch path.
    std::vector<Touch> touchBuffer_;
    std::vector<Layer*> layerBuffer_;
    std::vector<Menu*> menuBuffer_;
    std::function<void(const std::string&)> sceneListener_;
    std::function<void()> endListener_;
};

inline Director& director() { return Director::instance(); }

// The scene as JSON: {"time", "scene", "paused", "window", "root"} with a node
// object per node (kind, name, picture, text, x, y, width, height, scaleX,
// scaleY, z, order, visible, opacity, children).
std::string dumpSceneJson(const Director& d);

}  // namespace eng
