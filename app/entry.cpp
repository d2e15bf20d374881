#include "app/entry.hpp"

#include <memory>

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

void resetProcess() {
    eng::director().reset();
    theDelegate().reset();
    app::resetGameState();
}

}  // namespace tidyrooms
