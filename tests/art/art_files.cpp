/*
 * Gathers what the art checks compare and reports trouble as text, false or an empty optional. A
 * source found by sourcesIn is matched by picture name with the sizes from listedSizes;
 * sizeProblem checks its SVG against that row, and render turns it into a PNG that decoded reads
 * back. The pixel helpers then work on the decoded RGBA bytes. No state is kept between calls.
 */
#include "art_files.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <unordered_set>

#include "engine/assets.hpp"

namespace art_test {
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text, with no error of its own.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    // Inside single quotes a shell takes everything literally but the quote itself, so each one
    // closes, escapes and reopens: it's becomes 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

float lengthOf(const char* text) {
    // "200" or "200px"; anything else is not a size in pixels.
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    // "50%" leaves a tail and "" has no number at all; both give -1.
    if (end == text || (std::string_view(end) != "" && std::string_view(end) != "px")) return -1;
    return value;
}

std::string sizeText(float w, float h) {
    std::ostringstream out;
    out << w << "x" << h;
    return out.str();
}

}  // namespace

Sizes listedSizes(const fs::path& assets) {
    return eng::parsePlaceholderTable(readText(assets / "placeholders.tsv"), "placeholders.tsv");
}

std::vector<Source> sourcesIn(const std::vector<fs::path>& folders) {
    // Keyed by name, so the result is sorted whatever order the directory lists its files in.
    std::map<std::string, Source> byPicture;
    for (const fs::path& folder : folders) {
        // With an error code, a folder that cannot be opened counts as empty instead of throwing.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (entry.path().extension() != ".svg") continue;
            const std::string picture = fs::path(entry.path().filename()).replace_extension(".png").string();
            byPicture.insert_or_assign(picture, Source{picture, entry.path()});
        }
    }
    std::vector<Source> sources;
    for (auto& [picture, source] : byPicture) sources.push_back(std::move(source));
    return sources;
}

std::string sizeProblem(const Source& source, const Sizes& sizes) {
    const auto row = sizes.find(source.picture);
    if (row == sizes.end()) return source.picture + " has no row in placeholders.tsv";
    pugi::xml_document document;
    if (!document.load_file(source.file.c_str())) return source.file.filename().string() + " is not well-formed SVG";
    const pugi::xml_node svg = document.child("svg");
    const float w = lengthOf(svg.attribute("width").as_string()), h = lengthOf(svg.attribute("height").as_string());
    const eng::Size listed = row->second;
    if (w != listed.width || h != listed.height) {
        return source.file.filename().string() + " is " + sizeText(w, h) + ", its row in placeholders.tsv says " +
               sizeText(listed.width, listed.height);
    }
    // A viewBox may separate its numbers with commas: "0,0,200,100" is read as "0 0 200 100".
    std::istringstream view(std::regex_replace(std::string(svg.attribute("viewBox").as_string()), std::regex(","), " "));
    // Numbers that are absent stay -1 and so fail the comparison: "0 0 200" leaves vh at -1.
    float x = -1, y = -1, vw = -1, vh = -1;
    view >> x >> y >> vw >> vh;
    if (x != 0 || y != 0 || vw != listed.width || vh != listed.height) {
        std::ostringstream expected;
        expected << "0 0 " << listed.width << " " << listed.height;
        return source.file.filename().string() + " has viewBox \"" + svg.attribute("viewBox").as_string() +
               "\", not \"" + expected.str() + "\"";
    }
    return {};
}

bool render(const Source& source, eng::Size size, const fs::path& png, std::string& error) {
    // Standard error goes beside the PNG, fresh.txt for fresh.png, and is read back only on
    // failure.
    const fs::path said = fs::path(png).replace_extension(".txt");
    const std::string command = "rsvg-convert -f png -w " + std::to_string(static_cast<int>(size.width)) + " -h " +
                                std::to_string(static_cast<int>(size.height)) + " -o " + quoted(png.string()) + " " +
                                quoted(source.file.string()) + " 2> " + quoted(said.string());
    // The shell also returns non-zero when the program is not found, hence the install hint below.
    if (std::system(command.c_str()) == 0) return true;
    error = "rsvg-convert failed on " + source.file.filename().string() + ": " + readText(said) +
            " (is librsvg2-bin installed? scripts/install-art-deps.sh installs it)";
    return false;
}

std::optional<eng::Image> decoded(const fs::path& file, std::string& error) {
    eng::Image image;
    if (!eng::decodePicture(file, image, error)) return std::nullopt;
    return image;
}

int coloursUpTo(const eng::Image& image, int enough) {
    std::unordered_set<std::uint32_t> seen;
    // Stops early, so a caller asking "more than 8?" passes 9.
    for (std::size_t i = 0; i + 3 < image.rgba.size() && static_cast<int>(seen.size()) < enough; i += 4) {
        // Packs one pixel into a 32-bit key; alpha is widened first because 255 << 24 overflows a
        // signed int.
        seen.insert(static_cast<std::uint32_t>(image.rgba[i]) | image.rgba[i + 1] << 8 | image.rgba[i + 2] << 16 |
                    static_cast<std::uint32_t>(image.rgba[i + 3]) << 24);
    }
    return static_cast<int>(seen.size());
}

bool hasTransparentPixels(const eng::Image& image) {
    // Starts at the first alpha byte; only alpha 0 counts, not 1.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] == 0) return true;
    }
    return false;
}

std::vector<std::set<std::string>> sameByDesign(const fs::path& readme) {
    std::vector<std::set<std::string>> groups;
    std::istringstream lines(readText(readme));
    std::string line;
    bool inSection = false;
    const std::regex name("`([^`]+\\.png)`");
    while (std::getline(lines, line)) {
        // Each "## " heading opens or closes the section; "### " leaves it as it was.
        if (line.rfind("## ", 0) == 0) inSection = line.find("same by design") != std::string::npos;
        if (!inSection || line.rfind("- ", 0) != 0) continue;
        std::set<std::string> group;
        for (std::sregex_iterator it(line.begin(), line.end(), name), end; it != end; ++it) group.insert((*it)[1]);
        // A lone name pairs with nothing, so it is dropped.
        if (group.size() > 1) groups.push_back(group);
    }
    return groups;
}

}  // namespace art_test
