/*
 * Ties the host's surface to the director: surfaceReady starts the game, makes the one renderer on
 * first use and attaches it, and stopDrawing detaches and destroys it.
 */
#include "app/native_drawing.hpp"

#include <memory>

#include "app/entry.hpp"
#include "engine/director.hpp"
#include "engine/gles_renderer.hpp"

namespace tidyrooms {
namespace {

// The library's one renderer; it lives as long as the game it draws.
std::unique_ptr<eng::GlesRenderer>& theRenderer() {
    static std::unique_ptr<eng::GlesRenderer> renderer;
    return renderer;
}

}  // namespace

bool surfaceReady(int widthPixels, int heightPixels) {
    if (!rendererInit(widthPixels, heightPixels)) return false;
    auto& renderer = theRenderer();
    if (!renderer) renderer = std::make_unique<eng::GlesRenderer>();
    renderer->surfaceCreated();
    renderer->setViewport(0, 0, widthPixels, heightPixels);
    eng::director().setRenderer(renderer.get());
    return true;
}

const eng::GlesRenderer* nativeRenderer() { return theRenderer().get(); }

void stopDrawing() {
    // Detached before the reset, so the director is not left pointing at a destroyed renderer; a
    // different renderer set meanwhile stays attached.
    if (eng::director().renderer() == theRenderer().get()) eng::director().setRenderer(nullptr);
    theRenderer().reset();
}

}  // namespace tidyrooms
