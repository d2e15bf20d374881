#include "window_session.hpp"

#include <span>

#include "coordinates.hpp"
#include "engine/application.hpp"
#include "engine/director.hpp"

namespace host {
namespace {

constexpr int kMouseTouch = 0;

eng::TouchPhase phaseOf(Uint32 eventType) {
    switch (eventType) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN: return eng::TouchPhase::Began;
        case SDL_MOUSEMOTION:
        case SDL_FINGERMOTION: return eng::TouchPhase::Moved;
        default: return eng::TouchPhase::Ended;
    }
}

void send(eng::TouchPhase phase, eng::Touch touch) { eng::director().touches(phase, std::span<const eng::Touch>(&touch, 1)); }

// The size the game was given: the window's, or one fitted within the game's
// bound when the window is larger (a full screen); the window shows it scaled.
eng::Size gameSize(SDL_Window* window) {
    const eng::Size game = eng::director().windowSize();
    if (game.width > 0 && game.height > 0) return game;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// A mouse point in window points, as a point of the game's view (the same
// point when the game has the window's size).
eng::Vec2 mouseToView(SDL_Window* window, int x, int y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const eng::Size game = gameSize(window);
    if (w <= 0 || h <= 0) return {static_cast<float>(x), static_cast<float>(y)};
    return {static_cast<float>(x) * game.width / static_cast<float>(w),
            static_cast<float>(y) * game.height / static_cast<float>(h)};
}

}  // namespace

WindowSession::WindowSession(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer), painter_(renderer) {}

void WindowSession::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_MOUSEBUTTONDOWN: mouseButton(e.button, true); break;
        case SDL_MOUSEBUTTONUP: mouseButton(e.button, false); break;
        case SDL_MOUSEMOTION: mouseMotion(e.motion); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: finger(e.tfinger); break;
        case SDL_KEYDOWN: key(e.key); break;
        case SDL_WINDOWEVENT: windowEvent(e.window); break;
        case SDL_APP_WILLENTERBACKGROUND: goToBackground(); break;
        case SDL_APP_DIDENTERFOREGROUND: comeToForeground(); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: painter_.dropTextures(); break;
        default: break;
    }
}

void WindowSession::mouseButton(const SDL_MouseButtonEvent& b, bool down) {
    // A touch screen's fingers arrive as finger events; the mouse copies SDL makes of them would count twice.
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    if (down == mouseDown_) return;
    mouseDown_ = down;
    send(phaseOf(b.type), {kMouseTouch, mouseToView(window_, b.x, b.y)});
}

void WindowSession::mouseMotion(const SDL_MouseMotionEvent& m) {
    if (m.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
    send(eng::TouchPhase::Moved, {kMouseTouch, mouseToView(window_, m.x, m.y)});
}

void WindowSession::finger(const SDL_TouchFingerEvent& f) {
    eng::Vec2 point = fingerToView(f.x, f.y, gameSize(window_));
    auto known = fingers_.find(f.fingerId);
    if (f.type == SDL_FINGERDOWN) {
        if (known != fingers_.end()) return;
        known = fingers_.emplace(f.fingerId, nextFingerTouch_++).first;
    } else if (known == fingers_.end()) {
        return;
    }
    send(phaseOf(f.type), {known->second, point});
    if (f.type == SDL_FINGERUP) fingers_.erase(known);
}

void WindowSession::key(const SDL_KeyboardEvent& k) {
    if (k.repeat) return;
    if (k.keysym.sym == SDLK_ESCAPE || k.keysym.sym == SDLK_AC_BACK) eng::director().backKey();
}

void WindowSession::cancelMouse() {
    if (!mouseDown_) return;
    mouseDown_ = false;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    send(eng::TouchPhase::Cancelled, {kMouseTouch, mouseToView(window_, x, y)});
}

void WindowSession::windowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: goToBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: comeToForeground(); break;
        // A press whose release happens outside the window never arrives.
        case SDL_WINDOWEVENT_FOCUS_LOST: cancelMouse(); break;
        default: break;
    }
}

void WindowSession::goToBackground() {
    if (background_) return;
    background_ = true;
    cancelMouse();
    eng::enterBackground();
}

void WindowSession::comeToForeground() {
    if (!background_) return;
    background_ = false;
    eng::enterForeground();
}

void WindowSession::frame(double dt) {
    auto& d = eng::director();
    d.runFrame(dt);
    if (d.hasEnded() || !d.isAnimating()) return;
    d.buildFrame(frame_);
    painter_.draw(frame_);
    SDL_RenderPresent(renderer_);
}

}  // namespace host
