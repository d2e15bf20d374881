#pragma once
// Draws the engine's frames with OpenGL ES 2.0 into whatever context is
// current on the calling thread: the phone's surface, the desktop window, or
// an off-screen EGL surface. Only the core of ES 2.0 is used (no extension,
// no vertex array object), straight alpha blending, no dithering.
//
// Everything a screen shows (its pictures, the text's glyph pages, the
// particle dot and a white texel for fills) lives in a few atlas pages, and
// the frame's items become quads in one vertex buffer, sent once a frame and
// drawn in painting order with a draw call only where the page changes or a
// run reaches the most quads one call takes. Pictures no frame draws any
// more are let go after the frame; the screen's pictures are bounded as
// engine/screen_pictures.hpp says, and a placeholder is made no larger than
// the largest texture the context takes.
//
// The renderer keeps no copy of the pixels it sent: when the host makes a
// new surface and context (every GL object of the old one is gone) it
// forgets its GL names without deleting them and, on the next draw, makes
// the pages again from the catalogue (decoding pictures again), the glyph
// atlas and the placeholders made anew.

#include <cstddef>
#include <memory>

#include "engine/renderer.hpp"

namespace eng {

// What one frame cost the GPU side.
struct GlesFrameCounters {
    int drawCalls = 0;            // glDrawElements calls
    int vertexUploads = 0;        // glBufferData calls of the frame's vertices
    int textureUploads = 0;       // glTexImage2D / glTexSubImage2D calls
    std::size_t textureBytes = 0; // pixel bytes those calls sent
};

class GlesRenderer final : public Renderer {
public:
    GlesRenderer();
    // Deletes its GL objects only if the current context is still the one that made them.
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // The part of the surface to draw into, in its pixels (origin at the lower left).
    void setViewport(int x, int y, int width, int height);
    // The whole surface the viewport lies in, in pixels (0 x 0, the default:
    // the viewport is all there is). Where the viewport leaves some of it
    // out, that part shows the frame's surround (engine/draw_sources.hpp).
    void setSurface(int width, int height);

    // Draws as if the context's largest texture were at most `texels` a side
    // (0: as the context says). For tests standing in for a smaller GPU; it
    // takes effect when the atlas is made, so call it before the first draw.
    void limitTextureSide(int texels);

    // The host has (re)made its surface. If the current context still knows
    // this renderer's program, it is the same context and everything is kept;
    // otherwise every GL name is forgotten (not deleted) and remade on the next draw.
    // True when the context was the same one.
    bool surfaceCreated();

    // Clears the viewport to black and paints the frame's items in order,
    // after the surround on the rest of the surface.
    void draw(const Frame& frame) override;
    // The viewport's pixels per window point (1 before a viewport is set).
    Vec2 pixelsPerPoint(Size window) const override;

    // The last frame's counters.
    const GlesFrameCounters& lastFrame() const;
    // Bytes of the atlas pages the GPU holds now, and of the images packed
    // into them (pictures, placeholders, glyph pages, the dot, the white block).
    std::size_t atlasBytes() const;
    std::size_t packedBytes() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace eng
