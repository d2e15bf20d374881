/*
 * Builds the outline of a box as points around the origin and paints an outline as a fan of
 * triangles. Neither function keeps state: the points of the first can go to the second, which
 * turns them, moves them to their centre and hands SDL the whole shape in one geometry call. The
 * fan's hub is the centre, so an outline must be one that can be seen whole from its origin, as a
 * box can.
 */
#include "shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host {
namespace {

constexpr int kCornerSegments = 6;

}  // namespace

std::vector<SDL_FPoint> boxOutline(float w, float h, float radius) {
    float hw = w / 2, hh = h / 2;
    // Neighbouring corners would overlap beyond half the shorter side: a 10 x 4 box asked for
    // radius 5 gets 2.
    radius = std::clamp(radius, 0.0f, std::min(hw, hh));
    if (radius <= 0) return {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    // Corner centres, going round with y downwards: top right, bottom right, bottom left, top left.
    const SDL_FPoint centres[4] = {{hw - radius, -hh + radius}, {hw - radius, hh - radius},
                                   {-hw + radius, hh - radius}, {-hw + radius, -hh + radius}};
    std::vector<SDL_FPoint> points;
    points.reserve(4 * (kCornerSegments + 1));
    for (int corner = 0; corner < 4; ++corner) {
        // With y downwards the angles run clockwise on screen: corner 0 goes from -90 to 0
        // degrees, top edge to right edge. Both ends are included, giving 7 points a corner and 28
        // in all; the straight sides are the gaps between corners.
        float start = -90.0f + 90.0f * static_cast<float>(corner);
        for (int s = 0; s <= kCornerSegments; ++s) {
            float a = (start + 90.0f * static_cast<float>(s) / kCornerSegments) * std::numbers::pi_v<float> / 180;
            points.push_back({centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
        }
    }
    return points;
}

void fillOutline(SDL_Renderer* target, std::span<const SDL_FPoint> outline, SDL_FPoint centre, float angle,
                 SDL_Color colour) {
    if (outline.size() < 3) return;
    float radians = angle * std::numbers::pi_v<float> / 180;
    float c = std::cos(radians), s = std::sin(radians);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(outline.size() + 1);
    vertices.push_back({centre, colour, {0, 0}});
    for (SDL_FPoint p : outline) {
        // With y downwards, a counter-clockwise turn on screen maps (x, y) to (x c + y s, -x s + y c).
        vertices.push_back({{centre.x + p.x * c + p.y * s, centre.y - p.x * s + p.y * c}, colour, {0, 0}});
    }
    std::vector<int> indices;
    indices.reserve(outline.size() * 3);
    int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        indices.push_back(0);
        indices.push_back(1 + i);
        // The modulo closes the fan: with 4 points the last triangle is 0, 4, 1.
        indices.push_back(1 + (i + 1) % n);
    }
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(target, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace host
