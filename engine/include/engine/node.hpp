#pragma once
// The scene graph's node. A node is anchored at its centre: its position is
// the middle of its box. It owns its children, its actions and its schedules,
// so releasing a node releases everything that hangs from it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action.hpp"
#include "engine/geometry.hpp"

namespace eng {

class FrameBuilder;
struct Placement;
class TouchHandler;

class Node {
public:
    Node() = default;
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // What the node is, for dumps and the renderer: "node", "sprite", "label", ...
    virtual const char* kind() const { return "node"; }
    // The picture (or particle definition) it shows, if any.
    virtual const std::string* picture() const { return nullptr; }
    // The text it shows, if any.
    virtual const std::string* text() const { return nullptr; }
    // Appends what the node itself draws, placed at `at` (engine/frame_builder.hpp);
    // its children draw themselves. A plain node draws nothing.
    virtual void appendDrawItems(FrameBuilder& /*out*/, const Placement& /*at*/) const {}
    // The node's part in input routing, if it takes one (engine/input_router.hpp).
    virtual TouchHandler* touchHandler() { return nullptr; }

    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }

    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    // 8-bit opacity: arithmetic on it wraps modulo 256 as for any uint8_t.
    std::uint8_t opacity() const { return opacity_; }
    void setOpacity(std::uint8_t o) { opacity_ = o; }

    Color3 color() const { return color_; }
    void setColor(Color3 c) { color_ = c; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    int zOrder() const { return z_; }
    // Position among its siblings in the order they were added (0, 1, 2, ...).
    int orderAdded() const { return orderAdded_; }

    Size contentSize() const { return contentSize_; }

    // Content size times scale, centred on the position, in the parent's
    // coordinates. It does not depend on visibility or opacity.
    Rect boundingBox() const;

    // Maps a point of this node's own space to its parent's space. A node's
    // own space has its origin at the lower-left corner of its content box.
    Vec2 toParent(Vec2 local) const;
    // Maps a point of this node's own space to the scene's space.
    Vec2 toScene(Vec2 local) const;
    // True when the node is visible and not scaled to zero.
    bool shown() const { return visible_ && scaleX_ != 0 && scaleY_ != 0; }
    // True when the node and all its ancestors are shown.
    bool reachable() const;

    Node* parent() const { return parent_; }

    // Adds a child at a z-order; among equal z-orders a later child draws on top.
    // Returns a plain reference: the node keeps ownership.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0) {
        T* raw = child.get();
        adopt(std::unique_ptr<Node>(std::move(child)), z);
        return raw;
    }
    // Children in drawing order: by z-order, then by order added.
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

    // Actions. Several may run at once; each changes its own property.
    void runAction(ActionPtr action);
    void stopAllActions();
    std::size_t runningActionCount() const;

    // Schedules. A key names the callback: scheduling a key that is already
    // scheduled replaces the earlier schedule. A repeating schedule fires every
    // `interval` seconds of running time without drifting; a one-shot fires
    // once after `delay` seconds (0 = the next frame). A schedule fires at
    // most once a frame: a frame longer than the interval (a host that
    // stalled) fires it once and drops the whole periods beyond, so the
    // callback sees one late call, never a burst or a backlog.
    void schedule(std::string key, std::function<void()> callback, double interval);
    void scheduleOnce(std::string key, std::function<void()> callback, double delay);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;

    // Called once per running frame for nodes that simulate something of their own.
    virtual void update(double /*dt*/) {}
    virtual bool wantsUpdate() const { return false; }

    // Engine internals, driven by the director once per running frame.
    void runSchedules(double dt, std::uint64_t frame);
    void runActions(double dt, std::uint64_t frame);
    bool hasTimedWork() const { return !schedules_.empty() || !actions_.empty() || wantsUpdate(); }

protected:
    // Tells the node's scene, if it is in one, that the node has work for the frames.
    void noteTimedWork();

    void setContentSize(Size s) { contentSize_ = s; }

private:
    struct Schedule {
        std::string key;
        std::function<void()> callback;
        double interval = 0;
        double elapsed = 0;
        bool repeat = false;
        bool dead = false;
        std::uint64_t addedInFrame = 0;
    };
    struct Running {
        ActionPtr action;
        std::uint64_t addedInFrame = 0;
    };

    void adopt(std::unique_ptr<Node> child, int z);
    void addSchedule(std::string key, std::function<void()> callback, double interval, bool repeat);

    Vec2 position_{};
    float scaleX_ = 1;
    float scaleY_ = 1;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3 color_ = kWhite;
    std::string name_;
    int z_ = 0;
    int orderAdded_ = 0;
    int nextOrder_ = 0;
    Size contentSize_{};
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<Running> actions_;
    std::vector<Schedule> schedules_;
    bool listedAsTimed_ = false;  // in its scene's list of nodes with timed work

    friend class Scene;
};

// A walk of the subtree in drawing order (parents before children).
void forEachNode(const Node& root, const std::function<void(const Node&)>& visit);

}  // namespace eng
