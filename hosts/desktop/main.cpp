// tidyrooms: the game on the desktop, in a window or headless.
#include <iostream>
#include <string>
#include <vector>

#include "headless.hpp"
#include "monkey.hpp"
#include "options.hpp"
#include "window_host.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    host::ParsedOptions parsed = host::parseOptions(args);
    if (!parsed.ok()) {
        std::cerr << "tidyrooms: " << parsed.error << "\n" << host::usageText();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << host::usageText();
        return 0;
    }
    if (parsed.options.monkey) return host::runMonkeyProgram(parsed.options, std::cout, std::cerr);
    if (parsed.options.headless) return host::runHeadless(parsed.options, std::cout, std::cerr);
    return host::runWindow(parsed.options, std::cout, std::cerr);
}
