#pragma once
// Plain value types of the engine: points, sizes, rectangles and colours.
// Coordinates are in window points with the origin at the lower left.

#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
};

struct Size {
    float width = 0;
    float height = 0;

    friend constexpr bool operator==(Size a, Size b) = default;
};

// An axis-aligned rectangle given by its lower-left corner and its size.
// Both tests are closed: a point on an edge is inside, and two rectangles
// that only share an edge intersect.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr float minX() const { return x; }
    constexpr float minY() const { return y; }
    constexpr float maxX() const { return x + width; }
    constexpr float maxY() const { return y + height; }
    constexpr Vec2 centre() const { return {x + width / 2, y + height / 2}; }

    constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersects(const Rect& o) const {
        return !(o.minX() > maxX() || o.maxX() < minX() || o.minY() > maxY() || o.maxY() < minY());
    }
    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

struct Color3 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    friend constexpr bool operator==(Color3 a, Color3 b) = default;
};

inline constexpr Color3 kWhite{255, 255, 255};
inline constexpr Color3 kYellow{255, 255, 0};
inline constexpr Color3 kRed{255, 0, 0};
inline constexpr Color3 kBlack{0, 0, 0};

}  // namespace eng
