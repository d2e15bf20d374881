#include "app/entry.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "app/AppDelegate.hpp"
#include "app/game_state.hpp"
#include "engine/director.hpp"
#include "engine/log.hpp"

namespace tidyrooms {
namespace {

// The one application delegate; it lives as long as the process.
std::unique_ptr<app::AppDelegate>& theDelegate() {
    static std::unique_ptr<app::AppDelegate> delegate;
    return delegate;
}

}  // namespace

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

bool rendererInit(int width, int height) {
    auto& director = eng::director();
    // Whether the game has started is the director's to know: it has a view.
    // A later call comes when the host re-created its surface; nothing changes.
    if (director.view()) return true;
    if (const std::string problem = windowSizeProblem(width, height); !problem.empty()) {
        eng::log("%s; not started", problem.c_str());
        return false;
    }
    eng::View::shared().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    theDelegate() = std::make_unique<app::AppDelegate>();
    theDelegate()->run();
    return true;
}

bool hostFrame(double seconds) {
    auto& director = eng::director();
    if (!director.view()) return false;
    director.runFrame(std::min(seconds, kLongestFrameStep));
    return true;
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

void resetProcess() {
    eng::director().reset();
    theDelegate().reset();
    app::resetGameState();
}

}  // namespace tidyrooms
