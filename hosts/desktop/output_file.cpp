/*
 * Checks a file name and its folder, then writes the bytes, returning each failure as text.
 * writeOutputFile asks outputProblem before it makes any folder, so a refused name leaves no new
 * folders behind.
 */
#include "output_file.hpp"

#include <algorithm>
#include <system_error>

#include "engine/files.hpp"
#include "quoted.hpp"

namespace host {
namespace {

namespace fs = std::filesystem;


// Compares whole path components: "/dev/shm" is within "/dev", but "/device" is not. A folder also
// counts as within itself.
bool isWithin(const fs::path& folder, const fs::path& root) {
    return std::mismatch(root.begin(), root.end(), folder.begin(), folder.end()).first == root.end();
}

// The folder the file would go into, its links resolved as far as it exists.
fs::path landingFolder(const fs::path& file) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec).parent_path();
    const fs::path resolved = fs::weakly_canonical(absolute, ec);
    return ec ? absolute : resolved;
}

std::string problemAtTheName(const fs::path& file) {
    std::error_code ec;
    // Looks at the name itself without following a link; a plain status call would report what the
    // link points to.
    const fs::file_status status = fs::symlink_status(file, ec);
    switch (status.type()) {
        case fs::file_type::not_found:
        case fs::file_type::regular: return {};
        case fs::file_type::directory: return "is a folder";
        case fs::file_type::symlink: return "is a link";
        default: break;
    }
    // The default case also takes a lookup that failed, and ec tells that apart from a device,
    // pipe or socket.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        return "cannot be looked at: " + ec.message();
    return "is not a regular file";
}

}  // namespace

std::string outputProblem(const fs::path& file) {
    if (file.empty()) return "is no file name";
    if (!file.has_filename() || file.filename() == "." || file.filename() == "..") return "is a folder";
    if (std::string problem = problemAtTheName(file); !problem.empty()) return problem;
    // Links are resolved first, so a path that reaches /dev through a linked folder is refused
    // too.
    const fs::path folder = landingFolder(file);
    if (isWithin(folder, "/dev") && !isWithin(folder, "/dev/shm")) return "is in /dev, where no file is written";
    return {};
}

std::string writeOutputFile(const fs::path& file, std::string_view bytes) {
    const std::string name = shownText(file.string(), kShownPathBytes);
    if (std::string problem = outputProblem(file); !problem.empty()) return "cannot write " + name + ": it " + problem;
    std::error_code ec;
    // A bare name such as "out.txt" has no parent path, so there is no folder to make.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) return "cannot write " + name + ": making its folder: " + ec.message();
    if (std::string problem = eng::replaceFile(file, bytes); !problem.empty()) return "cannot write " + name + ": " + problem;
    return {};
}

}  // namespace host
