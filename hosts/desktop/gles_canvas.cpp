/*
 * Draws frames through the GL renderer into an off-screen surface and copies the result into an
 * SDL surface the canvas owns. A failure during construction is kept as text, and from then on
 * draw returns null and savePng returns that text.
 */
#include "gles_canvas.hpp"

#include <cstring>

namespace host {

GlesCanvas::GlesCanvas(int width, int height) : gl_(width, height) {
    if (!gl_.error().empty()) {
        error_ = "cannot draw with GL ES off-screen: " + gl_.error();
        return;
    }
    pixels_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!pixels_) error_ = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
                           " picture: " + SDL_GetError();
}

const SDL_Surface* GlesCanvas::draw(const eng::Frame& frame) {
    if (!error_.empty() || !gl_.makeCurrent()) return nullptr;
    // An empty box means the whole surface. On a surface 600 high, a box at y 50 and 400 high gets
    // viewport y 150.
    if (box_.w > 0 && box_.h > 0) {
        // GL counts rows from the bottom.
        renderer_.setViewport(box_.x, gl_.height() - box_.y - box_.h, box_.w, box_.h);
        renderer_.setSurface(gl_.width(), gl_.height());
    } else {
        renderer_.setViewport(0, 0, gl_.width(), gl_.height());
        renderer_.setSurface(0, 0);
    }
    renderer_.draw(frame);
    const std::vector<std::uint8_t> rgba = gl_.readPixels();
    const auto rowBytes = static_cast<std::size_t>(gl_.width()) * 4;
    for (int y = 0; y < gl_.height() && !rgba.empty(); ++y) {
        // SDL may pad its rows, so the target advances by pitch while the source rows are packed.
        std::memcpy(static_cast<std::uint8_t*>(pixels_->pixels) + y * pixels_->pitch,
                    &rgba[static_cast<std::size_t>(y) * rowBytes], rowBytes);
    }
    // Still owned by the canvas; the next draw writes over it.
    return pixels_.get();
}

std::string GlesCanvas::savePng(const std::filesystem::path& file) const {
    if (!error_.empty()) return error_;
    return writePng(*pixels_, file);
}

}  // namespace host
