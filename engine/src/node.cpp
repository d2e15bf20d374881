#include "engine/node.hpp"

#include <algorithm>
#include <cmath>

#include "engine/director.hpp"
#include "engine/nodes.hpp"

namespace eng {

namespace {

// The scene at the root of the node's tree, if its tree hangs from one.
Scene* sceneOf(Node& node) {
    Node* root = &node;
    while (root->parent()) root = root->parent();
    return dynamic_cast<Scene*>(root);
}

// What a repeating schedule that has just fired keeps of its elapsed time:
// the part of the period under way. A step that spans several periods fires
// once; the whole periods beyond the first are dropped, not made up one a
// frame for ever after, and a step of any size leaves a time below the interval.
double timeIntoNextPeriod(double elapsed, double interval) {
    if (interval <= 0 || !std::isfinite(elapsed)) return 0;
    const double left = elapsed - interval;
    return left < interval ? left : std::fmod(left, interval);
}

}  // namespace

Node::~Node() = default;

Rect Node::boundingBox() const {
    const float w = std::fabs(contentSize_.width * scaleX_);
    const float h = std::fabs(contentSize_.height * scaleY_);
    return {position_.x - w / 2, position_.y - h / 2, w, h};
}

Vec2 Node::toParent(Vec2 local) const {
    const Vec2 fromCentre{local.x - contentSize_.width / 2, local.y - contentSize_.height / 2};
    return {position_.x + fromCentre.x * scaleX_, position_.y + fromCentre.y * scaleY_};
}

Vec2 Node::toScene(Vec2 local) const {
    Vec2 p = local;
    for (const Node* n = this; n && n->parent_; n = n->parent_) p = n->toParent(p);
    return p;
}

bool Node::reachable() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->shown()) return false;
    }
    return true;
}

void Node::adopt(std::unique_ptr<Node> child, int z) {
    child->parent_ = this;
    child->z_ = z;
    child->orderAdded_ = nextOrder_++;
    // Drawing order: by z, and among equal z by order added, so a new child
    // goes after every sibling whose z is not greater than its own.
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int zz, const std::unique_ptr<Node>& c) { return zz < c->z_; });
    Node& added = **children_.insert(at, std::move(child));
    if (Scene* scene = sceneOf(*this)) scene->enlistSubtree(added);
}

void Node::noteTimedWork() {
    if (Scene* scene = sceneOf(*this)) scene->enlist(*this);
}

void Node::runAction(ActionPtr action) {
    if (!action) return;
    action->start(*this);
    actions_.push_back({std::move(action), director().frameCount()});
    noteTimedWork();
}

void Node::stopAllActions() { actions_.clear(); }

std::size_t Node::runningActionCount() const { return actions_.size(); }

void Node::addSchedule(std::string key, std::function<void()> callback, double interval, bool repeat) {
    auto same = std::find_if(schedules_.begin(), schedules_.end(),
                             [&](const Schedule& s) { return s.key == key && !s.dead; });
    // Work added during a frame starts in the next one; work added between
    // frames starts in the coming one.
    Schedule fresh{std::move(key), std::move(callback), std::max(0.0, interval), 0, repeat, false,
                   director().frameCount()};
    if (same != schedules_.end()) {
        *same = std::move(fresh);
    } else {
        schedules_.push_back(std::move(fresh));
    }
    noteTimedWork();
}

void Node::schedule(std::string key, std::function<void()> callback, double interval) {
    addSchedule(std::move(key), std::move(callback), interval, true);
}

void Node::scheduleOnce(std::string key, std::function<void()> callback, double delay) {
    addSchedule(std::move(key), std::move(callback), delay, false);
}

void Node::unschedule(std::string_view key) {
    for (auto& s : schedules_) {
        if (s.key == key) s.dead = true;
    }
}

bool Node::isScheduled(std::string_view key) const {
    return std::any_of(schedules_.begin(), schedules_.end(),
                       [&](const Schedule& s) { return s.key == key && !s.dead; });
}

void Node::runSchedules(double dt, std::uint64_t frame) {
    // A callback may add, replace or cancel entries, so walk by index and
    // re-read each entry.
    constexpr double kSlack = 1e-9;  // keeps 60 steps of 1/60 s equal to one second
    for (std::size_t i = 0; i < schedules_.size(); ++i) {
        Schedule& s = schedules_[i];
        if (s.dead || s.addedInFrame >= frame) continue;
        s.elapsed += dt;
        if (s.elapsed + kSlack < s.interval) continue;
        if (s.repeat) {
            s.elapsed = timeIntoNextPeriod(s.elapsed, s.interval);
        } else {
            s.dead = true;
        }
        auto callback = s.callback;  // the entry may be replaced while it runs
        callback();
    }
    std::erase_if(schedules_, [](const Schedule& s) { return s.dead; });
}

void Node::runActions(double dt, std::uint64_t frame) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        Running& r = actions_[i];
        if (r.addedInFrame >= frame) continue;
        r.action->advance(*this, dt);
    }
    std::erase_if(actions_, [](const Running& r) { return r.action->done(); });
}

void forEachNode(const Node& root, const std::function<void(const Node&)>& visit) {
    visit(root);
    for (const auto& child : root.children()) forEachNode(*child, visit);
}

}  // namespace eng
