/*
 * Builds the scene's nodes, moves them on in time, answers touches and turns nodes into draw
 * items. The create functions fetch pictures, fonts and definitions through assets() and derive a
 * box from them where the node has one, and drawing later stretches pictures over that box. A
 * touch passes from Menu::takerAt to a Button, whose takenTouch follows the press and fires the
 * click at its end. A particle system changes its particles in update, while the const
 * appendDrawItems functions only read state and hand items to the FrameBuilder. Scene keeps a list
 * of the nodes with timed work, matched by a flag in the node itself.
 */
#include "engine/nodes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets.hpp"
#include "engine/frame_builder.hpp"
#include "engine/text.hpp"

namespace eng {

// --- Sprite ---------------------------------------------------------------

std::unique_ptr<Sprite> Sprite::create(const std::string& picture) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setPicture(picture);
    return sprite;
}

// The pointer leads into the picture now held, so it must not be kept across a setPicture.
const std::string* Sprite::picture() const { return &picture_->name; }

// The node's box becomes the picture's pixel size, so a change of picture also replaces a content
// size set by hand.
void Sprite::setPicture(const std::string& picture) {
    picture_ = assets().picture(picture);
    setContentSize({static_cast<float>(picture_->width), static_cast<float>(picture_->height)});
}

// --- Label ----------------------------------------------------------------

std::unique_ptr<Label> Label::create(std::string text, std::string font, float fontSize) {
    auto label = std::make_unique<Label>();
    label->font_ = std::move(font);
    label->fontSize_ = fontSize;
    // A screen makes its labels as it is built: looking the font up again
    // here is what lets a font dropped into the asset folder be used from
    // the next screen on, while drawing and new texts keep what was found.
    lookUpFontFileAgain(assets().lookUpFontAgain(label->font_));
    // Font and size must be in place by now, because setText measures with both at once.
    label->setText(std::move(text));
    return label;
}

void Label::setText(std::string text) {
    text_ = std::move(text);
    measure();
}

void Label::measure() {
    // The box is the text's own: its advances and kerning by its lines'
    // height, in the label's font or the fallback that draws in its place.
    setContentSize(measureText(assets().font(font_), fontSize_, text_));
}

// --- ParticleSystem -------------------------------------------------------

namespace {
// An FNV-1a hash of the name, so one file gives the same seed on every run. The loop reads
// unsigned chars because a signed char above 0x7f would be sign-extended and change the result
// between platforms. The multiplication wraps modulo 2^32, and a hash of zero becomes 1.
std::uint32_t seedFor(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h == 0 ? 1 : h;
}
}  // namespace

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& definitionFile) {
    auto system = std::make_unique<ParticleSystem>();
    system->file_ = definitionFile;
    system->definition_ = assets().particle(definitionFile);
    // Without a picture name picture_ stays null, which particlePicture passes on as "no picture".
    if (!system->definition_->picture.empty()) system->picture_ = assets().picture(system->definition_->picture);
    // Two systems made from the same file draw the same random sequence.
    system->random_.seed(seedFor(definitionFile));
    // update emits no more than maxParticles allows, so the vector need not grow while the effect
    // runs.
    system->particles_.reserve(static_cast<std::size_t>(system->definition_->maxParticles));
    return system;
}

// The order of the random draws is part of the effect's look: angle, speed, x, y, life, then the
// turns. A draw added in between shifts every value after it.
void ParticleSystem::emit() {
    const ParticleDefinition& d = *definition_;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // Degrees become radians here: an angle of 90 with a variance of 10 gives a direction between
    // 80 and 100 degrees.
    const float angle = (d.angle + d.angleVariance * unit(random_)) * std::numbers::pi_v<float> / 180.0f;
    // A negative speed would reverse the direction. With speed 10, variance 30 and a draw of -0.5
    // the sum is -5, which becomes 0.
    const float speed = std::max(0.0f, d.speed + d.speedVariance * unit(random_));
    Particle p;
    p.position = {d.spreadX * unit(random_), d.spreadY * unit(random_)};
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The lower bound keeps life above zero, since drawing divides the age by it.
    p.life = std::max(0.05f, d.lifespan + d.lifespanVariance * unit(random_));
    p.startSize = d.startSize;
    p.endSize = d.endSize;
    // Drawn only when asked for, so that an effect without turns keeps the
    // particles it always had.
    p.startTurn = d.rotationStart + (d.rotationStartVariance != 0 ? d.rotationStartVariance * unit(random_) : 0.0f);
    p.endTurn = d.rotationEnd + (d.rotationEndVariance != 0 ? d.rotationEndVariance * unit(random_) : 0.0f);
    particles_.push_back(p);
}

