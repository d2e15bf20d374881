/*
 * Turns the command line into an Options value and at most one error text. parseOptions walks the
 * arguments once, hands each value to the reader of its option and stops at the first bad one. A
 * reader changes Options only after it has accepted the value, and returns an empty text for
 * success. Rules between options, such as one needing another, are judged after the walk, so the
 * order in which they were typed does not matter.
 */
#include "options.hpp"

#include <charconv>
#include <set>

#include "app/host_api.hpp"
#include "quoted.hpp"

namespace host {
namespace {

// The number has to fill the whole text, so "12a" and an empty text are refused. from_chars skips
// no spaces and takes no plus sign, and it reports a number too large for int instead of wrapping
// it. "-5" does parse and is turned away by the lower bound.
std::optional<int> parseSide(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

// Reads --size; returns an error text or "". A size the game refuses is
// refused here already, with the game's reason.
std::string readSize(const std::string& value, Options& o) {
    const auto size = parseSize(value);
    if (!size) return "bad --size " + inQuotes(value) + ": expected WxH, e.g. 1024x768";
    // Two separate questions: parseSize has judged the form, and the game now judges the size
    // itself. Nothing is stored until both agree, so a refused size leaves the defaults in place.
    if (std::string problem = app::windowSizeProblem(size->first, size->second); !problem.empty())
        return "bad --size " + inQuotes(value) + ": " + problem;
    o.width = size->first;
    o.height = size->second;
    // Tells a size that was asked for from the default one, even when the numbers are the same.
    o.sizeGiven = true;
    return {};
}

// Reads the value of an option that names a file or a folder; returns an error text or "".
std::string readPath(const std::string& option, const std::string& value, Options& o) {
    if (value.empty()) return "bad " + option + " \"\": expected " + (option == "--assets" ? "a folder" : "a file name");
    // The last branch takes whatever was not named before it, which for the calls made here is
    // --screenshot. A new option with a path needs a branch of its own, or its value would land in
    // the screenshot's name.
    std::filesystem::path& target = option == "--assets" ? o.assets
                                    : option == "--script" ? o.script
                                    : option == "--dump"   ? o.dump
                                                           : o.screenshot;
    target = value;
    return {};
}

// Reads --renderer; returns an error text or "".
std::string readDrawing(const std::string& value, Options& o) {
    if (value == "software") o.drawing = Drawing::Software;
    else if (value == "gles") o.drawing = Drawing::Gles;
    else return "bad --renderer " + inQuotes(value) + ": expected software or gles";
    return {};
}

// Reads --shape; returns an error text or "".
std::string readShape(const std::string& value, Options& o) {
    if (value == "fill") o.shape = app::WindowShape::Fill;
    else if (value == "keep") o.shape = app::WindowShape::Keep;
    else return "bad --shape " + inQuotes(value) + ": expected keep or fill";
    return {};
}

// This list and the chain of readers in parseOptions have to change together. An option missing
// here is reported as unknown; one listed here without a reader of its own there is taken for a
// path by readPath.
bool takesValue(const std::string& option) {
    return option == "--size" || option == "--assets" || option == "--script" || option == "--dump" ||
           option == "--screenshot" || option == "--monkey" || option == "--seed" || option == "--renderer" ||
           option == "--shape";
}

// A script (and its trace) also plays in a window; files are written only headless.
bool isHeadlessOnly(const std::string& option) {
    return option == "--dump" || option == "--screenshot" || option == "--monkey" || option == "--seed";
}

// Options that make no sense beside the monkey, which reads no script and writes no files.
bool clashesWithMonkey(const std::string& option) {
    return option == "--script" || option == "--trace" || option == "--dump" || option == "--screenshot";
}

// The type sets the range: a number that does not fit T is refused, and so is a minus sign when T
// is unsigned, so "-1" is not a seed. Any tighter bound is the caller's to check.
template <class T>
std::optional<T> parseWholeNumber(const std::string& text) {
    T value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads the value of --monkey or --seed; returns an error text or "".
std::string readMonkeyValue(const std::string& option, const std::string& value, Options& o) {
    if (option == "--monkey") {
        auto events = parseWholeNumber<std::int64_t>(value);
        if (!events || *events < 1) return "bad --monkey " + inQuotes(value) + ": expected a number of events, at least 1";
        o.monkey = true;
        o.monkeyEvents = *events;
        return {};
    }
    auto seed = parseWholeNumber<std::uint64_t>(value);
    if (!seed) return "bad --seed " + inQuotes(value) + ": expected a whole number from 0 to 18446744073709551615";
    o.seed = *seed;
    // Zero is a valid seed, so the value alone could not show whether one was given.
    o.seedGiven = true;
    return {};
}

}  // namespace

// Splits at the first small x: "1024x768" gives 1024 and 768. In "1x2x3" the second side would be
// "2x3", which parseSide refuses, and a capital X is not found at all.
std::optional<std::pair<int, int>> parseSize(const std::string& text) {
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto w = parseSide(std::string_view(text).substr(0, x));
    // With nothing after the x, as in "1024x", the start equals the text's length. substr allows
    // that and gives an empty view, which parseSide refuses.
    auto h = parseSide(std::string_view(text).substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

const std::string& usageText() {
    // Put together once, on the first call, because it contains the game's size bound; the
    // returned reference stays good for later calls.
    static const std::string text =
        "usage: tidyrooms [--size WxH] [--fullscreen] [--assets DIR] [--renderer software|gles]\n"
        "                 [--shape fill|keep] [--script FILE [--trace]]\n"
        "       tidyrooms --headless [--size WxH] [--script FILE] [--assets DIR] [--trace]\n"
        "                 [--dump FILE] [--screenshot FILE] [--renderer software|gles] [--shape fill|keep]\n"
        "       tidyrooms --headless --monkey N [--seed S] [--size WxH] [--assets DIR]\n"
        "Each side of the window (--size, a script's reinit) is 1 to " +
        std::to_string(app::kLargestWindowSide) +
        " points: the game parks what it hides at the\n"
        "point (10000, 10000), which a larger window would bring into view and under a finger.\n"
        "--fullscreen on a larger screen gives the game a size within that bound, with the\n"
        "screen's shape, drawn scaled to fill the screen.\n"
        "--shape keep gives the game the largest 4:3 box of the window (or screen), centred,\n"
        "the screen's background around it; fill (the default) gives it the whole window.\n";
    return text;
}

// After an error the options read so far remain in the result, so ok() has to be asked before they
// are used.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    Options& o = result.options;
    std::string headlessOnly;
    std::string clash;
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only arguments standing where an option is expected get here, since a value is stepped
        // over below. In "--script --dump" the second word is the script's name and marks nothing.
        // When several options match, the last one is named in the message.
        if (isHeadlessOnly(a)) headlessOnly = a;
        if (clashesWithMonkey(a)) clash = a;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--help" || a == "-h") {
            // The walk goes on, so a bad argument beside --help is still an error.
            o.help = true;
        } else if (takesValue(a)) {
            if (i + 1 >= args.size()) {
                result.error = "option " + a + " needs a value";
                return result;
            }
            // A second value would silently win over the first.
            if (!given.insert(a).second) {
                result.error = "option " + a + " is given twice";
                return result;
            }
            const std::string& v = args[++i];
            if (a == "--monkey" || a == "--seed") result.error = readMonkeyValue(a, v, o);
            else if (a == "--size") result.error = readSize(v, o);
            else if (a == "--renderer") result.error = readDrawing(v, o);
            else if (a == "--shape") result.error = readShape(v, o);
            else result.error = readPath(a, v, o);
            if (!result.error.empty()) return result;
        } else {
            result.error = "unknown option " + inQuotes(a);
            return result;
        }
    }
    // The first broken rule gives the message. "--monkey 5 --script a" is told that --monkey needs
    // --headless; with --headless added, it is told that --script cannot be used with --monkey.
    // Likewise a lone "--seed 1" hears about --headless first and about --monkey after that.
    if (!o.headless && !headlessOnly.empty()) result.error = "option " + headlessOnly + " needs --headless";
    else if (o.headless && o.fullscreen) result.error = "option --fullscreen cannot be used with --headless";
    else if (o.monkey && !clash.empty()) result.error = "option " + clash + " cannot be used with --monkey";
    else if (o.seedGiven && !o.monkey) result.error = "option --seed needs --monkey";
    return result;
}

}  // namespace host
