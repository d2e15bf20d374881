#include "room_svg.hpp"

#include <cstdio>
#include <map>
#include <sstream>

namespace rooms {
namespace {

constexpr float kHeight = 768;

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

// The silhouette: the copy's shape in the outline brown, faint inside and a
// little stronger along its edge, like the mark a thing leaves where it stood.
constexpr const char* kSilhouetteFilter =
    "    <filter id=\"home\" color-interpolation-filters=\"sRGB\">\n"
    "      <feMorphology in=\"SourceAlpha\" operator=\"erode\" radius=\"2\" result=\"inner\"/>\n"
    "      <feComposite in=\"SourceAlpha\" in2=\"inner\" operator=\"out\" result=\"edge\"/>\n"
    "      <feFlood flood-color=\"#5b4636\" flood-opacity=\"0.2\"/>\n"
    "      <feComposite in2=\"SourceAlpha\" operator=\"in\" result=\"body\"/>\n"
    "      <feFlood flood-color=\"#5b4636\" flood-opacity=\"0.3\"/>\n"
    "      <feComposite in2=\"edge\" operator=\"in\" result=\"rim\"/>\n"
    "      <feMerge><feMergeNode in=\"body\"/><feMergeNode in=\"rim\"/></feMerge>\n"
    "    </filter>\n";

void image(std::ostringstream& out, float x, float y, float w, float h, const std::string& source,
           const char* extra) {
    out << "  <image x=\"" << number(x) << "\" y=\"" << number(y) << "\" width=\"" << number(w) << "\" height=\""
        << number(h) << "\" preserveAspectRatio=\"none\"" << extra << " href=\"" << hints::svgDataUrl(source)
        << "\"/>\n";
}

}  // namespace

std::vector<RoomPicture> roomPictures(const hints::HintScene& scene, const hints::PictureSizes& sizes,
                                      const hints::PictureSource& sources, std::vector<std::string>& problems) {
    // Each room picture, by name: its box in the design space and its homes.
    struct Layer {
        hints::Box box;
        std::vector<const hints::Home*> homes;
    };
    std::map<std::string, Layer> layers;
    layers[scene.background] = {{{512, 384}, {1024, kHeight}}, {}};
    for (const hints::Home& home : scene.homes) {
        const std::string& name = home.layer.empty() ? scene.background : home.layer;
        const auto [at, added] = layers.try_emplace(name, Layer{home.layerBox, {}});
        const hints::Box& b = at->second.box;
        if (!added && (b.centre.x != home.layerBox.centre.x || b.centre.y != home.layerBox.centre.y) && !home.layer.empty()) {
            problems.push_back(name + " lies in two places under homes; " + home.picture + "'s home is left out");
            continue;
        }
        at->second.homes.push_back(&home);
    }
    std::vector<RoomPicture> pictures;
    for (const auto& [name, layer] : layers) {
        const auto source = sources(name);
        const auto size = sizes.find(name);
        if (!source || size == sizes.end()) {
            problems.push_back("no source or size for the room picture " + name);
            continue;
        }
        if (layer.homes.empty() && name != scene.background) continue;
        const float w = size->second.width, h = size->second.height;
        // From the design space to the picture's own pixels.
        const float sx = w / layer.box.size.width, sy = h / layer.box.size.height;
        const float left = layer.box.centre.x - layer.box.size.width / 2;
        const float top = kHeight - (layer.box.centre.y + layer.box.size.height / 2);
        std::ostringstream out;
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << number(w) << "\" height=\"" << number(h)
            << "\" viewBox=\"0 0 " << number(w) << " " << number(h) << "\">\n";
        out << "  <!-- " << name << " with the homes of " << scene.picture
            << "'s level drawn in: made from the level's tables by room_pictures; do not edit -->\n";
        out << "  <defs>\n" << kSilhouetteFilter << "  </defs>\n";
        image(out, 0, 0, w, h, *source, "");
        for (const hints::Home* home : layer.homes) {
            const auto copy = sources(home->picture);
            if (!copy) {
                problems.push_back("no source for " + home->picture + ", its home has no silhouette");
                continue;
            }
            const float hw = home->box.size.width, hh = home->box.size.height;
            const float x = home->box.centre.x - hw / 2 - left;
            const float y = kHeight - (home->box.centre.y + hh / 2) - top;
            image(out, x * sx, y * sy, hw * sx, hh * sy, *copy, " filter=\"url(#home)\"");
        }
        out << "</svg>\n";
        pictures.push_back({name, out.str()});
    }
    return pictures;
}

}  // namespace rooms
