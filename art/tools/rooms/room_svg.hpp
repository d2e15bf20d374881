#pragma once
// A room's background with its homes in it: the background's own source,
// drawn whole, and over it a soft silhouette of each put-away item's placed
// copy, in the copy's own shape and at its own place (1024 x 768 design
// space, as the hint pictures are). The silhouette lies wholly inside the
// copy's shape, so the copy covers it once it is shown.

#include <string>
#include <vector>

#include "hint_scene.hpp"

namespace rooms {

// The SVG of the background `scene.background` with the scene's homes drawn
// in. A picture without a source is reported in `problems`; without the
// background's source the result is empty.
std::string roomSvg(const hints::HintScene& scene, const hints::PictureSource& sources,
                    std::vector<std::string>& problems);

}  // namespace rooms
