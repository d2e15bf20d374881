#pragma once
// A screen's layout as data: one row a node, in build order, and where each
// stands. The main menu, the level selection and the five levels all write
// their layouts as these rows, and shell::Screen builds them (buildRows).

#include <optional>

#include "engine/geometry.hpp"

namespace shell {

// The raw window point to which a screen moves a node to put it out of sight
// and out of reach of touches; far outside every window.
inline constexpr eng::Vec2 kOffScreenPoint{10000, 10000};

// How a place is measured.
enum class At {
    Design,        // a design position (1024 x 768 space), scaled to the window
    WindowCentre,  // the middle of the window
    Screen,        // raw window points, not scaled (the off-screen point)
};

struct Place {
    float x = 0;
    float y = 0;
    At at = At::Design;
};

inline constexpr Place kWindowCentre{0, 0, At::WindowCentre};
inline constexpr Place kOffScreen{kOffScreenPoint.x, kOffScreenPoint.y, At::Screen};

enum class Start { Shown, Hidden };

enum class Look {
    Sprite,    // a picture, scaled by scale X and scale Y times the row's scale
    Particle,  // a particle effect, one uniform scale equal to scale Y
};

// The entrance move of a row that has one: from its place to its end in this time.
inline constexpr float kEntranceSeconds = 0.8f;

struct LayoutRow {
    int row;              // the row's number in its table, from 1
    const char* picture;  // picture file, or particle definition file
    Place place;
    int z = 0;
    Start start = Start::Shown;
    float scale = 1.0f;   // multiple of the scale factors (0.3 for a dustbin marker, ...)
    Look look = Look::Sprite;
    std::optional<eng::Vec2> entrance{};  // the design point an entrance move ends at
    bool titlePulse = false;              // pulses for ever, as the menus' titles do
};

}  // namespace shell
