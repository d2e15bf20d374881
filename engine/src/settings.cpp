#include "engine/settings.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/services.hpp"

namespace eng {

namespace {

namespace fs = std::filesystem;

// Either character inside a key would make its line read back as something else, so loading and
// setting apply the same rule.
bool isValidKey(const std::string& key) { return !key.empty() && key.find_first_of("=\n") == std::string::npos; }

// A refused key as one log line.
std::string shownKey(const std::string& key) {
    std::string shown;
    for (const char c : key) shown += c == '\n' ? std::string("\\n") : std::string(1, c);
    return shown;
}

// One "key=value" line; false when it is not one.
bool readSettingLine(const std::string& line, std::string& key, int& value) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) return false;
    key = line.substr(0, equals);
    const char* first = line.data() + equals + 1;
    const char* last = line.data() + line.size();
    const auto [stop, ec] = std::from_chars(first, last, value);
    // The whole rest of the line must be a number that fits an int: "volume=", "volume=7x",
    // "volume= 7" and a line ending in a carriage return are all refused.
    return isValidKey(key) && first != last && ec == std::errc{} && stop == last;
}

std::string fileText(const std::map<std::string, int>& values) {
    std::string text;
    // The map is sorted, so equal settings give identical text whatever order they were set in.
    for (const auto& [key, value] : values) text += key + "=" + std::to_string(value) + "\n";
    return text;
}

// Makes the folder and puts the new file in place whole; what went wrong, or nothing.
std::string saveFile(const fs::path& file, const std::string& text) {
    // The same limit load() reads with, so a file too large to be loaded again is not written.
    if (text.size() > Settings::kLargestFile)
        return "they would take " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(Settings::kLargestFile) + " a settings file may hold";
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return "creating the folder: " + ec.message();
    return replaceFile(file, text);
}

}  // namespace

Settings::Settings(std::filesystem::path folder) {
    // With no folder file_ stays empty, and loading and saving leave the disk alone.
    if (!folder.empty()) file_ = std::move(folder) / "settings.txt";
    load();
}

// A damaged file is not half used: either every line is good or none counts.
// Whatever was refused is replaced by the next flush.
void Settings::load() {
    if (file_.empty()) return;
    const SmallFile stored = readSmallFile(file_, kLargestFile, Links::Refuse);
    if (stored.status == SmallFile::Status::Missing) return;
    if (!stored.read()) {
        // A save puts its file in place by renaming it over the name, which
        // replaces a file, a link or a pipe but never a folder; nor does the
        // game remove a folder it did not make.
        const char* next = stored.status == SmallFile::Status::Folder
                               ? "no save can replace it, so the settings are not kept until it is removed"
                               : "the next save replaces it";
        log("warning: settings file \"%s\" %s; ignoring it, %s", file_.c_str(), stored.reason.c_str(), next);
        return;
    }
    std::map<std::string, int> loaded;
    std::string_view rest = stored.bytes;
    for (int number = 1; !rest.empty(); ++number) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string line(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.empty()) continue;
        std::string key;
        int value = 0;
        if (!readSettingLine(line, key, value)) {
            log("warning: %s:%d: not a \"key=whole number\" line; ignoring the stored settings", file_.c_str(), number);
            return;
        }
        loaded[key] = value;
    }
    values_ = std::move(loaded);
}

void Settings::setInteger(const std::string& key, int value) {
    if (!isValidKey(key)) {
        log("warning: setting key \"%s\" is empty or holds '=' or a newline; not stored", shownKey(key).c_str());
        return;
    }
    values_[key] = value;
    // Holds one value per key: set to 1 and then to 2 before a flush, a key is reported once, as
    // 2.
    unflushed_[key] = value;
}

std::optional<int> Settings::integer(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

bool Settings::flush() {
    if (!file_.empty()) {
        if (const std::string problem = saveFile(file_, fileText(values_)); !problem.empty()) {
            log("warning: cannot save settings to \"%s\" (%s); the stored settings are unchanged", file_.c_str(),
                problem.c_str());
            // The noted changes stay, so the listener hears of them after a later flush that
            // succeeds.
            return false;
        }
    }
    // Runs without a file too, so settings kept in memory are still announced.
    for (const auto& [key, value] : unflushed_) {
        if (listener_) listener_(key, value);
    }
    unflushed_.clear();
    return true;
}

std::filesystem::path Settings::defaultFolder(const std::string& app) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative path is passed over, as it would depend on the working directory.
    if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / app;
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share" / app;
    // With no home to write into, the settings stay in memory.
    return {};
}

Settings Settings::reopened() const {
    Settings next = file_.empty() ? *this : Settings(file_.parent_path());
    next.listener_ = listener_;
    return next;
}

Settings& settings() { return services().settings; }

// Assigns into the shared instance, so references obtained from settings() earlier stay valid and
// see the new contents.
void setSettings(Settings s) { settings() = std::move(s); }

}  // namespace eng
