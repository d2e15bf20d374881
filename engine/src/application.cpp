/*
 * Links host and game both ways: background and foreground calls reach the registered application,
 * if there is one, and the game's commands leave through the installed bridge.
 */
#include "engine/application.hpp"

#include "engine/log.hpp"
#include "engine/services.hpp"

namespace eng {

namespace {

Application*& sharedApplication() { return services().application; }

std::unique_ptr<HostBridge>& installedBridge() { return services().bridge; }

}  // namespace

void LogHostBridge::openURL(std::string_view command) {
    // The view need not end in a null character, so its length bounds the print.
    log("host command: %.*s", static_cast<int>(command.size()), command.data());
}

void setHostBridge(std::unique_ptr<HostBridge> bridge) {
    // Null installs the logging bridge, so this never empties the slot hostBridge() dereferences.
    installedBridge() = bridge ? std::move(bridge) : std::make_unique<LogHostBridge>();
}

HostBridge& hostBridge() { return *installedBridge(); }

Application::Application() { sharedApplication() = this; }

Application::~Application() {
    // If B was constructed after A, destroying A leaves B registered.
    if (sharedApplication() == this) sharedApplication() = nullptr;
}

Application* Application::shared() { return sharedApplication(); }

int Application::run() { return onLaunch() ? 0 : 1; }

void Application::openURL(const char* command) {
    // A string_view must not be built from a null pointer.
    if (!command) {
        log("warning: an empty host command was not sent");
        return;
    }
    hostBridge().openURL(command);
}

void enterBackground() {
    if (Application* application = Application::shared()) application->onBackground();
}

void enterForeground() {
    if (Application* application = Application::shared()) application->onForeground();
}

}  // namespace eng
