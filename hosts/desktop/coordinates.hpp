#pragma once
// Scripts and the desktop speak of window points with the origin at the lower
// left, like the game; touches reach the engine as view points, origin at
// the top left.

#include "engine/geometry.hpp"

namespace host {

constexpr eng::Vec2 windowToView(eng::Vec2 window, float windowHeight) { return {window.x, windowHeight - window.y}; }

// A touch screen reports fingers in 0..1 of the window's width and height, from the top left.
constexpr eng::Vec2 fingerToView(float nx, float ny, eng::Size window) { return {nx * window.width, ny * window.height}; }

}  // namespace host
