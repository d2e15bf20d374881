#pragma once
// Frames drawn into memory with SDL's software renderer, so screenshots need
// neither a display nor a GPU.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/renderer.hpp"
#include "sdl_handles.hpp"
#include "sdl_renderer.hpp"

namespace host {

class OffscreenCanvas {
public:
    OffscreenCanvas(int width, int height);

    // Empty when the canvas could be made.
    const std::string& error() const { return error_; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }

    // Draws the frame; the surface holds the pixels until the next draw.
    const SDL_Surface* draw(const eng::Frame& frame);
    // Writes the last drawn pixels as a PNG, making its folder if needed. Empty on success.
    std::string savePng(const std::filesystem::path& file) const;

private:
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<SdlRenderer> painter_;
    std::string error_;
};

// Screenshots of what the director shows now, with one canvas kept while the size stays.
class Camera {
public:
    // Empty on success, else why the file could not be written.
    std::string capture(const std::filesystem::path& file, int fallbackWidth, int fallbackHeight);

private:
    std::unique_ptr<OffscreenCanvas> canvas_;
};

}  // namespace host
