/*
 * Hands the engine's host commands and save requests to two page functions, each looked up at the
 * moment of the call; a page that lacks one ignores the request.
 */
#include "hosts/web/web_host.hpp"

#include <emscripten.h>

#include <string>

// clang-format off
EM_JS(void, tidyPageCommand, (const char* command), {
    if (typeof tidyHostCommand === "function") tidyHostCommand(UTF8ToString(command));
});
EM_JS(void, tidyPageSave, (), {
    if (typeof tidySyncData === "function") tidySyncData();
});
// clang-format on

namespace web {
namespace {

class PageHostBridge final : public eng::HostBridge {
public:
    // A string_view need not end in a zero, which UTF8ToString needs, hence the copy.
    void openURL(std::string_view command) override { tidyPageCommand(std::string(command).c_str()); }
};

}  // namespace

std::unique_ptr<eng::HostBridge> makePageHostBridge() { return std::make_unique<PageHostBridge>(); }

void saveDataFolder() { tidyPageSave(); }

}  // namespace web
