#pragma once
// Draws the engine's frames with an SDL_Renderer: a window's, or a software
// one on a surface for screenshots. The pixels it draws come from the
// engine's drawing sources (engine/draw_sources.hpp): this file only turns
// them into SDL textures and copies them.

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/draw_sources.hpp"
#include "engine/picture.hpp"
#include "engine/renderer.hpp"
#include "engine/screen_pictures.hpp"
#include "sdl_handles.hpp"

namespace host {

class SdlRenderer final : public eng::Renderer {
public:
    // The SDL renderer stays the caller's; it must outlive this object.
    explicit SdlRenderer(SDL_Renderer* target);

    // Clears to black and paints the frame's items in order; with a box
    // set, the output around the box first shows the frame's surround
    // (engine/draw_sources.hpp).
    void draw(const eng::Frame& frame) override;
    // Draws the game's window into this box of the output (pixels, origin
    // at the top left); an empty box, the default, is the whole output.
    void fitInto(SDL_Rect box) { box_ = box; }
    // The renderer's output pixels per window point.
    eng::Vec2 pixelsPerPoint(eng::Size window) const override;

    // Forgets every texture so each is made again on its next use: after the
    // graphics device lost them.
    void dropTextures();

    // The copies and geometry calls the last frame made of SDL's renderer
    // (each one of its draw commands).
    int lastFrameDrawCommands() const { return drawCommands_; }

private:
    // From window points (origin at the lower left) to the output's pixels (origin at the top left).
    struct Mapping {
        float sx = 1;
        float sy = 1;
        float windowHeight = 0;
        float left = 0;  // the window's top left corner on the output
        float top = 0;
        SDL_FPoint point(eng::Vec2 p) const { return {left + p.x * sx, top + (windowHeight - p.y) * sy}; }
    };

    // The box the window is drawn in: box_, or the whole output.
    SDL_Rect windowBox() const;
    // Paints the frame's surround over the output and clips the frame to the box.
    void drawSurround(const eng::Frame& frame, const SDL_Rect& box);
    // Makes the textures of the frame's pictures that have none yet, decoding several at once.
    void preload(const eng::Frame& frame);
    // Forgets the pictures and placeholders the last frame did not draw.
    void dropUnused();
    void drawItem(const eng::Frame& frame, const eng::DrawItem& item);
    void drawPicture(const eng::DrawItem& item);
    void drawPlaceholder(const eng::DrawItem& item, const std::string& name, eng::PixelSize wanted);
    void drawText(const eng::Frame& frame, const eng::DrawItem& item);
    void drawDot(const eng::DrawItem& item);
    void drawFill(const eng::DrawItem& item);
    // Copies a texture over a box of w x h pixels centred on `centre` (output
    // pixels), turned counter-clockwise by `angle`; negative sides mirror it.
    void copyTurned(SDL_Texture* texture, SDL_FPoint centre, float w, float h, float angle);
    // The picture's texture, made from the catalogue's pixels the first time it is drawn.
    SDL_Texture* pictureTexture(const eng::CataloguePicture& picture);
    // The set the picture is drawn in this frame: the one it is admitted in, as far as it has that file.
    eng::PictureSet drawnSet(const eng::CataloguePicture& picture) const;
    // Makes the texture (or notes, with the reason, that there is none) on the drawing thread.
    SDL_Texture* storePicture(const std::string& path, const eng::Image& image, std::string error);
    SDL_Texture* discTexture();
    // The placeholder's pixels at a size chosen by the engine's rule.
    SDL_Texture* placeholderTexture(const std::string& name, eng::PixelSize size);
    // The glyph page's texture, made again when the atlas wrote into the page.
    SDL_Texture* glyphPageTexture(const eng::GlyphAtlas& atlas, int page);

    SDL_Renderer* target_;
    SDL_Rect box_{0, 0, 0, 0};
    Mapping map_;
    int drawCommands_ = 0;
    eng::ScreenPictures screen_;
    eng::PlaceholderSizes placeholderSizes_;
    const eng::GlyphAtlas* glyphAtlas_ = nullptr;  // whose pages glyphPages_ hold
    std::weak_ptr<const void> glyphAtlasLifetime_;
    struct GlyphPageTexture {
        TexturePtr texture;
        std::uint64_t revision = 0;
    };
    std::vector<GlyphPageTexture> glyphPages_;
    // Reused by every label, to spare allocations.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<std::uint32_t> pagePixels_;
    std::map<std::tuple<std::string, int, int>, TexturePtr> placeholders_;  // by name, width and height
    struct Picture {
        TexturePtr texture;  // null when the file would not load
        bool drawn = false;  // by the frame being drawn
    };
    std::map<std::string, Picture> pictures_;  // by file
    TexturePtr disc_;
};

}  // namespace host
