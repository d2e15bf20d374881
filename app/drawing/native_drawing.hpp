#pragma once
// How a library with the engine's GL ES 2.0 renderer built in (the phone's,
// the web's) draws: adoptCurrentContext and stopDrawing of app/host_api.hpp
// are defined here, and the director's frames go through the renderer into
// the context the host made current, fitted to its surface. This header only
// adds what tests and benchmarks look at.

namespace eng {
class GlesRenderer;
}

namespace app {

// The renderer the library draws with, or null before a context was adopted.
const eng::GlesRenderer* nativeRenderer();

}  // namespace app
