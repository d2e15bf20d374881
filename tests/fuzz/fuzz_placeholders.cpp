// The placeholder table reader: any text gives only good entries (a name
// with no tab and no surrounding blanks, sizes from 1 to 16384), and a bad
// line is named by the file and its line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "fuzz_check.hpp"

namespace {

int lineCount = 0;
bool namedLinesOnly = true;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](std::string_view line) {
        namedLinesOnly = namedLinesOnly && line.rfind("fuzz.tsv:", 0) == 0;
        ++lineCount;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    namedLinesOnly = true;
    lineCount = 0;
    const auto table = eng::parsePlaceholderTable(text, "fuzz.tsv");
    FUZZ_CHECK(namedLinesOnly);
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    FUZZ_CHECK(table.size() + static_cast<std::size_t>(lineCount) <= lines);
    for (const auto& [name, picture] : table) {
        FUZZ_CHECK(!name.empty());
        FUZZ_CHECK(name.find('\t') == std::string::npos && name.find('\n') == std::string::npos);
        FUZZ_CHECK(name.front() != ' ' && name.back() != ' ');
        FUZZ_CHECK(picture.width >= 1 && picture.width <= 16384);
        FUZZ_CHECK(picture.height >= 1 && picture.height <= 16384);
        FUZZ_CHECK(picture.width == static_cast<float>(static_cast<int>(picture.width)));
    }
    return 0;
}
