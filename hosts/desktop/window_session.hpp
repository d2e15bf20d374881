#pragma once
// One open window playing the game: turns SDL events into the host door's
// input and lifecycle calls (app/host_api.hpp), the window being the host's
// surface, and draws each frame.

#include <map>
#include <memory>

#include "engine/renderer.hpp"
#include "sdl_handles.hpp"
#include "window_drawing.hpp"

namespace host {

class WindowSession {
public:
    // Neither the window nor the drawing is owned; both must outlive the session.
    WindowSession(SDL_Window* window, WindowDrawing& drawing);
    // Draws with an SDL renderer, which must outlive the session.
    WindowSession(SDL_Window* window, SDL_Renderer* renderer);

    void handle(const SDL_Event& event);
    // Runs one frame of dt seconds and shows it, unless the game's frame loop is stopped.
    void frame(double dt);

    bool quitAsked() const { return quit_; }
    bool inBackground() const { return background_; }

private:
    void mouseButton(const SDL_MouseButtonEvent& button, bool down);
    void mouseMotion(const SDL_MouseMotionEvent& motion);
    void finger(const SDL_TouchFingerEvent& finger);
    void key(const SDL_KeyboardEvent& key);
    void windowEvent(const SDL_WindowEvent& window);
    void cancelMouse();
    void goToBackground();
    void comeToForeground();

    SDL_Window* window_;
    std::unique_ptr<WindowDrawing> ownDrawing_;
    WindowDrawing* drawing_;
    eng::Frame frame_;
    bool mouseDown_ = false;
    bool background_ = false;
    bool quit_ = false;
    std::map<SDL_FingerID, int> fingers_;  // each finger's touch id while it is down
    int nextFingerTouch_ = 1;              // 0 is the mouse's
};

}  // namespace host
