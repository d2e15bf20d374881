#pragma once
// How a missing picture looks: a rounded box in a soft colour that depends
// only on the picture's name, labelled with its short name, so a room drawn
// entirely from placeholders can still be told apart and played.

#include <string>
#include <string_view>

#include "engine/geometry.hpp"

namespace host {

// "Level_1_Obj_Ball.png" -> "Ball"; "rooms/Sofa.png" -> "Sofa".
std::string placeholderLabel(std::string_view pictureName);

// A light, unsaturated colour from a stable hash of the name.
eng::Color3 placeholderColor(std::string_view pictureName);

}  // namespace host