const CataloguePicture* ParticleSystem::particlePicture() const {
    if (!picture_ || picture_->placeholder || picture_->path.empty()) return nullptr;
    return picture_.get();
}

// Living particles move first, then expired ones go, then new ones come. This way the expired make
// room within the same step, and a new particle is first drawn at age 0.
void ParticleSystem::update(double dt) {
    const ParticleDefinition& d = *definition_;
    const float step = static_cast<float>(dt);
    for (auto& p : particles_) {
        p.age += step;
        // Velocity changes before position, so gravity acts within the same step: from rest, with
        // gravityY -100 and a step of 0.1, velocity becomes -10 and the particle moves by -1.
        p.velocity = p.velocity + Vec2{d.gravityX, d.gravityY} * step;
        p.position = p.position + p.velocity * step;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    // Returning only here lets particles already out live on to their end after emission has
    // stopped.
    if (!active_) return;
    elapsed_ += dt;
    // Particles owed and not emitted for want of room are dropped, not kept
    // for later; so is all of a step's debt beyond what the emitter can hold.
    emitDebt_ += d.emissionRate * dt;
    // An infinite debt minus its own floor would be NaN and stay so in every later step.
    if (!std::isfinite(emitDebt_)) emitDebt_ = static_cast<double>(d.maxParticles);
    // The fraction is carried over: at 50 a second and steps of 0.016 the debt is 0.8, so nothing
    // comes out; the next step makes it 1.6, one particle is emitted and 0.6 stays.
    const double owed = std::floor(emitDebt_);
    emitDebt_ -= owed;
    const double room = std::max(0.0, static_cast<double>(d.maxParticles) - static_cast<double>(particles_.size()));
    // The smaller value is taken before the cast, so the count fits an int. With 95 of 100
    // particles alive and 12 owed, 5 are emitted.
    for (int n = static_cast<int>(std::min(owed, room)); n > 0; --n) emit();
    // Tested after emitting, so a duration of 0 still gives one step's particles; a negative
    // duration never ends.
    if (d.duration >= 0 && elapsed_ >= d.duration) active_ = false;
}

// --- Button and Menu ------------------------------------------------------

std::unique_ptr<Button> Button::create(const std::string& normal, const std::string& selected,
                                       std::function<void()> onClick) {
    auto button = std::make_unique<Button>();
    button->normalPicture_ = assets().picture(normal);
    button->selectedPicture_ = assets().picture(selected);
    button->onClick_ = std::move(onClick);
    // The normal picture alone sets the box, which therefore stays the same while the button is
    // selected.
    button->setContentSize({static_cast<float>(button->normalPicture_->width),
                            static_cast<float>(button->normalPicture_->height)});
    return button;
}

const std::string* Button::picture() const { return &normalPicture_->name; }

void Button::click() const {
    // Calling an empty std::function would throw, so a button without a callback does nothing.
    if (onClick_) onClick_();
}

// The selected look follows the finger: it goes when a move leaves the button and returns when one
// comes back. Only a touch that ends over the button clicks, and the selection is cleared first,
// so the callback finds the button unselected.
void Button::takenTouch(TouchPhase phase, bool over) {
    switch (phase) {
        case TouchPhase::Began: setSelected(true); break;
        case TouchPhase::Moved: setSelected(over); break;
        case TouchPhase::Ended:
            setSelected(false);
            if (over) click();
            break;
        case TouchPhase::Cancelled: setSelected(false); break;
    }
}

std::unique_ptr<Menu> Menu::create() { return std::make_unique<Menu>(); }

Button* Menu::addButton(std::unique_ptr<Button> button) {
    // Every button has the same z-order, so the order added is the drawing order.
    Button* added = addChild(std::move(button));
    // The child list owns the button; this plain pointer serves hit tests and must not outlive the
    // child.
    buttons_.push_back(added);
    return added;
}

TouchHandler* Menu::takerAt(Vec2 scenePoint) {
    if (!enabled_ || !reachable()) return nullptr;
    return buttonAt(scenePoint);
}

// Searches from the last button added to the first, so where two overlap the one drawn on top gets
// the touch.
Button* Menu::buttonAt(Vec2 scenePoint) const {
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
        Button* button = *it;
        if (!button->reachable()) continue;
        const Rect local = button->boundingBox();
        const Vec2 a = toScene({local.minX(), local.minY()});
        const Vec2 b = toScene({local.maxX(), local.maxY()});
        // A mirroring transform can swap the corners, so the box is put in order again: x values
        // 100 and 60 give a left edge of 60 and a width of 40.
        const Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        if (box.contains(scenePoint)) return button;
    }
    return nullptr;
}

// --- Layer ----------------------------------------------------------------

