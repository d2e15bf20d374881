// The stored settings file: whatever a file holds, what is kept of it is
// written back whole and reads again to the same values and the same file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "fuzz_check.hpp"
#include "fuzz_files.hpp"

namespace {

// The keys a file can hold are many; these are the ones the checks look at.
const char* const kKeys[] = {"get_Hints", "a", "key", "0", "-", " "};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = fuzz::scratchFolder();
    fuzz::writeBytes(folder / "settings.txt", data, size);
    eng::Settings read(folder);
    // Write what was read back, with one value more, and read it again.
    read.setInteger("get_Hints", static_cast<int>(size) - 5);
    if (!read.flush()) {
        // Only a file near the bound can grow past it: by a last line end and the added line.
        FUZZ_CHECK(size + 32 > eng::Settings::kLargestFile);
        return 0;
    }
    const std::string written = fuzz::readBytes(folder / "settings.txt");
    eng::Settings again(folder);
    for (const char* key : kKeys) FUZZ_CHECK(read.integer(key) == again.integer(key));
    FUZZ_CHECK(again.integer("get_Hints") == static_cast<int>(size) - 5);
    FUZZ_CHECK(again.flush());
    FUZZ_CHECK(fuzz::readBytes(folder / "settings.txt") == written);
    // Nothing but the file is left in the folder: no temporary.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        FUZZ_CHECK(entry.path().filename() == "settings.txt");
    return 0;
}
