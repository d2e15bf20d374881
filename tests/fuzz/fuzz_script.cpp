// The runner's script reader: any text either gives commands whose
// arguments are all in their ranges, or one error naming the file and line
// and no commands at all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "script.hpp"

namespace {

bool namesAFinger(host::CommandKind kind) {
    return kind == host::CommandKind::Down || kind == host::CommandKind::Move || kind == host::CommandKind::Up;
}

// How many numbers each command carries (dump and screenshot carry a file
// instead; down, move and up a finger's number besides, when they name one).
std::size_t numbersOf(host::CommandKind kind) {
    switch (kind) {
        case host::CommandKind::Wait:
        case host::CommandKind::Frames:
            return 1;
        case host::CommandKind::Down:
        case host::CommandKind::Move:
        case host::CommandKind::Up:
        case host::CommandKind::Tap:
        case host::CommandKind::Reinit:
            return 2;
        case host::CommandKind::Drag:
            return 5;
        // Dump and Screenshot land here, and so does any kind not listed above: a new command with
        // numbers fails the count check until it has a case.
        default:
            return 0;
    }
}

void checkCommand(const host::Command& c, int lines) {
    const bool withFinger = namesAFinger(c.kind) && c.numbers.size() == numbersOf(c.kind) + 1;
    FUZZ_CHECK(c.numbers.size() == numbersOf(c.kind) || withFinger);
    if (withFinger) FUZZ_CHECK(c.numbers[2] >= 0 && c.numbers[2] <= host::kLastFinger && c.numbers[2] == static_cast<int>(c.numbers[2]));
    FUZZ_CHECK(c.line >= 1 && c.line <= lines);
    for (double n : c.numbers) FUZZ_CHECK(n == n);  // no NaN
    switch (c.kind) {
        case host::CommandKind::Wait:
            FUZZ_CHECK(c.numbers[0] >= 0 && c.numbers[0] <= host::kMaxWaitSeconds);
            break;
        case host::CommandKind::Frames:
            FUZZ_CHECK(c.numbers[0] >= 0 && c.numbers[0] <= host::kMaxWaitSeconds * host::kFramesPerSecond);
            break;
        case host::CommandKind::Drag:
            FUZZ_CHECK(c.numbers[4] >= 1);
            break;
        case host::CommandKind::Reinit:
            FUZZ_CHECK(c.numbers[0] >= 1 && c.numbers[1] >= 1);
            break;
        case host::CommandKind::Dump:
        case host::CommandKind::Screenshot:
            FUZZ_CHECK(!c.file.empty());
            FUZZ_CHECK(c.file.find_first_of(" \t\n") == std::string::npos);
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const host::ParsedScript script = host::parseScript(text, "fuzz.script");
    // A last line without a line end counts too: "a\nb" has one line end and two lines.
    int lines = 1;
    for (char c : text) lines += c == '\n';
    if (!script.ok()) {
        FUZZ_CHECK(script.commands.empty());
        // Searching back from position 0 can match only at the start, so this is a prefix test.
        FUZZ_CHECK(script.error.rfind("fuzz.script:", 0) == 0);
        return 0;
    }
    int previousLine = 0;
    for (const host::Command& c : script.commands) {
        checkCommand(c, lines);
        // Strictly rising line numbers mean commands keep the script's order and no line gives
        // two.
        FUZZ_CHECK(c.line > previousLine);
        previousLine = c.line;
        // Kinds other than Wait pass 0 seconds; a Wait passes its own, already checked to lie
        // within the bound.
        FUZZ_CHECK(host::framesForSeconds(c.kind == host::CommandKind::Wait ? c.numbers[0] : 0) >= 0);
    }
    return 0;
}
