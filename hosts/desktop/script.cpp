/*
 * Turns script text into a list of checked commands, or into one message for the first bad line.
 * parseScript cuts the text into lines, drops comments and hands the words to parseLine, which
 * looks the first word up in the syntax table, checks the argument count and passes numeric words
 * to readNumber. That same table supplies the usage text and commandName, so a new command needs
 * its row there and, if it does not run exactly one frame, a case in framesRun. Errors travel as
 * strings, and an empty one means success.
 */
#include "script.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "app/host_api.hpp"
#include "quoted.hpp"

namespace host {
namespace {

enum class ArgType {
    Seconds,     // a number of seconds, 0 to kMaxWaitSeconds
    FrameCount,  // a whole number of frames, 0 to the same stretch
    Coordinate,  // a window point's x or y
    Steps,       // a whole number of moves, at least 1
    Dimension,   // a window side in points, at least 1
    Finger,      // a finger's number, 0 to kLastFinger
    Path,        // a file name, taken as written
};

struct ArgSpec {
    const char* name;
    ArgType type;
    bool optional = false;  // only the last arguments may be left out
};

// The order of args is the order in which Command::numbers is filled, so framesRun's indexes
// depend on it.
struct Syntax {
    CommandKind kind;
    const char* word;
    std::vector<ArgSpec> args;
};

// 3600 s at 60 frames a second gives 216000, the ceiling for one frames or drag argument too.
constexpr long kMaxFrames = static_cast<long>(kMaxWaitSeconds) * kFramesPerSecond;
constexpr long kMaxScriptFrames = kMaxScriptSeconds * kFramesPerSecond;

// A larger window would bring into view what the game parks off screen.
constexpr long kMaxDimension = app::kLargestWindowSide;

// down, move and up name their finger when it is not finger 0.
constexpr ArgSpec kFingerArg{"FINGER", ArgType::Finger, true};

// Built on the first call and never changed afterwards, so the pointers findSyntax hands out stay
// valid for the rest of the program.
const std::vector<Syntax>& syntaxTable() {
    static const std::vector<Syntax> table = {
        {CommandKind::Wait, "wait", {{"SECONDS", ArgType::Seconds}}},
        {CommandKind::Frames, "frames", {{"N", ArgType::FrameCount}}},
        {CommandKind::Down, "down", {{"X", ArgType::Coordinate}, {"Y", ArgType::Coordinate}, kFingerArg}},
        {CommandKind::Move, "move", {{"X", ArgType::Coordinate}, {"Y", ArgType::Coordinate}, kFingerArg}},
        {CommandKind::Up, "up", {{"X", ArgType::Coordinate}, {"Y", ArgType::Coordinate}, kFingerArg}},
        {CommandKind::Drag, "drag",
         {{"X1", ArgType::Coordinate}, {"Y1", ArgType::Coordinate}, {"X2", ArgType::Coordinate},
          {"Y2", ArgType::Coordinate}, {"STEPS", ArgType::Steps}}},
        {CommandKind::Tap, "tap", {{"X", ArgType::Coordinate}, {"Y", ArgType::Coordinate}}},
        {CommandKind::Back, "back", {}},
        {CommandKind::Background, "background", {}},
        {CommandKind::Foreground, "foreground", {}},
        {CommandKind::Reinit, "reinit", {{"W", ArgType::Dimension}, {"H", ArgType::Dimension}}},
        {CommandKind::Dump, "dump", {{"FILE", ArgType::Path}}},
        {CommandKind::Screenshot, "screenshot", {{"FILE", ArgType::Path}}},
    };
    return table;
}

const Syntax* findSyntax(std::string_view word) {
    for (const auto& s : syntaxTable())
        if (word == s.word) return &s;
    return nullptr;
}

// The words are views into the caller's text and last only as long as it does. Quotes have no
// special meaning, so a file name cannot hold a space. Counting '\r' as space lets files with CRLF
// line ends parse the same.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        // Spaces at the end of a line leave start at the line's end, which must not add an empty
        // word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<double> parseNumber(std::string_view word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be used up, so "1.5x" is refused. from_chars also accepts "inf" and
    // "nan", which the isfinite test turns away before they reach a range check.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long> parseWhole(std::string_view word) {
    long value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// For down this gives "down X Y [FINGER]".
std::string usage(const Syntax& s) {
    std::string text = s.word;
    for (const auto& a : s.args) text += a.optional ? std::string(" [") + a.name + "]" : std::string(" ") + a.name;
    return text;
}

// Counts up to the first optional argument, which is why optional ones must come last: down gives
// 2 of its 3.
std::size_t requiredArgs(const Syntax& s) {
    std::size_t n = 0;
    while (n < s.args.size() && !s.args[n].optional) ++n;
    return n;
}

std::string argumentCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); }

