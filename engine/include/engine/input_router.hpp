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
// Before either, the router keeps to one finger: the screens follow the
// first finger down until it lifts or is cancelled, and the other fingers'
// events reach no handler meanwhile, so a second finger or a palm can
// neither take over nor drop what the first one carries, nor press a button.
// The back key goes to the topmost of the scene's children that takes it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/geometry.hpp"

namespace eng {

class Scene;

struct Touch {
    Touch() = default;
    // A host's touch: the router works out its scene point.
    Touch(int touchId, Vec2 viewPoint) : id(touchId), view(viewPoint) {}

    int id = 0;
    Vec2 view;  // in view coordinates: origin at the top left, y growing downwards
    // The same point in scene coordinates (origin at the lower left), set by
    // the router as it hands the touch to the scene.
    Vec2 scene;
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

// Remembers which finger the screens follow, and which touch each taker
// holds, between the events of the touch.
//
// The followed finger: a touch that begins while none is followed becomes
// it (the first of an event's set, when several begin at once), and stays it
// until it ends or is cancelled. A finger that went down while another was
// followed is never followed, not even once the followed one has lifted: it
// is in the middle of its own gesture (a palm resting on the screen, say),
// and taking it up there would jump whatever it is over. The next touch that
// begins is followed, whatever other fingers are still down, so a resting
// palm never locks the child out. A touch whose beginning the router never
// saw (the host began it before the game ran) is followed when it moves or
// ends while nothing is followed, as it was the only finger to be seen.
// A touch with the followed id that begins again is followed anew (its end
// was lost). A scene change keeps the followed finger: the rest of it goes
// to the new scene's layers.
//
// A claim lasts until its touch ends or is cancelled, until forgetClaims()
// (the scene changes), or until a touch with the same id begins again (the
// end of the old one was lost; its taker hears nothing more of it).
class InputRouter {
public:
    // Routes one event through the scene: of its touches only the followed
    // finger's goes on. viewHeight turns view points into scene points.
    void touches(Scene& scene, TouchPhase phase, std::span<const Touch> touches, float viewHeight);
    // An event that no scene hears (a transition runs): it reaches nobody,
    // but which finger is followed changes by it all the same, so that the
    // lift of the followed finger is not lost.
    void passOver(TouchPhase phase, std::span<const Touch> touches) { followedIn(phase, touches); }
    void backKey(Scene& scene);

    void forgetClaims() { claims_.clear(); }
    // The id of the finger the screens follow, if one is down.
    std::optional<int> followed() const { return followed_; }
    // After a stop the touches still unclaimed in the event being routed, and
    // every later event, go nowhere; reset() opens the router again.
    void stop() { stopped_ = true; }
    void reset();

    // The most fingers that went down beside the followed one remembered at
    // once; past it the oldest is forgotten (its end was lost, most likely).
    static constexpr std::size_t kMostOtherFingers = 32;

private:
    struct Claim {
        int touchId;
        TouchHandler* claimer;  // asked again where the touch is
        TouchHandler* taker;
    };
    // The followed finger's touch in the event, if it has one, after the
    // event has changed which finger is followed.
    const Touch* followedIn(TouchPhase phase, std::span<const Touch> touches);
    // Whether the event's touch is the followed finger's, following it when it may be.
    bool follows(TouchPhase phase, const Touch& touch);
    bool isOtherFinger(int id) const;
    void forgetOtherFinger(int id);
    // True when the touch went to a taker.
    bool offerForClaim(Scene& scene, TouchPhase phase, const Touch& touch, Vec2 at);
    bool passToTaker(TouchPhase phase, const Touch& touch, Vec2 at);
    // The scene's children that are handlers, topmost first.
    void collectSceneHandlers(Scene& scene);

    std::vector<Claim> claims_;
    std::optional<int> followed_;
    std::vector<int> otherFingers_;  // went down beside the followed one and not up since, oldest first
    bool stopped_ = false;
    // Reused by every event, to spare allocations on the touch path.
    std::vector<Touch> unclaimed_;
    std::vector<TouchHandler*> handlers_;
};

}  // namespace eng
