#pragma once
// A new scene of a level, by its number (1 to 5): what the level selection,
// a restart and the next-level button open.

#include <memory>

#include "engine/nodes.hpp"

namespace levels {

std::unique_ptr<eng::Scene> levelScene(int number);

}  // namespace levels
