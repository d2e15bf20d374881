#pragma once
// Turns text into textures with SDL_ttf, keeping fonts and finished text so
// that a label that does not change is rasterised once.

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "engine/geometry.hpp"
#include "sdl_handles.hpp"

namespace host {

inline const std::filesystem::path kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct TextImage {
    SDL_Texture* texture = nullptr;  // owned by the painter; null when nothing can be drawn
    int width = 0;
    int height = 0;
};

class TextPainter {
public:
    explicit TextPainter(SDL_Renderer* target);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // The text in the font (empty path: the default font) at a size in pixels.
    TextImage image(const std::filesystem::path& font, int pixelSize, const std::string& text, eng::Color3 colour);
    // Forgets the finished text (fonts stay open); after the device lost its textures.
    void dropTextures() { images_.clear(); }

private:
    struct Cached {
        TexturePtr texture;
        int width = 0;
        int height = 0;
    };
    using FontKey = std::pair<std::string, int>;
    using ImageKey = std::tuple<std::string, int, std::string, std::uint8_t, std::uint8_t, std::uint8_t>;

    TTF_Font* font(const std::filesystem::path& file, int pixelSize);
    TTF_Font* openFont(const std::filesystem::path& file, int pixelSize);

    SDL_Renderer* target_;
    bool ready_ = false;
    std::map<FontKey, FontPtr> fonts_;
    std::map<ImageKey, Cached> images_;
    std::map<std::string, bool> warned_;
};

}  // namespace host
