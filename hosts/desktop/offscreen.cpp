/*
 * Draws the game's frames into memory and saves them as PNG files. A capture takes the current
 * frame from the director, picks a canvas size from the surface fit or the frame's own window,
 * draws, and writes the pixels out. The canvas is kept from one capture to the next and remade
 * when the size changes. Problems travel back as texts, an empty one meaning success, and a canvas
 * that could not be made keeps its reason in error().
 */
#include "offscreen.hpp"

#include <cmath>

#include "app/host_api.hpp"
#include "engine/director.hpp"
#include "gles_canvas.hpp"
#include "output_file.hpp"
#include "png_encoder.hpp"

namespace host {

OffscreenCanvas::OffscreenCanvas(int width, int height) {
    // Surface, renderer and painter are made in this order because each draws through the one
    // before. A failure stops here with the painter still null, which draw() and fitInto() test.
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
        error_ = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
                 " picture: " + SDL_GetError();
        return;
    }
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        error_ = std::string("cannot draw into memory: ") + SDL_GetError();
        return;
    }
    painter_ = std::make_unique<SdlRenderer>(renderer_.get());
}

const SDL_Surface* OffscreenCanvas::draw(const eng::Frame& frame) {
    if (!painter_) return nullptr;
    painter_->draw(frame);
    // SDL may hold drawing commands back in a batch; presenting carries them out, so the pixels
    // are in the surface before it is returned.
    SDL_RenderPresent(renderer_.get());
    return surface_.get();
}

std::string writePng(const SDL_Surface& surface, const std::filesystem::path& file) {
    // Encoded in memory, where nothing can fail half-way, then written whole and checked.
    std::string png;
    if (std::string problem = encodePng(surface, png); !problem.empty()) return "cannot write " + file.string() + ": " + problem;
    return writeOutputFile(file, png);
}

std::string OffscreenCanvas::savePng(const std::filesystem::path& file) const {
    if (!surface_) return error_;
    return writePng(*surface_, file);
}

std::unique_ptr<Canvas> makeCanvas(Drawing drawing, int width, int height) {
    if (drawing == Drawing::Gles) return std::make_unique<GlesCanvas>(width, height);
    return std::make_unique<OffscreenCanvas>(width, height);
}

std::string Camera::capture(const std::filesystem::path& file, int fallbackWidth, int fallbackHeight) {
    // The screenshot is the host's surface: the window drawn into its fitted
    // box, the surround around it (a kept shape, a safe area, a later
    // surface of another size), text laid out at the box's pixels per point.
    const app::SurfaceFit& fit = app::surfaceFit();
    // The sides are tested because they are divided by and into just below. When this is false the
    // box stays empty, which means the whole canvas.
    const bool fitted = !fit.identity() && fit.width > 0 && fit.height > 0 && fit.window.width > 0 &&
                        fit.window.height > 0;
    eng::Frame frame;
    if (fitted) {
        frame.pixelsPerPoint = {static_cast<float>(fit.width) / fit.window.width,
                                static_cast<float>(fit.height) / fit.window.height};
    }
    eng::director().buildFrame(frame);
    // A window side under one point means there is no usable size yet. The caller's size then
    // stands in, and the frame is given the same numbers so that it agrees with the canvas.
    int w = frame.window.width >= 1 ? static_cast<int>(std::lround(frame.window.width)) : fallbackWidth;
    int h = frame.window.height >= 1 ? static_cast<int>(std::lround(frame.window.height)) : fallbackHeight;
    if (frame.window.width < 1 || frame.window.height < 1)
        frame.window = {static_cast<float>(w), static_cast<float>(h)};
    SDL_Rect box{0, 0, 0, 0};
    if (fitted) {
        box = {fit.left, fit.top, fit.width, fit.height};
        w = static_cast<int>(fit.surface.width);
        h = static_cast<int>(fit.surface.height);
    }
    if (!canvas_ || canvas_->width() != w || canvas_->height() != h) {
        canvas_.reset();  // one off-screen context at a time
        canvas_ = makeCanvas(drawing_, w, h);
    }
    if (!canvas_->error().empty()) return canvas_->error();
    // Set at each capture, even when empty, because a kept canvas would otherwise still hold the
    // box of an earlier one.
    canvas_->fitInto(box);
    canvas_->draw(frame);
    return canvas_->savePng(file);
}

}  // namespace host
