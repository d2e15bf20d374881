#pragma once
// What a level's hint picture shows, read from the level's own tables so the
// hint can never disagree with the game: an arrow from each drag item to its
// target (put-away items to where they belong, litter to the dustbin), a ring
// round each thing to touch right, a brush stroke over each dust patch, and
// the outline of every other thing in the room, faintly.
//
// All places are in the design space (1024 x 768, origin at the lower left):
// the hint picture is drawn at the window centre scaled by the scale factors,
// so a design point of the picture lands on the same design point of the room.

#include <map>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "level/level_data.hpp"

namespace hints {

struct Box {
    eng::Vec2 centre;
    eng::Size size;
};

enum class ArrowKind { PutAway, Litter };

struct Arrow {
    ArrowKind kind;
    Box from;  // the item where it lies
    Box to;    // its target marker
};

struct HintScene {
    std::string picture;           // the hint's file name, as the game asks for it
    std::vector<Box> room;         // the things shown at the start, drawn faintly
    std::vector<Arrow> arrows;
    std::vector<Box> taps;         // things to touch right
    std::vector<Box> dustPatches;  // to rub with the brush
    Box brush;
};

using PictureSizes = std::map<std::string, eng::Size, std::less<>>;

// The hint of one level. A row whose picture has no size in `sizes`, or that
// the tables name but do not lay out, is reported in `problems` and left out.
HintScene hintScene(const level::LevelDefinition& level, const PictureSizes& sizes, std::vector<std::string>& problems);

// The hint as an SVG picture of the design space's size.
std::string hintSvg(const HintScene& scene);

}  // namespace hints
