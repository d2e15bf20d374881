/*
 * Opens the game's window and gives it one of two ways to show frames: the engine's GL ES renderer
 * in its own context, or SDL's renderer. OpenGL ES is tried first unless the options choose
 * software, and a failed try leaves nothing behind for the second. Both drawings measure their
 * output in pixels on every call and pass it through the same fitting step, so the scale text is
 * laid out at and the box a frame is painted in agree.
 */
#include "window_drawing.hpp"

#include <cmath>
#include <ostream>

#include "app/host_api.hpp"
#include "engine/gles_renderer.hpp"
#include "sdl_renderer.hpp"

namespace host {
namespace {

// The box of the drawable (w x h pixels, origin at the top left) the game's
// window is fitted to: the host door's fit, scaled from the window's points
// to the drawable's pixels; empty while the window is the whole surface.
SDL_Rect fittedBox(int w, int h) {
    const app::SurfaceFit& fit = app::surfaceFit();
    if (fit.identity() || fit.width <= 0 || fit.height <= 0 || !(fit.surface.width > 0) || !(fit.surface.height > 0))
        return {0, 0, 0, 0};
    // The edges are rounded, not the width and height, so the box ends where the scaled right and
    // bottom edges fall. At 1.5 pixels a point, left 1 and width 3 give edges 2 and 6, so 4
    // pixels; rounding the width by itself would give 5.
    const double kx = w / static_cast<double>(fit.surface.width), ky = h / static_cast<double>(fit.surface.height);
    const auto at = [](double v) { return static_cast<int>(std::lround(v)); };
    const int left = at(fit.left * kx), top = at(fit.top * ky);
    return {left, top, at((fit.left + fit.width) * kx) - left, at((fit.top + fit.height) * ky) - top};
}

class SdlRendererDrawing final : public WindowDrawing {
public:
    explicit SdlRendererDrawing(SDL_Renderer* renderer, RendererPtr owned = {})
        : owned_(std::move(owned)), target_(renderer), painter_(renderer) {}
    eng::Vec2 pixelsPerPoint(eng::Size window) const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(target_, &w, &h);
        if (const SDL_Rect box = fittedBox(w, h); box.w > 0) {
            w = box.w;
            h = box.h;
        }
        // Nothing can be divided by an empty window, so the scale falls back to 1; written as !(x
        // > 0), the test also catches NaN.
        if (!(window.width > 0) || !(window.height > 0) || w <= 0 || h <= 0) return {1, 1};
        return {static_cast<float>(w) / window.width, static_cast<float>(h) / window.height};
    }
    void show(const eng::Frame& frame) override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(target_, &w, &h);
        // Fitted anew for each frame, so a resized window is followed; an empty box makes the
        // painter use the whole output.
        painter_.fitInto(fittedBox(w, h));
        painter_.draw(frame);
        SDL_RenderPresent(target_);
    }
    void deviceReset() override { painter_.dropTextures(); }
    const char* name() const override { return "SDL renderer"; }

private:
    // Empty when the caller keeps the renderer. Declared before painter_ so that it is destroyed
    // after it: the painter's textures must go while their renderer still exists.
    RendererPtr owned_;
    SDL_Renderer* target_;
    SdlRenderer painter_;
};

class GlesDrawing final : public WindowDrawing {
public:
    GlesDrawing(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    ~GlesDrawing() override {
        // The renderer's objects go with the context they were made in.
        SDL_GL_MakeCurrent(window_, context_);
        // Reset by hand, because members are destroyed only after this body, when the context
        // would already be gone.
        renderer_.reset();
        SDL_GL_DeleteContext(context_);
    }
    GlesDrawing(const GlesDrawing&) = delete;
    GlesDrawing& operator=(const GlesDrawing&) = delete;

    eng::Vec2 pixelsPerPoint(eng::Size window) const override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        if (!(window.width > 0) || !(window.height > 0) || w <= 0 || h <= 0) return {1, 1};
        if (const SDL_Rect box = fittedBox(w, h); box.w > 0) {
            w = box.w;
            h = box.h;
        }
        return {static_cast<float>(w) / window.width, static_cast<float>(h) / window.height};
    }
    void show(const eng::Frame& frame) override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        // With a drawable 1000 pixels high and a box at y 100, 700 high, the viewport starts at
        // row 200 from the bottom.
        if (const SDL_Rect box = fittedBox(w, h); box.w > 0) {
            // GL counts rows from the bottom.
            renderer_->setViewport(box.x, h - box.y - box.h, box.w, box.h);
            renderer_->setSurface(w, h);
        } else {
            renderer_->setViewport(0, 0, w, h);
            // Clears the size an earlier frame with a box may have set.
            renderer_->setSurface(0, 0);
        }
        renderer_->draw(frame);
        SDL_GL_SwapWindow(window_);
    }
    void deviceReset() override { renderer_->surfaceCreated(); }
    const char* name() const override { return "OpenGL ES"; }

private:
    // Not owned. OpenWindow declares its window before its drawing, so the drawing is destroyed
    // first and can still make its context current.
    SDL_Window* window_;
    SDL_GLContext context_;
    std::unique_ptr<eng::GlesRenderer> renderer_ = std::make_unique<eng::GlesRenderer>();
};

Uint32 windowFlags(const Options& o) {
    return SDL_WINDOW_ALLOW_HIGHDPI | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

WindowPtr createWindow(const Options& o, Uint32 extraFlags) {
    return WindowPtr(SDL_CreateWindow("Tidy Rooms", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                      windowFlags(o) | extraFlags));
}

// A window with an OpenGL ES 2.0 context, or why there is none.
std::string openGlesWindow(const Options& o, OpenWindow& w) {
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    w.window = createWindow(o, SDL_WINDOW_OPENGL);
    if (!w.window) return SDL_GetError();
    SDL_GLContext context = SDL_GL_CreateContext(w.window.get());
    if (!context) {
        // Copied before the window goes, since SDL keeps one error text that later calls may
        // replace.
        std::string why = SDL_GetError();
        w.window.reset();
        return why;
    }
    SDL_GL_SetSwapInterval(1);
    w.drawing = std::make_unique<GlesDrawing>(w.window.get(), context);
    return {};
}

void openSdlRendererWindow(const Options& o, OpenWindow& w) {
    w.window = createWindow(o, 0);
    if (!w.window) {
        w.error = std::string("SDL cannot open a window: ") + SDL_GetError();
        return;
    }
    RendererPtr renderer(SDL_CreateRenderer(w.window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // The second try does not ask for vsync; the play loop's own delay then paces the frames.
    if (!renderer) renderer.reset(SDL_CreateRenderer(w.window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        // The drawing stays null here, so callers must check the error before using it.
        w.error = std::string("SDL cannot draw in the window: ") + SDL_GetError();
        return;
    }
    SDL_Renderer* target = renderer.get();
    w.drawing = std::make_unique<SdlRendererDrawing>(target, std::move(renderer));
}

}  // namespace

std::unique_ptr<WindowDrawing> sdlRendererDrawing(SDL_Renderer* renderer) {
    return std::make_unique<SdlRendererDrawing>(renderer);
}

OpenWindow openWindow(const Options& options, std::ostream& out) {
    OpenWindow w;
    if (options.drawing != Drawing::Software) {
        const std::string why = openGlesWindow(options, w);
        if (why.empty()) return w;
        out << "tidyrooms: no OpenGL ES 2 context (" << why << "): drawing with SDL's renderer" << std::endl;
    }
    openSdlRendererWindow(options, w);
    return w;
}

}  // namespace host
