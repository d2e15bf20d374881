/*
 * Hands a command string to the running application when there is one and otherwise straight to
 * the host bridge, so it still goes out.
 */
#include "shell/host_commands.hpp"

#include "engine/application.hpp"

#ifndef TIDYROOMS_AD_UNIT_ID
#define TIDYROOMS_AD_UNIT_ID "test-ad-unit"
#endif

namespace shell {

const char* adUnitId() { return TIDYROOMS_AD_UNIT_ID; }

void sendHostCommand(const char* command) {
    if (auto* application = eng::Application::shared()) {
        application->openURL(command);
    } else {
        eng::hostBridge().openURL(command);
    }
}

}  // namespace shell
