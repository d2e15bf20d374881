#pragma once
// Frames drawn into memory with SDL's software renderer, so screenshots need
// neither a display nor a GPU.

#include <filesystem>
#include <memory>
#include <utility>
#include <string>

#include "engine/renderer.hpp"
#include "options.hpp"
#include "sdl_handles.hpp"
#include "sdl_renderer.hpp"

namespace host {

// Where a screenshot is drawn: memory of a fixed size that holds the last frame drawn.
class Canvas {
public:
    virtual ~Canvas() = default;
    // Empty when the canvas could be made.
    virtual const std::string& error() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Draws the frame; the surface holds its pixels until the next draw (null when there is no canvas).
    virtual const SDL_Surface* draw(const eng::Frame& frame) = 0;
    // Later frames draw the game's window into this box (pixels, origin at
    // the top left) and the frame's surround around it; an empty box, the
    // default, is the whole canvas.
    virtual void fitInto(SDL_Rect box) = 0;
    // Writes the last drawn pixels as a PNG, making its folder if needed. Empty on success.
    virtual std::string savePng(const std::filesystem::path& file) const = 0;
};

// Writes a surface as a PNG, making its folder if needed. Empty on success.
std::string writePng(const SDL_Surface& surface, const std::filesystem::path& file);

// Makes the canvas of the chosen drawing (unchosen: software).
std::unique_ptr<Canvas> makeCanvas(Drawing drawing, int width, int height);

class OffscreenCanvas final : public Canvas {
public:
    OffscreenCanvas(int width, int height);

    const std::string& error() const override { return error_; }
    int width() const override { return surface_ ? surface_->w : 0; }
    int height() const override { return surface_ ? surface_->h : 0; }
    const SDL_Surface* draw(const eng::Frame& frame) override;
    void fitInto(SDL_Rect box) override {
        if (painter_) painter_->fitInto(box);
    }
    std::string savePng(const std::filesystem::path& file) const override;

private:
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<SdlRenderer> painter_;
    std::string error_;
};

// Screenshots of what the director shows now, with one canvas kept while the size stays.
class Camera {
public:
    explicit Camera(Drawing drawing = Drawing::Software, std::filesystem::path drawnMarker = {})
        : drawing_(drawing), drawnMarker_(std::move(drawnMarker)) {}

    // Empty on success, else why the file could not be written.
    std::string capture(const std::filesystem::path& file, int fallbackWidth, int fallbackHeight);

private:
    Drawing drawing_;
    std::filesystem::path drawnMarker_;  // see RunnerConfig
    std::unique_ptr<Canvas> canvas_;
};

}  // namespace host