// Checks one numeric argument and stores it; returns an error text or "".
std::string readNumber(const Syntax& s, const ArgSpec& arg, std::string_view word, Command& out) {
    std::string where;  // built by appending: g++ 12 at -O3 misreads a chain of + here (-Wrestrict)
    where.append("\"").append(s.word).append("\": ").append(arg.name);
    const bool whole = arg.type == ArgType::FrameCount || arg.type == ArgType::Steps ||
                       arg.type == ArgType::Dimension || arg.type == ArgType::Finger;
    if (whole) {
        auto value = parseWhole(word);
        if (!value) {
            // "2.5" fails as a whole number but parses as a number, so it gets the more helpful of
            // the two messages.
            if (parseNumber(word)) return where + " must be a whole number, got " + inQuotes(word);
            return where + " " + inQuotes(word) + " is not a number";
        }
        // Zero frames and finger 0 are valid, while a drag needs a move and a window needs a side,
        // so those two start at 1.
        const long low = arg.type == ArgType::FrameCount || arg.type == ArgType::Finger ? 0 : 1;
        const long high = arg.type == ArgType::Dimension ? kMaxDimension
                          : arg.type == ArgType::Finger  ? kLastFinger
                                                         : kMaxFrames;
        if (*value < low || *value > high)
            return where + " must be between " + std::to_string(low) + " and " + std::to_string(high) + ", got " +
                   shownText(word);
        out.numbers.push_back(static_cast<double>(*value));
        return {};
    }
    auto value = parseNumber(word);
    if (!value) return where + " " + inQuotes(word) + " is not a number";
    // Coordinates have no range check: a negative point, or one outside the window, is accepted.
    if (arg.type == ArgType::Seconds && (*value < 0 || *value > kMaxWaitSeconds)) {
        // A stream prints the limit as 3600, where std::to_string would give 3600.000000.
        std::ostringstream limit;
        limit << kMaxWaitSeconds;
        return where + " must be between 0 and " + limit.str() + ", got " + shownText(word);
    }
    out.numbers.push_back(*value);
    return {};
}

// Parses one line that holds a command; returns an error text or "".
std::string parseLine(const std::vector<std::string_view>& words, Command& out) {
    // The caller must pass at least one word; parseScript skips empty lines before it gets here.
    const Syntax* syntax = findSyntax(words.front());
    if (!syntax) return "unknown command " + inQuotes(words.front());
    const std::size_t given = words.size() - 1;
    const std::size_t most = syntax->args.size(), least = requiredArgs(*syntax);
    if (given < least || given > most) {
        // Written for at most one optional argument: down says "2 or 3 arguments", wait says "1
        // argument".
        const std::string takes = least == most ? argumentCount(most)
                                                : std::to_string(least) + " or " + argumentCount(most);
        return "\"" + std::string(syntax->word) + "\" takes " + takes + ", got " + std::to_string(given) +
               " (usage: " + usage(*syntax) + ")";
    }
    out.kind = syntax->kind;
    // Runs over the words given, not the table's arguments, so a finger left out leaves numbers
    // with two entries. On an error the command may be half filled, and parseScript throws it
    // away.
    for (std::size_t i = 0; i < given; ++i) {
        const ArgSpec& arg = syntax->args[i];
        if (arg.type == ArgType::Path) {
            // Copied, because the command outlives the text the word points into.
            out.file = std::string(words[i + 1]);
            continue;
        }
        std::string error = readNumber(*syntax, arg, words[i + 1], out);
        if (!error.empty()) return error;
    }
    return {};
}

// The frames a command runs, as the runner plays it.
long framesRun(const Command& c) {
    // Reads numbers by position without a check, so it may only be called on a command that
    // parseLine has accepted. These counts must follow what the runner does, or the limit on the
    // whole script drifts.
    switch (c.kind) {
        case CommandKind::Wait: return framesForSeconds(c.numbers[0]);
        case CommandKind::Frames: return static_cast<long>(c.numbers[0]);
        // numbers[4] is STEPS: a drag of 10 steps counts 12 frames.
        case CommandKind::Drag: return static_cast<long>(c.numbers[4]) + 2;
        case CommandKind::Tap: return 2;
        case CommandKind::Dump:
        case CommandKind::Screenshot: return 0;
        default: return 1;
    }
}

}  // namespace

const char* commandName(CommandKind kind) {
    for (const auto& s : syntaxTable())
        if (s.kind == kind) return s.word;
    return "?";
}

// Halves round away from zero: 0.01 s is 0.6 of a frame and runs 1, while 0.008 s is 0.48 and runs
// none.
long framesForSeconds(double seconds) { return std::lround(seconds * kFramesPerSecond); }

ParsedScript parseScript(std::string_view text, const std::string& fileName) {
    ParsedScript result;
    int lineNumber = 0;
    long frames = 0;
    std::size_t start = 0;
    // start may equal the size, which gives a last empty line after a closing newline, and a
    // single one for an empty text. The next start is then past the size and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        start = end + 1;
        // A '#' inside a word starts a comment as well, so a file name cannot contain one.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = splitWords(line);
        if (words.empty()) continue;
        Command command;
        command.line = lineNumber;
        std::string error = parseLine(words, command);
        // The test for an earlier error comes first, since a refused command may lack the numbers
        // framesRun reads. Twenty-four waits of 3600 s reach the limit of 5184000 frames exactly
        // and pass; one more tap is refused. Stopping at the first excess also keeps the sum far
        // from overflowing.
        if (error.empty() && (frames += framesRun(command)) > kMaxScriptFrames)
            error = "the script would run more than " + std::to_string(kMaxScriptSeconds) + " seconds of simulated time";
        if (!error.empty()) {
            // A failed parse hands back no commands, so the good lines before the bad one cannot
            // be run by mistake.
            result.commands.clear();
            result.error = shownText(fileName, kShownPathBytes) + ":" + std::to_string(lineNumber) + ": " + error;
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

}  // namespace host
