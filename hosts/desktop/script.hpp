#pragma once
// The scripted-run language: one command a line, '#' starts a comment. A
// script is read whole before anything runs, so a bad line stops the run
// before the game has seen a single command.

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
    std::vector<double> numbers;  // the numeric arguments, in the order written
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

ParsedScript parseScript(std::string_view text, const std::string& fileName);

// Frames that `wait SECONDS` runs: round(SECONDS * 60).
long framesForSeconds(double seconds);

}  // namespace host
