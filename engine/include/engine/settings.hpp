#pragma once
// Stored settings: integers by key, kept in a small text file, settings.txt
// in the settings folder ("key=value" a line).
//
// A flush writes the whole file anew under a fresh, unique temporary name
// beside it and renames it into place (engine/files.hpp), so a crash, a full
// disk or another instance flushing at the same moment never leaves a part of
// a file, and nothing planted at a temporary name is ever written through.
//
// A damaged file is ignored whole with one warning and replaced by the next
// flush: a line that is not "key=whole number", a file larger than
// kLargestFile, or anything at the name that is not a regular file,
// including a link (whose target is never read nor written).
//
// A folder that is missing is made at the first flush; one that cannot be
// made or written costs one warning at each flush that fails, and the values
// stay in memory. Nothing here is ever fatal.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace eng {

class Settings {
public:
    // The largest file read back, and written: the game's few values take a few dozen bytes.
    static constexpr std::size_t kLargestFile = 64 * 1024;

    // With no folder the settings live in memory only.
    Settings() = default;
    explicit Settings(std::filesystem::path folder);

    void setInteger(const std::string& key, int value);
    std::optional<int> integer(const std::string& key) const;
    // Writes the file. On failure logs one warning, keeps the previous file and returns false.
    bool flush();

    const std::filesystem::path& file() const { return file_; }
    // Hears each key and value written by a flush.
    void setFlushListener(std::function<void(const std::string&, int)> l) { listener_ = std::move(l); }

    // The same settings as a new process would have them: read again from
    // their file, or, kept in memory only, as they are; the flush listener goes on.
    Settings reopened() const;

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
