// tidyrooms: the game on the desktop, in a window or headless.
#include <malloc.h>

#include <iostream>
#include <string>
#include <vector>

#include "monkey/monkey.hpp"
#include "options.hpp"
#include "script_run.hpp"
#include "window_host.hpp"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Decoded pictures come and go with the screens. Served from their own
    // mappings, a freed one gives its memory back instead of staying in the heap.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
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
    if (parsed.options.headless) return host::runScript(parsed.options, std::cout, std::cerr);
    return host::runWindow(parsed.options, std::cout, std::cerr);
}
