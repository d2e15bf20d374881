#pragma once
// Timed actions that change one property of a node over time. An action is
// owned by the node it runs on; it advances with the frame clock and stops
// while the director is paused. Every finite action ends exactly on its
// target value.

#include <memory>
#include <vector>

#include "engine/geometry.hpp"

namespace eng {

class Node;

class Action {
public:
    virtual ~Action() = default;

    // Takes the node's present state as the starting point and restarts the clock.
    virtual void start(Node& target) = 0;
    // Advances by dt seconds. Returns the part of dt left over once the action
    // has finished (0 while it still runs), so a sequence can hand it on.
    virtual double advance(Node& target, double dt) = 0;
    virtual bool done() const = 0;
};

using ActionPtr = std::unique_ptr<Action>;

// Moves the node's centre to a point.
ActionPtr moveTo(float seconds, Vec2 to);
// Scales the node to (sx, sy); the one-argument form scales both axes alike.
ActionPtr scaleTo(float seconds, float sx, float sy);
ActionPtr scaleTo(float seconds, float uniform);
// Fades the node's opacity to 0; with 0 seconds it is instant.
ActionPtr fadeOut(float seconds);
// Runs the actions one after another, each starting from where the last ended.
ActionPtr sequence(std::vector<ActionPtr> steps);
// Restarts the action each time it ends, for ever.
ActionPtr repeatForever(ActionPtr action);

// Builds a vector of actions from a list of rvalues (initializer lists cannot hold move-only types).
template <class... A>
std::vector<ActionPtr> steps(A&&... actions) {
    std::vector<ActionPtr> v;
    v.reserve(sizeof...(actions));
    (v.push_back(std::forward<A>(actions)), ...);
    return v;
}

}  // namespace eng
