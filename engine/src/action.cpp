#include "engine/action.hpp"

#include <algorithm>

#include "engine/node.hpp"

namespace eng {
namespace {

// An action that runs for a fixed time and sets its property from the
// fraction of that time gone (1 at the end, exactly).
class Interval : public Action {
public:
    explicit Interval(float seconds) : seconds_(std::max(0.0f, seconds)) {}

    void start(Node& target) final {
        elapsed_ = 0;
        done_ = false;
        begin(target);
    }
    double advance(Node& target, double dt) final {
        if (done_) return dt;
        elapsed_ += dt;
        // Durations are floats and frame steps are sums of doubles: a
        // microsecond of slack keeps 30 steps of 1/60 s equal to half a second.
        if (elapsed_ + 1e-6 >= seconds_) {
            apply(target, 1.0f);
            done_ = true;
            return std::max(0.0, elapsed_ - seconds_);
        }
        apply(target, static_cast<float>(elapsed_ / seconds_));
        return 0;
    }
    bool done() const final { return done_; }

protected:
    virtual void begin(Node& target) = 0;
    virtual void apply(Node& target, float t) = 0;

private:
    double seconds_;
    double elapsed_ = 0;
    bool done_ = false;
};

float lerp(float a, float b, float t) { return t >= 1.0f ? b : a + (b - a) * t; }

class MoveTo final : public Interval {
public:
    MoveTo(float seconds, Vec2 to) : Interval(seconds), to_(to) {}

private:
    void begin(Node& target) override { from_ = target.position(); }
    void apply(Node& target, float t) override {
        target.setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
    }
    Vec2 from_{};
    Vec2 to_;
};

class ScaleTo final : public Interval {
public:
    ScaleTo(float seconds, float sx, float sy) : Interval(seconds), toX_(sx), toY_(sy) {}

private:
    void begin(Node& target) override {
        fromX_ = target.scaleX();
        fromY_ = target.scaleY();
    }
    void apply(Node& target, float t) override {
        target.setScaleX(lerp(fromX_, toX_, t));
        target.setScaleY(lerp(fromY_, toY_, t));
    }
    float fromX_ = 1, fromY_ = 1;
    float toX_, toY_;
};

class FadeOut final : public Interval {
public:
    explicit FadeOut(float seconds) : Interval(seconds) {}

private:
    void begin(Node& target) override { from_ = target.opacity(); }
    void apply(Node& target, float t) override {
        target.setOpacity(static_cast<std::uint8_t>(lerp(static_cast<float>(from_), 0.0f, t) + 0.5f));
    }
    std::uint8_t from_ = 255;
};

class Sequence final : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {}

    void start(Node& target) override {
        index_ = 0;
        if (!steps_.empty()) steps_[0]->start(target);
    }
    double advance(Node& target, double dt) override {
        // Time left over by a finished step goes to the next one, so the
        // sequence lasts exactly the sum of its steps.
        while (index_ < steps_.size()) {
            dt = steps_[index_]->advance(target, dt);
            if (!steps_[index_]->done()) return 0;
            if (++index_ < steps_.size()) steps_[index_]->start(target);
        }
        return dt;
    }
    bool done() const override { return index_ >= steps_.size(); }

private:
    std::vector<ActionPtr> steps_;
    std::size_t index_ = 0;
};

class RepeatForever final : public Action {
public:
    explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}

    void start(Node& target) override { inner_->start(target); }
    double advance(Node& target, double dt) override {
        // A zero-length inner action would loop without end within one frame.
        for (int guard = 0; guard < 64; ++guard) {
            dt = inner_->advance(target, dt);
            if (!inner_->done()) break;
            inner_->start(target);
            if (dt <= 0) break;
        }
        return 0;
    }
    bool done() const override { return false; }

private:
    ActionPtr inner_;
};

}  // namespace

ActionPtr moveTo(float seconds, Vec2 to) { return std::make_unique<MoveTo>(seconds, to); }
ActionPtr scaleTo(float seconds, float sx, float sy) { return std::make_unique<ScaleTo>(seconds, sx, sy); }
ActionPtr scaleTo(float seconds, float uniform) { return std::make_unique<ScaleTo>(seconds, uniform, uniform); }
ActionPtr fadeOut(float seconds) { return std::make_unique<FadeOut>(seconds); }
ActionPtr sequence(std::vector<ActionPtr> steps) { return std::make_unique<Sequence>(std::move(steps)); }
ActionPtr repeatForever(ActionPtr action) { return std::make_unique<RepeatForever>(std::move(action)); }

}  // namespace eng
