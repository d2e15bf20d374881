#include "engine/assets.hpp"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/log.hpp"
#include "engine/picture.hpp"

namespace eng {

namespace {

namespace fs = std::filesystem;

// Larger placeholders than this are surely a typing error in the table.
constexpr int kLargestPlaceholder = 16384;

bool readWholeFile(const fs::path& file, std::string& text) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    text = std::move(buffer).str();
    return true;
}

bool fileExists(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::vector<std::string_view> splitOnTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// A size field of the placeholder table; an empty string when it is good,
// else what is wrong with it.
std::string readSizeField(std::string_view field, const char* what, int& value) {
    const std::string_view digits = trimmed(field);
    const char* end = digits.data() + digits.size();
    const auto [stop, ec] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || ec == std::errc::invalid_argument || stop != end) {
        return std::string(what) + " \"" + std::string(field) + "\" is not a whole number";
    }
    if (ec == std::errc::result_out_of_range || value > kLargestPlaceholder) {
        return std::string(what) + " " + std::string(digits) + " is larger than " + std::to_string(kLargestPlaceholder);
    }
    if (value <= 0) return std::string(what) + " " + std::string(digits) + " is not a positive size";
    return {};
}

// Reads one table line into name and size; returns what is wrong, or nothing.
std::string readPlaceholderLine(std::string_view line, std::string& name, Size& size) {
    const auto fields = splitOnTabs(line);
    if (fields.size() != 3) {
        return "expected 3 tab-separated fields (name, width, height), found " + std::to_string(fields.size());
    }
    name = std::string(trimmed(fields[0]));
    if (name.empty()) return "the picture name is empty";
    int width = 0;
    int height = 0;
    if (auto problem = readSizeField(fields[1], "width", width); !problem.empty()) return problem;
    if (auto problem = readSizeField(fields[2], "height", height); !problem.empty()) return problem;
    size = {static_cast<float>(width), static_cast<float>(height)};
    return {};
}

// "Name" may be Name.ttf or Name.otf; a name that already ends in one of them
// is looked for as it stands first.
std::vector<std::string> fontFileNames(const std::string& name) {
    std::vector<std::string> names{name + ".ttf", name + ".otf"};
    const fs::path extension = fs::path(name).extension();
    if (extension == ".ttf" || extension == ".otf") names.insert(names.begin(), name);
    return names;
}

fs::path findFont(const fs::path& root, const std::string& name) {
    for (const fs::path& folder : {root, root / "fonts"}) {
        for (const std::string& fileName : fontFileNames(name)) {
            if (fileExists(folder / fileName)) return folder / fileName;
        }
    }
    return {};
}

Texture placeholderPicture(const std::string& name, Size size) {
    return {name, {}, static_cast<int>(size.width), static_cast<int>(size.height), true};
}

bool isCommentOrBlank(std::string_view line) {
    const std::string_view content = trimmed(line);
    return content.empty() || content.front() == '#';
}

}  // namespace

std::map<std::string, Size, std::less<>> parsePlaceholderTable(const std::string& text, const std::string& fileName) {
    std::map<std::string, Size, std::less<>> sizes;
    std::map<std::string, int, std::less<>> lineOfName;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (isCommentOrBlank(line)) continue;
        std::string name;
        Size size;
        std::string problem = readPlaceholderLine(line, name, size);
        if (problem.empty() && lineOfName.count(name)) {
            problem = "\"" + name + "\" is already listed on line " + std::to_string(lineOfName[name]);
        }
        if (!problem.empty()) {
            log("%s:%d: %s", fileName.c_str(), number, problem.c_str());
            continue;
        }
        sizes.emplace(name, size);
        lineOfName.emplace(name, number);
    }
    return sizes;
}

// Forgets every asset looked up before: references handed out earlier no
// longer hold. The game points the catalogue at its folder once, at start-up.
void Assets::setRoot(std::filesystem::path root) {
    root_ = std::move(root);
    placeholderSizes_.clear();
    textures_.clear();
    fonts_.clear();
    particles_.clear();
    sounds_.clear();
    warned_.clear();
    const fs::path table = root_ / "placeholders.tsv";
    std::string text;
    if (readWholeFile(table, text)) placeholderSizes_ = parsePlaceholderTable(text, table.string());
}

Size Assets::placeholderSize(const std::string& name) const {
    const auto found = placeholderSizes_.find(name);
    return found == placeholderSizes_.end() ? kDefaultPlaceholderSize : found->second;
}

const Texture& Assets::texture(const std::string& name) {
    if (const auto found = textures_.find(name); found != textures_.end()) return found->second;
    Texture picture{name, root_ / name, 0, 0, false};
    std::string error;
    if (name.empty() || !readPictureHeader(picture.path, picture.width, picture.height, error)) {
        const bool present = !name.empty() && fileExists(picture.path);
        picture = placeholderPicture(name, placeholderSize(name));
        warnOnce("picture:" + name, "warning: picture \"" + name + "\" " + (present ? "cannot be read" : "not found") +
                                        "; drawing a " + std::to_string(picture.width) + "x" +
                                        std::to_string(picture.height) + " placeholder");
    }
    return textures_.emplace(name, std::move(picture)).first->second;
}

std::filesystem::path Assets::font(const std::string& name) {
    if (const auto found = fonts_.find(name); found != fonts_.end()) return found->second;
    const fs::path file = name.empty() ? fs::path{} : findFont(root_, name);
    if (file.empty()) warnOnce("font:" + name, "warning: font \"" + name + "\" not found; using the built-in font");
    return fonts_.emplace(name, file).first->second;
}

const ParticleDefinition& Assets::particle(const std::string& file) {
    if (const auto found = particles_.find(file); found != particles_.end()) return found->second;
    ParticleDefinition definition;
    std::string text;
    std::string error;
    if (file.empty() || !readWholeFile(root_ / file, text)) {
        warnOnce("particle:" + file, "warning: particle definition \"" + file + "\" not found; using the built-in sparkle");
    } else if (!parseParticleDefinition(text, definition, error)) {
        warnOnce("particle:" + file,
                 "warning: particle definition \"" + file + "\" is damaged (" + error + "); using the built-in sparkle");
    }
    return particles_.emplace(file, definition).first->second;
}

std::filesystem::path Assets::sound(const std::string& file) {
    if (const auto found = sounds_.find(file); found != sounds_.end()) return found->second;
    fs::path path = root_ / file;
    if (file.empty() || !fileExists(path)) {
        path.clear();
        warnOnce("sound:" + file, "warning: sound \"" + file + "\" not found; playing nothing");
    }
    return sounds_.emplace(file, path).first->second;
}

void Assets::warnOnce(const std::string& what, const std::string& message) {
    if (!warned_.emplace(what, true).second) return;
    log("%s", message.c_str());
}

Assets& assets() {
    static Assets catalogue;
    return catalogue;
}

}  // namespace eng
