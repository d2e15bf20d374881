// room_pictures PLACEHOLDERS.tsv PICTURES FOLDER: writes each level's
// background, and each fixed picture a home lies on (a cupboard, a rail),
// with a soft silhouette of every placed copy where it will appear, as SVG
// sources named as those pictures ("Level_1_Bg.svg", ...) into FOLDER. They
// stand in for the pictures' own sources in PICTURES when rendering.

#include "art_inputs.hpp"
#include "room_svg.hpp"

int main(int argc, char** argv) {
    return hints::runSceneArt("room_pictures", argc, argv,
                              [](const hints::HintScene& scene, const hints::PictureSizes& sizes,
                                 const hints::PictureSource& sources, const hints::SvgWriter& write,
                                 std::vector<std::string>& problems) {
                                  for (const auto& room : rooms::roomPictures(scene, sizes, sources, problems)) {
                                      if (!write(hints::svgName(room.picture), room.svg)) return false;
                                  }
                                  return true;
                              });
}
