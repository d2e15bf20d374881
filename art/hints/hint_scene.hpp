#pragma once
// What a level's hint picture shows, read from the level's own tables so the
// hint can never disagree with the game. Every mark sits on the thing it is
// about, with no line across the room: the glowing shape of each put-away
// item's placed copy where it belongs (and a star on the item where it
// lies), a bin badge on each piece of litter and a glow round the dustbin's
// drop area, a ring round each thing to touch right and round the brush, and
// a sparkling outline round each dust patch.
//
// The same scene tells the room pictures where each home is: the art tools
// draw a soft silhouette of every placed copy into the level's background, so
// the room itself shows where things go.
//
// All places are in the design space (1024 x 768, origin at the lower left):
// the hint picture is drawn at the window centre scaled by the scale factors,
// so a design point of the picture lands on the same design point of the room.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "level/level_data.hpp"

namespace hints {

struct Box {
    eng::Vec2 centre;
    eng::Size size;
};

// Where a put-away item belongs: its placed copy's picture and box, and the
// room picture its silhouette is drawn into: the topmost fixed picture drawn
// under the copy whose box holds the copy's middle (a cupboard, a rail), or
// else the background (`layer` empty).
struct Home {
    std::string picture;  // the placed copy's picture ("Level_1_Obj_cup.png")
    Box box;
    std::string layer{};  // the fixed picture under it, or empty for the background
    Box layerBox{};
};

struct HintScene {
    std::string picture;             // the hint's file name, as the game asks for it
    std::string background;          // the room's topmost full-window picture ("Level_1_Bg.png")
    std::vector<Home> homes;         // one for each put-away item, in the task table's order
    std::vector<Box> putAwayItems;   // each put-away item where it lies, in the same order
    std::vector<Box> litter;         // each litter item where it lies
    std::optional<Box> dustbin;      // the litter's drop area
    std::vector<Box> taps;           // things to touch right
    std::vector<Box> dustPatches;    // to rub with the brush
    Box brush;
};

using PictureSizes = std::map<std::string, eng::Size, std::less<>>;

// The hint of one level. A row whose picture has no size in `sizes`, or that
// the tables name but do not lay out, is reported in `problems` and left out.
HintScene hintScene(const level::LevelDefinition& level, const PictureSizes& sizes, std::vector<std::string>& problems);

// A picture's SVG source text by its picture name, or nothing when there is none.
using PictureSource = std::function<std::optional<std::string>(const std::string& picture)>;

// A picture's source as an image element's address (a data: URL), so that a
// generated picture can draw it whatever folder it is rendered from.
std::string svgDataUrl(const std::string& svgText);

// The hint as an SVG picture of the design space's size. A home whose
// picture has no source is reported in `problems` and drawn as a glowing box.
std::string hintSvg(const HintScene& scene, const PictureSource& sources, std::vector<std::string>& problems);

}  // namespace hints
