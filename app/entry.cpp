// Temporary: a stand-in until the main menu lands.
#include "app/entry.hpp"

#include "engine/director.hpp"

namespace tidyrooms {

void rendererInit(int width, int height) {
    auto& d = eng::director();
    if (d.view()) return;
    eng::View::shared().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    d.setView(&eng::View::shared());
    d.runWithScene(eng::Scene::create("Demo"));
}

void resetProcess() { eng::director().reset(); }

}  // namespace tidyrooms
