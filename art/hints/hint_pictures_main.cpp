// hint_pictures PLACEHOLDERS.tsv PICTURES FOLDER: writes the five levels' hint
// pictures as SVG sources ("level 01 hint.svg", ...) into FOLDER, from the
// levels' own tables, the pictures' sizes in the placeholder table and the
// picture sources in PICTURES (a home glows in its placed copy's shape).

#include "art_inputs.hpp"
#include "hint_scene.hpp"

int main(int argc, char** argv) {
    return hints::runSceneArt("hint_pictures", argc, argv,
                              [](const hints::HintScene& scene, const hints::PictureSizes&,
                                 const hints::PictureSource& sources, const hints::SvgWriter& write,
                                 std::vector<std::string>& problems) {
                                  return write(hints::svgName(scene.picture), hints::hintSvg(scene, sources, problems));
                              });
}
