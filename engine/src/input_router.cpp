/*
 * Routes one finger at a time to the scene's touch handlers. Each touch set is reduced to the
 * followed finger's touch, whose view point is turned into a scene point. A taker that claims it
 * at Began also gets its later phases; an unclaimed touch goes to the handlers of the scene's
 * direct children. Claims and finger ids last between calls, while the handler list is refilled
 * for each use. Once stopped, touches and the back key are ignored until a reset.
 */
#include "engine/input_router.hpp"

#include <algorithm>

#include "engine/nodes.hpp"

namespace eng {
namespace {

// The handlers of the shown part of a subtree, in drawing order.
void collectShownHandlers(Node& node, std::vector<TouchHandler*>& out) {
    if (!node.shown()) return;
    if (TouchHandler* handler = node.touchHandler()) out.push_back(handler);
    for (const auto& child : node.children()) collectShownHandlers(*child, out);
}

}  // namespace

void InputRouter::touches(Scene& scene, TouchPhase phase, std::span<const Touch> touches, float viewHeight) {
    if (stopped_) return;
    const Touch* followed = followedIn(phase, touches);
    if (!followed) return;
    Touch routed = *followed;
    routed.scene = viewToScene(routed.view, viewHeight);
    unclaimed_.clear();
    if (!offerForClaim(scene, phase, routed, routed.scene)) unclaimed_.push_back(routed);
    // A taker may have ended the game.
    if (unclaimed_.empty() || stopped_) return;
    collectSceneHandlers(scene);
    for (TouchHandler* handler : handlers_) handler->touchSet(phase, unclaimed_);
}

const Touch* InputRouter::followedIn(TouchPhase phase, std::span<const Touch> touches) {
    const Touch* found = nullptr;
    for (const Touch& t : touches) {
        if (!found && follows(phase, t)) {
            found = &t;
        } else if (phase == TouchPhase::Began && t.id != followed_) {
            // Erasing first keeps an id from being listed twice and makes it the newest, so a full
            // list drops the finger noted longest ago.
            forgetOtherFinger(t.id);
            if (otherFingers_.size() == kMostOtherFingers) otherFingers_.erase(otherFingers_.begin());
            otherFingers_.push_back(t.id);
        } else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            forgetOtherFinger(t.id);
        }
    }
    return found;
}

bool InputRouter::follows(TouchPhase phase, const Touch& touch) {
    // With no finger followed, a Began is taken up, and so is a later phase of a finger not noted
    // as another. If 1 and 2 go down together, 1 is followed, and 2 stays ignored after 1 lifts
    // until it goes down anew.
    const bool freeToFollow = !followed_ && (phase == TouchPhase::Began || !isOtherFinger(touch.id));
    if (touch.id != followed_ && !freeToFollow) return false;
    if (phase == TouchPhase::Began) forgetOtherFinger(touch.id);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        followed_.reset();
    } else {
        followed_ = touch.id;
    }
    return true;
}

bool InputRouter::isOtherFinger(int id) const {
    return std::find(otherFingers_.begin(), otherFingers_.end(), id) != otherFingers_.end();
}

void InputRouter::forgetOtherFinger(int id) { std::erase(otherFingers_, id); }

bool InputRouter::offerForClaim(Scene& scene, TouchPhase phase, const Touch& touch, Vec2 at) {
    if (phase != TouchPhase::Began) return passToTaker(phase, touch, at);
    // A claim left under a reused id would be found first and get the new touch's moves.
    std::erase_if(claims_, [&](const Claim& c) { return c.touchId == touch.id; });
    handlers_.clear();
    collectShownHandlers(scene, handlers_);
    // What is drawn last lies on top, so the backward walk asks the topmost handler first.
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
        if (TouchHandler* taker = (*it)->takerAt(at)) {
            claims_.push_back({touch.id, *it, taker});
            taker->takenTouch(TouchPhase::Began, true);
            return true;
        }
    }
    return false;
}

bool InputRouter::passToTaker(TouchPhase phase, const Touch& touch, Vec2 at) {
    auto claim = std::find_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.touchId == touch.id; });
    if (claim == claims_.end()) return false;
    const Claim c = *claim;
    // The claimer is asked again at the new point: sliding off the taker, or onto another one,
    // gives false.
    const bool over = c.claimer->takerAt(at) == c.taker;
    // The claim goes before the taker hears the end: what it does may route input again.
    if (phase != TouchPhase::Moved) claims_.erase(claim);
    c.taker->takenTouch(phase, over);
    return true;
}

void InputRouter::collectSceneHandlers(Scene& scene) {
    handlers_.clear();
    const auto& kids = scene.children();
    // Front child first; unlike the walk for claims, this neither goes deeper nor skips hidden
    // children.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (TouchHandler* handler = (*it)->touchHandler()) handlers_.push_back(handler);
    }
}

void InputRouter::backKey(Scene& scene) {
    if (stopped_) return;
    collectSceneHandlers(scene);
    for (TouchHandler* handler : handlers_) {
        if (handler->takesBackKey()) {
            handler->backKey();
            break;
        }
    }
}

void InputRouter::reset() {
    claims_.clear();
    followed_.reset();
    otherFingers_.clear();
    stopped_ = false;
}

}  // namespace eng
