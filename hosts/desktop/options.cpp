#include "options.hpp"

#include <charconv>

namespace host {
namespace {

constexpr int kMaxSide = 16384;

std::optional<int> parseSide(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxSide) return std::nullopt;
    return value;
}

// A script (and its trace) also plays in a window; files are written only headless.
bool isHeadlessOnly(const std::string& option) {
    return option == "--dump" || option == "--screenshot" || option == "--monkey" || option == "--seed";
}

// Options that make no sense beside the monkey, which reads no script and writes no files.
bool clashesWithMonkey(const std::string& option) {
    return option == "--script" || option == "--trace" || option == "--dump" || option == "--screenshot";
}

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
        if (!events || *events < 1) return "bad --monkey \"" + value + "\": expected a number of events, at least 1";
        o.monkey = true;
        o.monkeyEvents = *events;
        return {};
    }
    auto seed = parseWholeNumber<std::uint64_t>(value);
    if (!seed) return "bad --seed \"" + value + "\": expected a whole number from 0 to 18446744073709551615";
    o.seed = *seed;
    o.seedGiven = true;
    return {};
}

}  // namespace

std::optional<std::pair<int, int>> parseSize(const std::string& text) {
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto w = parseSide(std::string_view(text).substr(0, x));
    auto h = parseSide(std::string_view(text).substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

const char* usageText() {
    return "usage: tidyrooms [--size WxH] [--fullscreen] [--assets DIR] [--renderer software|gles]\n"
           "       tidyrooms --headless [--size WxH] [--script FILE] [--assets DIR] [--trace]\n"
           "                 [--dump FILE] [--screenshot FILE] [--renderer software|gles]\n"
           "       tidyrooms --headless --monkey N [--seed S] [--size WxH] [--assets DIR]\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    Options& o = result.options;
    std::string headlessOnly;
    std::string clash;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& error) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (isHeadlessOnly(a)) headlessOnly = a;
        if (clashesWithMonkey(a)) clash = a;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--renderer") {
            auto v = value(result.error);
            if (!v) return result;
            if (*v == "software") o.drawing = Drawing::Software;
            else if (*v == "gles") o.drawing = Drawing::Gles;
            else {
                result.error = "bad --renderer \"" + *v + "\": expected software or gles";
                return result;
            }
        } else if (a == "--monkey" || a == "--seed") {
            auto v = value(result.error);
            if (!v) return result;
            result.error = readMonkeyValue(a, *v, o);
            if (!result.error.empty()) return result;
        } else if (a == "--size" || a == "--assets" || a == "--script" || a == "--dump" || a == "--screenshot") {
            auto v = value(result.error);
            if (!v) return result;
            if (a == "--size") {
                auto size = parseSize(*v);
                if (!size) {
                    result.error = "bad --size \"" + *v + "\": expected WxH, e.g. 1024x768";
                    return result;
                }
                o.width = size->first;
                o.height = size->second;
                o.sizeGiven = true;
            } else if (a == "--assets") {
                o.assets = *v;
            } else if (a == "--script") {
                o.script = *v;
            } else if (a == "--dump") {
                o.dump = *v;
            } else {
                o.screenshot = *v;
            }
        } else {
            result.error = "unknown option \"" + a + "\"";
            return result;
        }
    }
    if (!o.headless && !headlessOnly.empty()) result.error = "option " + headlessOnly + " needs --headless";
    else if (o.headless && o.fullscreen) result.error = "option --fullscreen cannot be used with --headless";
    else if (o.monkey && !clash.empty()) result.error = "option " + clash + " cannot be used with --monkey";
    else if (o.seedGiven && !o.monkey) result.error = "option --seed needs --monkey";
    return result;
}

}  // namespace host
