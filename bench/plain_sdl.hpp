#pragma once
// The yardstick for the engine's drawing: a plain SDL program that draws the
// same pictures at the same places and sizes as a frame of the game, with
// SDL_RenderCopyEx and nothing else, through SDL's software renderer on a
// surface of its own. Everything that is not drawing (decoding pictures,
// rasterising text, working out the boxes) is done once, beforehand.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/renderer.hpp"
#include "engine/text.hpp"
#include "sdl_handles.hpp"

namespace bench {

class PlainSdlProgram {
public:
    PlainSdlProgram(int width, int height);
    ~PlainSdlProgram();
    PlainSdlProgram(const PlainSdlProgram&) = delete;
    PlainSdlProgram& operator=(const PlainSdlProgram&) = delete;

    // Takes the pictures, places and sizes from a frame of the game. Returns
    // an error text, or "" when every item can be drawn as a plain copy.
    std::string prepare(const eng::Frame& frame);
    // Clears the surface and copies every picture onto it.
    const SDL_Surface* draw();
    std::size_t copies() const { return copies_.size(); }

private:
    eng::PictureSet set_ = eng::PictureSet::OneX;
    struct Copy {
        SDL_Texture* texture;
        SDL_FRect box;  // in floats, as the engine's renderer places its copies
        double angle;  // clockwise, as SDL turns
        SDL_RendererFlip flip;
        SDL_Color mod;
    };
    std::string addPicture(const eng::DrawItem& item);
    std::string addText(const eng::Frame& frame, const eng::DrawItem& item);
    std::string addDot(const eng::DrawItem& item);
    // The picture's texture, loaded on its first use; null, with `error` said, when it cannot be.
    SDL_Texture* pictureTexture(const eng::CataloguePicture& picture, std::string& error);
    void addCopy(SDL_Texture* texture, float centreX, float centreY, float w, float h, float angle, SDL_Color mod);
    SDL_Texture* disc();

    float height_;
    host::SurfacePtr surface_;
    host::RendererPtr renderer_;
    std::map<std::string, host::TexturePtr> pictures_;
    std::vector<host::TexturePtr> texts_;
    host::TexturePtr disc_;
    std::vector<Copy> copies_;
};

// The share (0 to 1) of pixels in which two surfaces of one size and format differ.
double differingPixels(const SDL_Surface& a, const SDL_Surface& b);

}  // namespace bench
