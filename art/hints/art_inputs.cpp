#include "art_inputs.hpp"

#include <fstream>
#include <sstream>

#include "engine/assets.hpp"

namespace hints {
namespace fs = std::filesystem;

namespace {
constexpr std::uintmax_t kLargestTableBytes = 1u << 20;
constexpr std::uintmax_t kLargestSourceBytes = 4u << 20;  // as render_pictures.py allows
}  // namespace

std::optional<std::string> readBounded(const fs::path& file, std::uintmax_t largest) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    const auto bytes = fs::file_size(file, ec);
    if (ec || bytes > largest) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    if (!in && !in.eof()) return std::nullopt;
    std::string text = all.str();
    if (text.size() > largest) return std::nullopt;
    return text;
}

std::optional<PictureSizes> readSizes(const fs::path& table) {
    const auto text = readBounded(table, kLargestTableBytes);
    if (!text) return std::nullopt;
    return eng::parsePlaceholderTable(*text, table.filename().string());
}

fs::path svgName(const std::string& picture) { return fs::path(picture).replace_extension(".svg"); }

PictureSource sourcesIn(const fs::path& folder) {
    return [folder](const std::string& picture) { return readBounded(folder / svgName(picture), kLargestSourceBytes); };
}

}  // namespace hints
