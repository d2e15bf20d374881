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

struct RoomPicture {
    std::string picture;  // the room picture it stands in for ("Level_1_Bg.png")
    std::string svg;
};

// The room pictures of a level with their homes drawn in: the background
// `scene.background` with the homes that lie on it, and each fixed picture a
// home lies on (`Home::layer`) with its own. A picture without a source, or a
// fixed picture laid out twice under homes, is reported in `problems` and left out.
std::vector<RoomPicture> roomPictures(const hints::HintScene& scene, const hints::PictureSizes& sizes,
                                      const hints::PictureSource& sources, std::vector<std::string>& problems);

}  // namespace rooms
