#include "offscreen.hpp"

#include <cmath>
#include <system_error>

#include <SDL_image.h>

#include "engine/director.hpp"
#include "gles_canvas.hpp"

namespace host {

OffscreenCanvas::OffscreenCanvas(int width, int height) {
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
    SDL_RenderPresent(renderer_.get());
    return surface_.get();
}

std::string writePng(const SDL_Surface& surface, const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return "cannot make folder " + file.parent_path().string() + ": " + ec.message();
    if (IMG_SavePNG(const_cast<SDL_Surface*>(&surface), file.string().c_str()) != 0)
        return "cannot write " + file.string() + ": " + IMG_GetError();
    return {};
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
    eng::Frame frame;
    eng::director().buildFrame(frame);
    int w = frame.window.width >= 1 ? static_cast<int>(std::lround(frame.window.width)) : fallbackWidth;
    int h = frame.window.height >= 1 ? static_cast<int>(std::lround(frame.window.height)) : fallbackHeight;
    if (frame.window.width < 1 || frame.window.height < 1)
        frame.window = {static_cast<float>(w), static_cast<float>(h)};
    if (!canvas_ || canvas_->width() != w || canvas_->height() != h) {
        canvas_.reset();  // one off-screen context at a time
        canvas_ = makeCanvas(drawing_, w, h);
    }
    if (!canvas_->error().empty()) return canvas_->error();
    canvas_->draw(frame);
    return canvas_->savePng(file);
}

}  // namespace host
