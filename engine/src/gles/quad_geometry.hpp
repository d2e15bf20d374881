#pragma once
// Where a draw item's quad lands, in window points: boxes turned about
// their centre, boxes cut to whole output pixels as the software renderer
// places a copy, and whether a quad can be seen at all.

#include "engine/geometry.hpp"
#include "quad_batch.hpp"

namespace eng::gles {

// A box of width x height about `centre`, turned counter-clockwise; a negative side mirrors it.
QuadCorners turnedBox(Vec2 centre, float width, float height, float angleDegrees);

// An unturned box on whole output pixels: its corner and its sides cut to
// whole pixels, as the software renderer places a copy, so a picture shown
// at its size lands texel for pixel and both renderers cover the same pixels.
// `sx` and `sy` are the output's pixels per window point.
QuadCorners pixelBox(Vec2 centre, float width, float height, Size window, float sx, float sy);

// Whether the quad lies wholly outside the window, or covers nothing.
bool outside(const QuadCorners& quad, Size window);

}  // namespace eng::gles
