#pragma once
// The director: one per process, the face the game and the hosts see. It
// ties the parts together: the scene switch (engine/scene_switch.hpp), the
// frame clock (engine/frame_clock.hpp), input routing
// (engine/input_router.hpp) and frame building (engine/frame_builder.hpp).
// A frame applies the scene change asked for, runs the running scene's
// schedules and actions and the transition, then draws. Scene changes asked
// for during a callback take effect at the start of the next frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/frame_clock.hpp"
#include "engine/geometry.hpp"
#include "engine/input_router.hpp"
#include "engine/nodes.hpp"
#include "engine/renderer.hpp"
#include "engine/scene_switch.hpp"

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

class Director {
public:
    static Director& instance();

    // The director keeps the pointer, not the view: the view must live until
    // another one is set, setView(nullptr) or reset(). View::shared() lives
    // as long as the services it belongs to (engine/services.hpp).
    View* view() const { return view_; }
    void setView(View* v) { view_ = v; }
    // The view's frame size (there is no design resolution); none without a view.
    Size windowSize() const;
    // The space the game's pictures are drawn for at their listed size (its
    // layout's design space): a window twice its size draws them at twice
    // their pixels, and so takes the 2x set (Frame::windowScale). Without
    // one, the window is taken as that space.
    void setDesignSize(Size design);
    // The window's size in design units, the larger of its two sides' ratios.
    float windowScale() const;

    // Scenes.
    void runWithScene(std::unique_ptr<Scene> scene);     // the first scene: at once, no transition
    void replaceScene(std::unique_ptr<Scene> scene);     // at the start of the next frame
    void replaceScene(std::unique_ptr<Scene> scene, Transition transition);
    Scene* runningScene() const { return scenes_.running(); }  // during a transition the incoming one
    bool inTransition() const { return scenes_.inTransition(); }
    const Transition* transition() const { return scenes_.transition(); }
    float transitionProgress() const { return scenes_.transitionProgress(); }  // 0..1

    // Pausing stops schedules, actions and transitions; input goes on, and the clock counts.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // Stopping the animation stops frames altogether; time spent stopped never
    // counts, and the first frame after a start has a normal step.
    void stopAnimation() { clock_.stop(); }
    void startAnimation() { clock_.start(); }
    bool isAnimating() const { return clock_.running(); }

    // Ends the game: the running scene is released and no frame runs again.
    // Touches not yet delivered of the event that ends it go nowhere.
    void end();
    bool hasEnded() const { return ended_; }

    // A view point (origin at the top left) as a scene point (origin at the lower left).
    Vec2 convertToGL(Vec2 viewPoint) const { return viewToScene(viewPoint, windowSize().height); }

    // One frame of dt seconds; nothing happens while the animation is stopped or after the end.
    void runFrame(double dt);
    double time() const { return clock_.time(); }                   // seconds of frames run so far
    std::uint64_t frameCount() const { return clock_.frames(); }  // frames run so far

    // Input from the host: one event of touches in view points. Nothing takes
    // touches during a transition (though the router still sees which finger
    // lifts) or after the end.
    void touches(TouchPhase phase, std::span<const Touch> touches);
    void touchesBegan(std::span<const Touch> t) { touches(TouchPhase::Began, t); }
    void touchesMoved(std::span<const Touch> t) { touches(TouchPhase::Moved, t); }
    void touchesEnded(std::span<const Touch> t) { touches(TouchPhase::Ended, t); }
    void touchesCancelled(std::span<const Touch> t) { touches(TouchPhase::Cancelled, t); }
    // The id of the finger the screens follow, while one is down (InputRouter).
    std::optional<int> followedTouch() const { return input_.followed(); }
    // The device's back key. During a transition, or right after a scene
    // change was asked for, it goes to the newest scene at once.
    void backKey();

    // Drawing. With no renderer nothing is drawn. The director keeps the
    // pointer and draws through it at every frame: the renderer must live
    // until another one is set, setRenderer(nullptr) or reset().
    void setRenderer(Renderer* r) {
        renderer_ = r;
        choosePictureSet();
    }
    Renderer* renderer() const { return renderer_; }
    // Fills a frame with what is on screen now. Its text is laid out at the
    // frame's pixels per point (the renderer's, when one is set) in the
    // frame's glyph atlas, the director's own unless the frame has one.
    void buildFrame(Frame& frame) const;
    // Draws the present state through the renderer at once (for screenshots).
    void drawNow();

    // Hears each scene that becomes the running one (its name), and the end.
    void setSceneListener(std::function<void(const std::string&)> l) { scenes_.setListener(std::move(l)); }
    void setEndListener(std::function<void()> l) { endListener_ = std::move(l); }

    // Releases every scene and forgets all state: a fresh process, for tests and shutdown.
    void reset();

private:
    void applyAskedScene();
    // Tells the catalogue the set the window draws, for the pictures looked up next.
    void choosePictureSet() const;
    void runTimedWork(double dt);

    View* view_ = nullptr;
    SceneSwitch scenes_;
    FrameClock clock_;
    InputRouter input_;
    bool paused_ = false;
    bool ended_ = false;
    Renderer* renderer_ = nullptr;
    Size designSize_{};
    Frame frameBuffer_;
    // The glyphs of the frames built: a cache that building a frame fills.
    mutable GlyphAtlas glyphs_;
    std::function<void()> endListener_;
};

inline Director& director() { return Director::instance(); }

// The scene as JSON: {"time", "scene", "paused", "window", "root"} with a node
// object per node (kind, name, picture, text, x, y, width, height, scaleX,
// scaleY, z, order, visible, opacity, children).
std::string dumpSceneJson(const Director& d);

}  // namespace eng