void Layer::touchSet(TouchPhase phase, std::span<const Touch> touches) {
    // This holds back every phase, so a layer switched off in mid-touch hears neither its end nor
    // its cancelling.
    if (!touchEnabled_) return;
    switch (phase) {
        case TouchPhase::Began: onTouchesBegan(touches); break;
        case TouchPhase::Moved: onTouchesMoved(touches); break;
        case TouchPhase::Ended: onTouchesEnded(touches); break;
        case TouchPhase::Cancelled: onTouchesCancelled(touches); break;
    }
}

// --- Scene ----------------------------------------------------------------

std::unique_ptr<Scene> Scene::create(std::string name) {
    auto scene = std::make_unique<Scene>();
    scene->setName(std::move(name));
    return scene;
}

// The flag stands for membership in timed_, which makes repeated calls harmless and spares a
// search of the list.
void Scene::enlist(Node& node) {
    if (node.listedAsTimed_ || !node.hasTimedWork()) return;
    node.listedAsTimed_ = true;
    timed_.push_back(&node);
}

// Goes on below nodes without timed work, since their children may have some.
void Scene::enlistSubtree(Node& root) {
    enlist(root);
    for (const auto& child : root.children()) enlistSubtree(*child);
}

void Scene::dropIdle() {
    std::erase_if(timed_, [](Node* n) {
        if (n->hasTimedWork()) return false;
        // The flag must fall together with the list entry, or enlist would refuse the node when it
        // has work again.
        n->listedAsTimed_ = false;
        return true;
    });
}

// --- How each kind draws itself -------------------------------------------

namespace {

float mix(float a, float b, float t) { return a + (b - a) * t; }

// A picture stretched over the node's box.
DrawItem pictureItem(const Node& node, const CataloguePicture& picture, const Placement& at) {
    DrawItem item;
    item.kind = DrawItem::Kind::Picture;
    // The item only borrows the picture, which has to live as long as the item is used.
    item.picture = &picture;
    item.centre = at.centre;
    item.size = {node.contentSize().width * at.scaleX, node.contentSize().height * at.scaleY};
    item.alpha = node.opacity();
    item.color = node.color();
    return item;
}

}  // namespace

void Sprite::appendDrawItems(FrameBuilder& out, const Placement& at) const {
    out.append(pictureItem(*this, shownPicture(), at));
}

void Button::appendDrawItems(FrameBuilder& out, const Placement& at) const {
    out.append(pictureItem(*this, shownPicture(), at));
}

void Label::appendDrawItems(FrameBuilder& out, const Placement& at) const {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.centre = at.centre;
    // For text the size holds scale factors, not pixels; the font size travels separately.
    item.size = {at.scaleX, at.scaleY};
    item.alpha = opacity();
    item.color = color();
    out.appendText(item, fontName(), fontSize(), text_);
}

void ParticleSystem::appendDrawItems(FrameBuilder& out, const Placement& at) const {
    const ParticleDefinition& d = definition();
    const CataloguePicture* picture = particlePicture();
    // A picture's longer side is the particle's size, its shape kept.
    Vec2 shape{1, 1};
    // The check avoids dividing by zero. A 64x32 picture gets the shape {1, 0.5}.
    if (picture && picture->width > 0 && picture->height > 0) {
        const auto longer = static_cast<float>(std::max(picture->width, picture->height));
        shape = {static_cast<float>(picture->width) / longer, static_cast<float>(picture->height) / longer};
    }
    for (const auto& p : particles()) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        // Sizes 20 and 4 at half life give 12, or 24 at a scale of 2. The absolute value keeps the
        // diameter positive in a mirrored node, while positions below keep the sign and do mirror.
        const float diameter = std::max(0.0f, mix(p.startSize, p.endSize, t)) * std::fabs(at.scaleY);
        DrawItem item;
        item.kind = DrawItem::Kind::Dot;
        item.picture = picture;
        item.centre = {at.centre.x + p.position.x * at.scaleX, at.centre.y + p.position.y * at.scaleY};
        item.size = {diameter * shape.x, diameter * shape.y};
        if (picture) item.angle = mix(p.startTurn, p.endTurn, t);
        // Particle alpha runs from 0 to 1 and node opacity from 0 to 255, so 0.8 at opacity 128
        // gives about 0.4.
        item.alpha = alphaByte(mix(d.startColor.a, d.endColor.a, t) * static_cast<float>(opacity()) / 255.0f);
        item.color = {alphaByte(mix(d.startColor.r, d.endColor.r, t)), alphaByte(mix(d.startColor.g, d.endColor.g, t)),
                      alphaByte(mix(d.startColor.b, d.endColor.b, t))};
        out.append(item);
    }
}

}  // namespace eng
