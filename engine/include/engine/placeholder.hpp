#pragma once
// How a missing picture looks, as pixels every backend draws alike: a
// rounded box in a soft colour that depends only on the picture's name, with
// a darker border and the picture's short name written across it, so a room
// drawn entirely from placeholders can still be told apart and played.

#include <string>
#include <string_view>

#include "engine/geometry.hpp"
#include "engine/picture.hpp"

namespace eng {

// Neither side of a placeholder image is larger: a bigger box is drawn
// stretched from it (2048 x 2048 RGBA is 16 MiB).
inline constexpr int kLargestPlaceholderSide = 2048;

// "Level_1_Obj_Ball.png" -> "Ball"; "rooms/Sofa.png" -> "Sofa".
std::string placeholderLabel(std::string_view pictureName);

// A light, unsaturated colour from a stable hash of the name.
Color3 placeholderColor(std::string_view pictureName);

// The colour the short name is written in.
inline constexpr Color3 kPlaceholderInk{50, 50, 60};

// The placeholder of a picture as width x height pixels (RGBA, straight
// alpha, rows from the top; transparent outside the rounded corners). Each
// side is kept within 1..kLargestPlaceholderSide; a side below 1 gives an
// empty image. `pixelsPerPoint` is the output's pixels per window point: the
// corner radius and the name's size follow it, the border is 2 pixels. The
// name is written in the fallback font, made smaller where the box is
// narrow, and left out where it would be under 4 pixels or no font can be read.
Image placeholderImage(std::string_view pictureName, int width, int height, float pixelsPerPoint = 1);

}  // namespace eng
