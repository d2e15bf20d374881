#include "sdl_gles_peer.hpp"

#include <GLES2/gl2.h>

#include <cstdint>
#include <cstring>

namespace bench {

SdlGlesPeer::SdlGlesPeer(int width, int height) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // Our renderer filters every picture bilinearly: the peer does the same
    // work per pixel, or it would be timed at a cheaper, coarser picture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_VideoInit("offscreen") != 0) {
        error_ = std::string("SDL's offscreen video driver: ") + SDL_GetError();
        return;
    }
    videoStarted_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window_.reset(SDL_CreateWindow("peer", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
    if (window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_.get(), &info) != 0 || std::strcmp(info.name, "opengles2") != 0) {
        error_ = std::string("no opengles2 renderer from SDL: ") + (renderer_ ? info.name : SDL_GetError());
        return;
    }
    context_ = SDL_GL_GetCurrentContext();
    painter_ = std::make_unique<host::SdlRenderer>(renderer_.get());
}

SdlGlesPeer::~SdlGlesPeer() {
    painter_.reset();
    if (renderer_) makeCurrent();
    renderer_.reset();
    window_.reset();
    if (videoStarted_) SDL_VideoQuit();
}

void SdlGlesPeer::makeCurrent() {
    // SDL skips making current what it believes is current; another context
    // may have been made current behind its back since.
    SDL_GL_MakeCurrent(window_.get(), nullptr);
    SDL_GL_MakeCurrent(window_.get(), context_);
}

void SdlGlesPeer::draw(const eng::Frame& frame) {
    if (!painter_) return;
    painter_->draw(frame);
    SDL_RenderFlush(renderer_.get());
    glFinish();
}

bool SdlGlesPeer::drewSomething() const {
    if (!renderer_) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    const SDL_Rect middle{w / 2, h / 2, 1, 1};
    std::uint32_t pixel = 0;
    if (SDL_RenderReadPixels(renderer_.get(), &middle, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return false;
    return (pixel & 0x00FFFFFFu) != 0;
}

}  // namespace bench
