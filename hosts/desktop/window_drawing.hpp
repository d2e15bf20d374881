#pragma once
// How a window shows the engine's frames: through the engine's GL ES 2.0
// renderer in an OpenGL ES 2 context, as the phone draws, or, where no such
// context can be had, through SDL's own renderer.

#include <iosfwd>
#include <memory>
#include <string>

#include "engine/renderer.hpp"
#include "options.hpp"
#include "sdl_handles.hpp"

namespace host {

class WindowDrawing {
public:
    virtual ~WindowDrawing() = default;
    // The window's output pixels per game point, which the frame's text is
    // laid out at (more than 1 on a high-density or enlarged window).
    virtual eng::Vec2 pixelsPerPoint(eng::Size window) const = 0;
    // Draws the frame and puts it on screen.
    virtual void show(const eng::Frame& frame) = 0;
    // The graphics device lost what it held (SDL's render targets or device were reset).
    virtual void deviceReset() = 0;
    // "OpenGL ES" or "SDL renderer", for messages.
    virtual const char* name() const = 0;
};

// Draws with an SDL renderer the caller keeps.
std::unique_ptr<WindowDrawing> sdlRendererDrawing(SDL_Renderer* renderer);

struct OpenWindow {
    WindowPtr window;
    std::unique_ptr<WindowDrawing> drawing;
    std::string error;  // empty when the window is open and drawing can start
};

// Opens the game's window. Unless the options ask for the software
// renderer, it comes with an OpenGL ES 2.0 context drawn by the engine's
// renderer; where that cannot be had it draws with SDL's renderer and says
// so once on `out`.
OpenWindow openWindow(const Options& options, std::ostream& out);

}  // namespace host
