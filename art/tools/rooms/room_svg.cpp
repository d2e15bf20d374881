#include "room_svg.hpp"

#include <cstdio>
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

std::string roomSvg(const hints::HintScene& scene, const hints::PictureSource& sources,
                    std::vector<std::string>& problems) {
    const auto background = sources(scene.background);
    if (!background) {
        problems.push_back("no source for the background " + scene.background);
        return {};
    }
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"768\" viewBox=\"0 0 1024 768\">\n";
    out << "  <!-- " << scene.background << " with the homes of " << scene.picture
        << "'s level: made from the level's tables by room_pictures; do not edit -->\n";
    out << "  <defs>\n" << kSilhouetteFilter << "  </defs>\n";
    image(out, 0, 0, 1024, kHeight, *background, "");
    for (const hints::Home& home : scene.homes) {
        const auto copy = sources(home.picture);
        if (!copy) {
            problems.push_back("no source for " + home.picture + ", its home has no silhouette");
            continue;
        }
        const float w = home.box.size.width, h = home.box.size.height;
        image(out, home.box.centre.x - w / 2, kHeight - home.box.centre.y - h / 2, w, h, *copy,
              " filter=\"url(#home)\"");
    }
    out << "</svg>\n";
    return out.str();
}

}  // namespace rooms
