#pragma once
// The scripted-run language: one command a line, '#' starts a comment. A
// script is read whole before anything runs, so a bad line stops the run
// before the game has seen a single command. Messages quote the input they
// refuse by its start only, with control bytes escaped (quoted.hpp).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class CommandKind {
    Wait, Frames, Down, Move, Up, Drag, Tap,
    Back, Background, Foreground, Reinit, Dump, Screenshot,
};

// The script word of a command: "wait", "frames", ...
const char* commandName(CommandKind kind);

struct Command {
    CommandKind kind = CommandKind::Wait;
    std::vector<double> numbers;  // the numeric arguments, in the order written (an optional one left out is absent)
    std::string file;             // dump and screenshot
    int line = 0;

    friend bool operator==(const Command&, const Command&) = default;
};

struct ParsedScript {
    std::vector<Command> commands;
    std::string error;  // "FILE:LINE: ..." for the first bad line; empty when all is well

    bool ok() const { return error.empty(); }
};

// The longest stretch of time one line may ask for, so a typo cannot hang a run.
inline constexpr double kMaxWaitSeconds = 3600;
inline constexpr int kFramesPerSecond = 60;
// The most simulated time a whole script may ask for, a day, so that a long
// script of long waits cannot keep a run going for hours of real time.
inline constexpr long kMaxScriptSeconds = 24 * 3600;
// The highest finger number down, move and up may name: ten fingers.
inline constexpr int kLastFinger = 9;
// The largest script file read: a script is typed by hand, and every line of
// it is held in memory before the run starts.
inline constexpr std::size_t kLargestScript = 1024 * 1024;

ParsedScript parseScript(std::string_view text, const std::string& fileName);

// Frames that `wait SECONDS` runs: round(SECONDS * 60).
long framesForSeconds(double seconds);

}  // namespace host
