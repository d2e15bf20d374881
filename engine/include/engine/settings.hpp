#pragma once
// Stored settings: integers by key, kept in a small text file ("key=value" a
// line). A flush writes a new file beside the old one and renames it into
// place, so a crash never leaves half a file. A damaged file is ignored with
// a warning.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace eng {

class Settings {
public:
    // With no folder the settings live in memory only.
    Settings() = default;
    explicit Settings(std::filesystem::path folder);

    void setInteger(const std::string& key, int value);
    std::optional<int> integer(const std::string& key) const;
    // Writes the file. On failure logs a warning, keeps the previous file and returns false.
    bool flush();

    const std::filesystem::path& file() const { return file_; }
    // Hears each key and value written by a flush.
    void setFlushListener(std::function<void(const std::string&, int)> l) { listener_ = std::move(l); }

    // $XDG_DATA_HOME/<app> or ~/.local/share/<app>.
    static std::filesystem::path defaultFolder(const std::string& app);

private:
    void load();
    std::filesystem::path file_;
    std::map<std::string, int> values_;
    std::map<std::string, int> unflushed_;
    std::function<void(const std::string&, int)> listener_;
};

Settings& settings();
void setSettings(Settings s);

}  // namespace eng
