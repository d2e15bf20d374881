#pragma once
// The peer the GL ES renderer must beat: SDL's own OpenGL ES 2 renderer
// drawing the same frames through the desktop host's SDL renderer backend.
// It runs on SDL's offscreen video driver (an EGL pbuffer: Mesa's llvmpipe
// here, as for the engine's renderer) with SDL_RENDER_DRIVER=opengles2.
//
// SDL and the engine's renderer each have a context of their own on the one
// thread: draw() makes SDL's current, and the caller makes its own current
// again before it draws (EglOffscreen::makeCurrent).

#include <memory>
#include <string>

#include "engine/renderer.hpp"
#include "sdl_handles.hpp"
#include "sdl_renderer.hpp"

namespace bench {

class SdlGlesPeer {
public:
    SdlGlesPeer(int width, int height);
    ~SdlGlesPeer();
    SdlGlesPeer(const SdlGlesPeer&) = delete;
    SdlGlesPeer& operator=(const SdlGlesPeer&) = delete;

    // Empty when SDL gave an ES 2 renderer on its offscreen driver.
    const std::string& error() const { return error_; }
    // Makes SDL's context current (it keeps its own note of what is current).
    void makeCurrent();
    // Draws the frame and waits for its pixels (glFinish), SDL's context current.
    void draw(const eng::Frame& frame);
    // Whether the middle of the last frame is other than black (read back from SDL's renderer).
    bool drewSomething() const;
    // SDL's draw commands of the last frame.
    int drawCommands() const { return painter_ ? painter_->lastFrameDrawCommands() : 0; }

private:
    bool videoStarted_ = false;
    host::WindowPtr window_;
    host::RendererPtr renderer_;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<host::SdlRenderer> painter_;
    std::string error_;
};

}  // namespace bench
