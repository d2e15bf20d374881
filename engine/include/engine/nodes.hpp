#pragma once
// The kinds of node the game builds scenes from. A node that shows a picture
// or an effect holds it (a shared handle from the asset catalogue) for as
// long as it lives, whatever folder the catalogue is pointed at meanwhile.

#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/input_router.hpp"
#include "engine/node.hpp"
#include "engine/particle_definition.hpp"

namespace eng {

struct CataloguePicture;

// A picture. Its content size is the picture's size.
class Sprite : public Node {
public:
    static std::unique_ptr<Sprite> create(const std::string& picture);

    const char* kind() const override { return "sprite"; }
    const std::string* picture() const override;
    void appendDrawItems(FrameBuilder& out, const Placement& at) const override;

    // Shows another picture, looked up in the asset catalogue; the content size follows it.
    void setPicture(const std::string& picture);
    const CataloguePicture& shownPicture() const { return *picture_; }

private:
    std::shared_ptr<const CataloguePicture> picture_;
};

// A line of text in a TrueType font.
class Label : public Node {
public:
    static std::unique_ptr<Label> create(std::string text, std::string font, float fontSize);

    const char* kind() const override { return "label"; }
    const std::string* text() const override { return &text_; }
    void appendDrawItems(FrameBuilder& out, const Placement& at) const override;

    void setText(std::string text);
    const std::string& fontName() const { return font_; }
    float fontSize() const { return fontSize_; }

private:
    void measure();
    std::string text_;
    std::string font_;
    float fontSize_ = 0;
};

// A particle emitter described by a definition file. Each frame it emits the
// particles its rate owes for the step, as many as it has room for; what it
// owes beyond that is dropped, so a step of any length costs at most one
// emitter's worth of particles.
class ParticleSystem : public Node {
public:
    struct Particle {
        Vec2 position;  // in the emitter's own space, relative to its centre
        Vec2 velocity;
        float age = 0;
        float life = 1;
        float startSize = 0;
        float endSize = 0;
        float startTurn = 0;  // degrees counter-clockwise
        float endTurn = 0;
    };

    static std::unique_ptr<ParticleSystem> create(const std::string& definitionFile);

    const char* kind() const override { return "particle"; }
    const std::string* picture() const override { return &file_; }
    void appendDrawItems(FrameBuilder& out, const Placement& at) const override;

    void update(double dt) override;
    bool wantsUpdate() const override { return active_ || !particles_.empty(); }

    const ParticleDefinition& definition() const { return *definition_; }
    // The picture its particles show: null when the definition names none or
    // the name gave a placeholder, and then each particle is a dot.
    const CataloguePicture* particlePicture() const;
    std::span<const Particle> particles() const { return particles_; }
    // False once a finite emitter has stopped emitting (live particles may remain).
    bool emitting() const { return active_; }

private:
    void emit();
    std::string file_;
    std::shared_ptr<const ParticleDefinition> definition_;
    std::shared_ptr<const CataloguePicture> picture_;
    std::vector<Particle> particles_;
    std::minstd_rand random_;
    double elapsed_ = 0;
    double emitDebt_ = 0;
    bool active_ = true;
};

// An image button: a normal and a selected picture and a callback. It
// belongs in a Menu, which hands it the touches that begin on it.
class Button : public Node, public TouchHandler {
public:
    static std::unique_ptr<Button> create(const std::string& normal, const std::string& selected,
                                          std::function<void()> onClick);

    const char* kind() const override { return "button"; }
    const std::string* picture() const override;
    void appendDrawItems(FrameBuilder& out, const Placement& at) const override;
    TouchHandler* touchHandler() override { return this; }
    // Selected while a touch it took is over it; a touch that ends over it clicks it.
    void takenTouch(TouchPhase phase, bool over) override;

    bool selected() const { return selected_; }
    void setSelected(bool s) { selected_ = s; }
    const CataloguePicture& shownPicture() const { return selected_ ? *selectedPicture_ : *normalPicture_; }
    void click() const;

private:
    std::shared_ptr<const CataloguePicture> normalPicture_;
    std::shared_ptr<const CataloguePicture> selectedPicture_;
    std::function<void()> onClick_;
    bool selected_ = false;
};

// A group of buttons that claims the touches that begin on them, before
// any layer hears them. Its children are the buttons added to it.
class Menu : public Node, public TouchHandler {
public:
    static std::unique_ptr<Menu> create();

    const char* kind() const override { return "menu"; }
    TouchHandler* touchHandler() override { return this; }
    // While the menu is enabled and reachable: its button at the point.
    TouchHandler* takerAt(Vec2 scenePoint) override;

    Button* addButton(std::unique_ptr<Button> button);
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }

    // The topmost reachable button whose box, in scene space, holds the scene point.
    Button* buttonAt(Vec2 scenePoint) const;

private:
    using Node::addChild;  // a menu holds buttons only
    bool enabled_ = true;
    std::vector<Button*> buttons_;  // in drawing order
};

// A screen's node, a child of its scene: it receives touches (the whole set of
// an event) while its touches are on, and the back key while that is on.
class Layer : public Node, public TouchHandler {
public:
    const char* kind() const override { return "layer"; }
    TouchHandler* touchHandler() override { return this; }
    void touchSet(TouchPhase phase, std::span<const Touch> touches) override;
    bool takesBackKey() const override { return backKeyEnabled_; }
    void backKey() override { onBackKey(); }

    // The engine layer's own initialisation; a screen runs it before its set-up.
    virtual bool init() { return true; }

    bool touchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool backKeyEnabled() const { return backKeyEnabled_; }
    void setBackKeyEnabled(bool on) { backKeyEnabled_ = on; }

    virtual void onTouchesBegan(std::span<const Touch>) {}
    virtual void onTouchesMoved(std::span<const Touch>) {}
    virtual void onTouchesEnded(std::span<const Touch>) {}
    // By default a cancelled touch ends like a lifted one.
    virtual void onTouchesCancelled(std::span<const Touch> touches) { onTouchesEnded(touches); }
    virtual void onBackKey() {}

private:
    bool touchEnabled_ = false;
    bool backKeyEnabled_ = false;
};

// The root of what is on screen. Its name is the name of the screen it holds.
// It keeps the list of its nodes that have actions, schedules or a simulation
// of their own, so a frame costs what moves, not what the scene holds.
class Scene : public Node {
public:
    static std::unique_ptr<Scene> create(std::string name);
    const char* kind() const override { return "scene"; }

    std::vector<Node*>& timedNodes() { return timed_; }
    // Lists the node if it has timed work and is not listed yet; the subtree form
    // does so for every node of a subtree that has just joined the scene.
    void enlist(Node& node);
    void enlistSubtree(Node& root);
    // Forgets the nodes whose work is done.
    void dropIdle();

private:
    std::vector<Node*> timed_;
};

}  // namespace eng
