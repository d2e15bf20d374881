// Drawing through the engine's GL ES renderer into the host's context.
//
// Whether the current context is the one the renderer drew in is told by
// probing it (eng::GlesRenderer::surfaceCreated): it asks whether the context
// holds, under the names the renderer made, a linked program with the
// renderer's uniform where it found it and an index buffer. The probe is
// safe because it only asks: it never binds, changes or deletes anything,
// so an object the host made in a new context under an old name stays as it
// is. Its answer can be wrong only towards "new", which costs one upload of
// the atlas pages from the pixels the renderer keeps; "same" needs our own
// program and buffer in that context, which only the same context (or one
// sharing its objects) holds.
//
// A host that is told when its context was lost (Android's EGL_CONTEXT_LOST
// from a swap, a web page's "webglcontextlost", SDL's device reset) or that
// shares objects between contexts running GL code of their own would use its
// own signal instead: then it knows better than any probe, and would hand the
// renderer that answer in place of this one.

#include "app/drawing/native_drawing.hpp"

#include <memory>

#include "app/host_api.hpp"
#include "engine/director.hpp"
#include "engine/gles_renderer.hpp"
#include "engine/services.hpp"

namespace app {
namespace {

// Draws each frame into the part of the surface the game's window is fitted to.
class FittedDrawing final : public eng::Renderer {
public:
    // The fit's pixels per point, so that text is laid out at the size it is
    // shown (a dense page, a surface larger than the window) and not stretched.
    eng::Vec2 pixelsPerPoint(eng::Size window) const override {
        const SurfaceFit& fit = surfaceFit();
        if (!(window.width > 0) || !(window.height > 0) || fit.width <= 0 || fit.height <= 0) return {1, 1};
        return {static_cast<float>(fit.width) / window.width, static_cast<float>(fit.height) / window.height};
    }
    void draw(const eng::Frame& frame) override {
        const SurfaceFit& fit = surfaceFit();
        gles_.setViewport(fit.left, fit.bottom(), fit.width, fit.height);
        gles_.setSurface(static_cast<int>(fit.surface.width), static_cast<int>(fit.surface.height));
        gles_.draw(frame);
    }
    eng::GlesRenderer& gles() { return gles_; }

private:
    eng::GlesRenderer gles_;
};

// The library's one renderer, a part of the engine's services: it lives as
// long as the game it draws, and a reset of the process lets it go.
struct Drawing {
    std::unique_ptr<FittedDrawing> drawing;
};

std::unique_ptr<FittedDrawing>& theDrawing() { return eng::services().part<Drawing>().drawing; }

}  // namespace

ContextAdoption adoptCurrentContext() {
    if (!gameStarted()) return ContextAdoption::New;
    auto& drawing = theDrawing();
    if (!drawing) drawing = std::make_unique<FittedDrawing>();
    const bool same = drawing->gles().surfaceCreated();
    eng::director().setRenderer(drawing.get());
    return same ? ContextAdoption::Same : ContextAdoption::New;
}

const eng::GlesRenderer* nativeRenderer() { return theDrawing() ? &theDrawing()->gles() : nullptr; }

void stopDrawing() {
    if (eng::director().renderer() == theDrawing().get()) eng::director().setRenderer(nullptr);
    theDrawing().reset();
}

}  // namespace app
