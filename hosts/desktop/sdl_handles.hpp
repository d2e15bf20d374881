/*
 * Gives SDL objects unique_ptr handles that free them on leaving scope. SDL_DestroyRenderer also
 * frees the renderer's textures, so texture handles must go before their renderer.
 */
#pragma once
// Owning handles for SDL objects: each is released by its own SDL function.

#include <memory>

#include <SDL.h>
#include <SDL_mixer.h>

namespace host {

// The release function is a template argument, so the deleter stores nothing and takes no space.
template <class T, void (*Release)(T*)>
struct SdlReleaser {
    void operator()(T* p) const {
        if (p) Release(p);
    }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlReleaser<SDL_Window, SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlReleaser<SDL_Renderer, SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlReleaser<SDL_Texture, SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlReleaser<SDL_Surface, SDL_FreeSurface>>;
using MusicPtr = std::unique_ptr<Mix_Music, SdlReleaser<Mix_Music, Mix_FreeMusic>>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, SdlReleaser<Mix_Chunk, Mix_FreeChunk>>;

}  // namespace host
