#include "window_session.hpp"

#include "app/host_api.hpp"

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

// The window is the host's surface: a touch is one of its points, which the
// host door maps to the game's view (the same point while the game has the
// window's size, a scaled one when it was fitted within its bound).
void send(eng::TouchPhase phase, int id, double x, double y) {
    const app::HostTouch touch{id, x, y};
    app::hostTouches(phase, {&touch, 1});
}

}  // namespace

WindowSession::WindowSession(SDL_Window* window, WindowDrawing& drawing) : window_(window), drawing_(&drawing) {}

WindowSession::WindowSession(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), ownDrawing_(sdlRendererDrawing(renderer)), drawing_(ownDrawing_.get()) {}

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
        case SDL_RENDER_DEVICE_RESET: drawing_->deviceReset(); break;
        default: break;
    }
}

void WindowSession::mouseButton(const SDL_MouseButtonEvent& b, bool down) {
    // A touch screen's fingers arrive as finger events; the mouse copies SDL makes of them would count twice.
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    if (down == mouseDown_) return;
    mouseDown_ = down;
    send(phaseOf(b.type), kMouseTouch, b.x, b.y);
}

void WindowSession::mouseMotion(const SDL_MouseMotionEvent& m) {
    if (m.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
    send(eng::TouchPhase::Moved, kMouseTouch, m.x, m.y);
}

void WindowSession::finger(const SDL_TouchFingerEvent& f) {
    const eng::Size surface = app::surfaceFit().surface;
    auto known = fingers_.find(f.fingerId);
    if (f.type == SDL_FINGERDOWN) {
        if (known != fingers_.end()) return;
        known = fingers_.emplace(f.fingerId, nextFingerTouch_++).first;
    } else if (known == fingers_.end()) {
        return;
    }
    // A touch screen reports fingers in 0..1 of the window's width and height, from the top left.
    send(phaseOf(f.type), known->second, static_cast<double>(f.x) * surface.width,
         static_cast<double>(f.y) * surface.height);
    if (f.type == SDL_FINGERUP) fingers_.erase(known);
}

void WindowSession::key(const SDL_KeyboardEvent& k) {
    if (k.repeat) return;
    if (k.keysym.sym == SDLK_ESCAPE || k.keysym.sym == SDLK_AC_BACK) app::hostBackKey();
}

void WindowSession::cancelMouse() {
    if (!mouseDown_) return;
    mouseDown_ = false;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    send(eng::TouchPhase::Cancelled, kMouseTouch, x, y);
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
    app::hostBackground();
}

void WindowSession::comeToForeground() {
    if (!background_) return;
    background_ = false;
    app::hostForeground();
}

void WindowSession::frame(double dt) {
    app::hostFrame(dt);
    if (app::gameEnded() || !app::gameAnimating()) return;
    // The window draws by itself, so the game has no renderer to ask.
    frame_.pixelsPerPoint = drawing_->pixelsPerPoint(app::gameWindow());
    app::buildFrame(frame_);
    drawing_->show(frame_);
}

}  // namespace host
