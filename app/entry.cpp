// The rules of the host door that need no game: which window the game
// takes and where its stored settings may live.
#include "app/host_api.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace app {

std::string windowSizeProblem(int width, int height) {
    if (width <= 0 || height <= 0) {
        return "a window of " + std::to_string(width) + "x" + std::to_string(height) + " cannot hold the game";
    }
    if (width > kLargestWindowSide || height > kLargestWindowSide) {
        return "a window of " + std::to_string(width) + "x" + std::to_string(height) +
               " is larger than the game allows (" + std::to_string(kLargestWindowSide) +
               " points a side): what it hides would come into view";
    }
    return {};
}

std::string dataFolderProblem(const std::filesystem::path& folder) {
    if (folder.empty()) return "no folder was named";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "\"" + folder.string() + "\" is not a folder";
    // Permissions alone do not tell (a read-only file system, a process
    // that ignores them): creating a file does.
    // mkstemp rather than mkostemp, which a phone's C library has only from
    // a later system version than the oldest the game runs on; the probe is
    // closed at once, so it needs no close-on-exec.
    std::string probe = (folder / ".write-check-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        return "no file can be created in \"" + folder.string() + "\" (" + std::strerror(errno) + ")";
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

}  // namespace app
