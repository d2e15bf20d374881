#include "engine/settings.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/log.hpp"

namespace eng {

namespace {

namespace fs = std::filesystem;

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
    return isValidKey(key) && first != last && ec == std::errc{} && stop == last;
}

std::string fileText(const std::map<std::string, int>& values) {
    std::string text;
    for (const auto& [key, value] : values) text += key + "=" + std::to_string(value) + "\n";
    return text;
}

std::string failure(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// Writes the whole text and makes it durable; returns what went wrong, or nothing.
std::string writeDurably(const fs::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure("opening the new file");
    std::string problem;
    for (std::size_t written = 0; written < text.size() && problem.empty();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            problem = failure("writing");
        }
    }
    if (problem.empty() && ::fsync(fd) != 0) problem = failure("syncing");
    if (::close(fd) != 0 && problem.empty()) problem = failure("closing");
    return problem;
}

// So that the rename itself survives a power cut; failure here costs nothing
// worse than an older file, so it is not reported.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A temporary file left by a failed save; a folder in its place is not ours to remove.
void removeLeftover(const fs::path& temporary) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(temporary, ec))) fs::remove(temporary, ec);
}

// The new file is written beside the old one and renamed over it, so the
// stored settings are always either the old file or the new one, whole.
// Returns what went wrong, or nothing.
std::string replaceFile(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return "creating the folder: " + ec.message();
    fs::path temporary = file;
    temporary += ".tmp";
    std::string problem = writeDurably(temporary, text);
    if (problem.empty()) {
        fs::rename(temporary, file, ec);
        if (ec) problem = "replacing the file: " + ec.message();
    }
    if (!problem.empty()) {
        removeLeftover(temporary);
        return problem;
    }
    syncFolder(file.parent_path());
    return {};
}

}  // namespace

Settings::Settings(std::filesystem::path folder) {
    if (!folder.empty()) file_ = std::move(folder) / "settings.txt";
    load();
}

// A damaged file is not half used: either every line is good or none counts.
void Settings::load() {
    std::error_code ec;
    if (file_.empty() || !fs::exists(file_, ec)) return;
    std::ifstream in(file_);
    if (!fs::is_regular_file(file_, ec) || !in) {
        log("warning: settings file \"%s\" cannot be read; starting with no settings", file_.c_str());
        return;
    }
    std::map<std::string, int> loaded;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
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
    unflushed_[key] = value;
}

std::optional<int> Settings::integer(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

bool Settings::flush() {
    if (!file_.empty()) {
        if (const std::string problem = replaceFile(file_, fileText(values_)); !problem.empty()) {
            log("warning: cannot save settings to \"%s\" (%s); the stored settings are unchanged", file_.c_str(),
                problem.c_str());
            return false;
        }
    }
    for (const auto& [key, value] : unflushed_) {
        if (listener_) listener_(key, value);
    }
    unflushed_.clear();
    return true;
}

std::filesystem::path Settings::defaultFolder(const std::string& app) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / app;
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share" / app;
    // With no home to write into, the settings stay in memory.
    return {};
}

Settings& settings() {
    static Settings current;
    return current;
}

void setSettings(Settings s) { settings() = std::move(s); }

}  // namespace eng
