/*
 * Computes quad corners on the CPU in window points with y upwards, always in the order of the
 * stored picture's corners. Since that order also fixes the texels, swapping or turning corners is
 * all that mirroring and rotation need.
 */
#include "quad_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace eng::gles {

// Each corner offset is rotated, then moved to the centre: a 4 x 2 box at (10, 10) turned by 90
// degrees has its top left at (9, 8).
QuadCorners turnedBox(Vec2 centre, float width, float height, float angleDegrees) {
    const float radians = angleDegrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians), s = std::sin(radians);
    const float hw = width / 2, hh = height / 2;
    auto at = [&](float dx, float dy) { return Vec2{centre.x + dx * c - dy * s, centre.y + dx * s + dy * c}; };
    // The stored picture's top row is at +hh (y grows upwards); a negative side mirrors it.
    return {{at(-hw, hh), at(hw, hh), at(hw, -hh), at(-hw, -hh)}};
}

// Works in pixels counted down from the top, then converts back, so sx and sy must not be 0. At
// scale 1 in a window 20 high, a 5 x 5 box at (10, 10) starts at pixel 7.5, cut to 7, and spans x
// 7 to 12 and y 13 down to 8.
QuadCorners pixelBox(Vec2 centre, float width, float height, Size window, float sx, float sy) {
    const float cx = centre.x * sx, cy = (window.height - centre.y) * sy;
    const float w = std::fabs(width * sx), h = std::fabs(height * sy);
    const auto left = static_cast<float>(static_cast<long>(cx - w / 2));
    const auto top = static_cast<float>(static_cast<long>(cy - h / 2));
    // The side is cut separately from the corner, so the size does not vary with position; under
    // one pixel it becomes 0.
    const auto right = left + static_cast<float>(static_cast<long>(w));
    const auto bottom = top + static_cast<float>(static_cast<long>(h));
    float x0 = left / sx, x1 = right / sx;
    float y0 = window.height - top / sy, y1 = window.height - bottom / sy;
    if (width < 0) std::swap(x0, x1);
    if (height < 0) std::swap(y0, y1);
    return {{Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}};
}

// Tests the bounding box, so a turned quad may be kept though it just misses a window corner.
// Touching an edge counts as outside.
bool outside(const QuadCorners& q, Size window) {
    float minX = q.points[0].x, maxX = minX, minY = q.points[0].y, maxY = minY;
    for (const Vec2& p : q.points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return maxX <= 0 || maxY <= 0 || minX >= window.width || minY >= window.height || minX == maxX || minY == maxY;
}

}  // namespace eng::gles
