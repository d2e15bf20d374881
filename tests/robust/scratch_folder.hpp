#pragma once
// A fresh folder in the system's temporary directory for one test, removed
// with everything in it when the test is done (read-only folders included).

#include <filesystem>
#include <string>

namespace robust {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Writes the bytes to a file inside the folder, making its folders first; returns its path.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

// The whole file, or "" when it cannot be read.
std::string readText(const std::filesystem::path& file);

}  // namespace robust
