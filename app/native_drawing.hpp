#pragma once
// How the native library draws: the director's frames go through the
// engine's GL ES 2.0 renderer into the surface the host made, whose context
// is current on the host's renderer thread.

namespace eng {
class GlesRenderer;
}

namespace tidyrooms {

// What the renderer-initialisation entry does once the host's surface (and
// its GL context) exists: starts the game on the first call (rendererInit),
// and on every call hands the renderer the surface. A later call either
// follows a new surface and context, whose objects the renderer then makes
// again, or a new size of the same one, which keeps them. From then on every
// frame the director runs is drawn. Returns whether the game is running.
bool surfaceReady(int widthPixels, int heightPixels);

// The renderer the library draws with, or null before the first surface.
const eng::GlesRenderer* nativeRenderer();

// Stops drawing and lets the renderer go, in the current context: for a clean shutdown and for tests.
void stopDrawing();

}  // namespace tidyrooms
