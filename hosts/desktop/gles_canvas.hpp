#pragma once
// Frames drawn by the engine's GL ES 2.0 renderer, the phone's, into an
// off-screen EGL surface, for screenshots without a display.

#include <memory>

#include "egl_offscreen.hpp"
#include "engine/gles_renderer.hpp"
#include "offscreen.hpp"

namespace host {

class GlesCanvas final : public Canvas {
public:
    GlesCanvas(int width, int height);

    const std::string& error() const override { return error_; }
    int width() const override { return gl_.width(); }
    int height() const override { return gl_.height(); }
    const SDL_Surface* draw(const eng::Frame& frame) override;
    void fitInto(SDL_Rect box) override { box_ = box; }
    std::string savePng(const std::filesystem::path& file) const override;

    const eng::GlesRenderer& renderer() const { return renderer_; }

private:
    EglOffscreen gl_;
    eng::GlesRenderer renderer_;  // made after the context, gone before it
    SurfacePtr pixels_;
    SDL_Rect box_{0, 0, 0, 0};
    std::string error_;
};

}  // namespace host
