#include "app/entry.hpp"

#include <memory>

#include "app/AppDelegate.hpp"
#include "app/game_state.hpp"
#include "engine/director.hpp"

namespace tidyrooms {
namespace {

// The one application delegate; it lives as long as the process.
std::unique_ptr<app::AppDelegate>& theDelegate() {
    static std::unique_ptr<app::AppDelegate> delegate;
    return delegate;
}

}  // namespace

void rendererInit(int width, int height) {
    auto& director = eng::director();
    // Whether the game has started is the director's to know: it has a view.
    // A later call comes when the host re-created its surface; nothing changes.
    if (director.view()) return;
    eng::View::shared().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    theDelegate() = std::make_unique<app::AppDelegate>();
    theDelegate()->run();
}

void resetProcess() {
    eng::director().reset();
    theDelegate().reset();
    app::resetGameState();
}

}  // namespace tidyrooms
