#pragma once
// Input routing: how the host's touches and back key reach what is on screen.
//
// A touch event is a phase and the set of touches it moves. Nodes that take
// part are touch handlers (Node::touchHandler()), and they take part in one
// of two ways:
//  - claiming: every touch that begins is offered to the handlers of the
//    shown part of the scene, topmost first, before anything else sees it.
//    The first that names a taker for it claims it, and the rest of that
//    touch goes to the taker alone (a menu hands a touch that begins on one
//    of its buttons to that button);
//  - sets: the scene's own children then hear, topmost first, the touches of
//    the event that nobody claimed, all of them as one set (a screen's layer).
// The back key goes to the topmost of the scene's children that takes it.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/geometry.hpp"

namespace eng {

class Scene;

struct Touch {
    int id = 0;
    Vec2 view;  // in view coordinates: origin at the top left, y growing downwards
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A view point (origin at the top left) as a scene point (origin at the lower left).
constexpr Vec2 viewToScene(Vec2 viewPoint, float viewHeight) { return {viewPoint.x, viewHeight - viewPoint.y}; }

class TouchHandler {
public:
    virtual ~TouchHandler() = default;

    // Claiming: what would take a touch at this scene point now (null: nothing).
    // Asked again at each later phase of a claimed touch, to tell whether the
    // touch is still over its taker.
    virtual TouchHandler* takerAt(Vec2 /*scenePoint*/) { return nullptr; }
    // To a taker: a phase of the touch it took, starting with Began; `over`
    // says whether the touch is over it still.
    virtual void takenTouch(TouchPhase /*phase*/, bool /*over*/) {}

    // Sets: the touches of an event that nobody claimed.
    virtual void touchSet(TouchPhase /*phase*/, std::span<const Touch> /*touches*/) {}

    virtual bool takesBackKey() const { return false; }
    virtual void backKey() {}
};

// Remembers which touch each taker holds, between the events of the touch.
// A claim lasts until its touch ends or is cancelled, until forgetClaims()
// (the scene changes), or until a touch with the same id begins again (the
// end of the old one was lost; its taker hears nothing more of it).
class InputRouter {
public:
    // Routes one event through the scene. viewHeight turns view points into scene points.
    void touches(Scene& scene, TouchPhase phase, std::span<const Touch> touches, float viewHeight);
    void backKey(Scene& scene);

    void forgetClaims() { claims_.clear(); }
    // After a stop the touches still unclaimed in the event being routed, and
    // every later event, go nowhere; reset() opens the router again.
    void stop() { stopped_ = true; }
    void reset();

private:
    struct Claim {
        int touchId;
        TouchHandler* claimer;  // asked again where the touch is
        TouchHandler* taker;
    };
    // True when the touch went to a taker.
    bool offerForClaim(Scene& scene, TouchPhase phase, const Touch& touch, Vec2 at);
    bool passToTaker(TouchPhase phase, const Touch& touch, Vec2 at);
    // The scene's children that are handlers, topmost first.
    void collectSceneHandlers(Scene& scene);

    std::vector<Claim> claims_;
    bool stopped_ = false;
    // Reused by every event, to spare allocations on the touch path.
    std::vector<Touch> unclaimed_;
    std::vector<TouchHandler*> handlers_;
};

}  // namespace eng
