#pragma once
// Filled shapes for SDL_RenderGeometry: outlines around the origin, turned
// and moved into place, drawn as a fan of triangles.

#include <span>
#include <vector>

#include <SDL.h>

namespace host {

// The outline of a w x h box centred on the origin with rounded corners
// (radius 0: a plain rectangle), in order around the box.
std::vector<SDL_FPoint> boxOutline(float w, float h, float radius);

// Fills the outline turned counter-clockwise by `angle` degrees (as seen on
// screen) and centred on `centre`, in output pixels with y growing downwards.
void fillOutline(SDL_Renderer* target, std::span<const SDL_FPoint> outline, SDL_FPoint centre, float angle,
                 SDL_Color colour);

}  // namespace host
