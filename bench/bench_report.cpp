// Sets the figures of a benchmark run against their aims: reads what
// run.sh gathered in a results folder, prints the six groups and writes them
// as a Markdown table (table.md in the same folder) for the README.
//
//   bench_report RESULTS_FOLDER MACHINE
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <regex>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// One entry of the results: its time in microseconds whatever unit it was written in, its counters
// by name, and an error text that stays empty when the benchmark ran.
struct Figure {
    double micros = 0;
    std::map<std::string, double> counters;
    std::string error;
};

// A line of the report with its cells already turned to text, so print and markdown only have to
// lay them out.
struct Row {
    std::string group;
    std::string what;
    std::string value;
    std::string aim;      // empty: a figure without an aim
    std::string verdict;  // "met", "MISSED", or empty
};

// Google Benchmark writes an aggregate it cannot work out (the coefficient
// of variation of a counter that is always 0) as a bare NaN or Infinity,
// which JSON has no word for: those are read as null, which no figure uses.
std::optional<json> readJson(const fs::path& file) {
    std::ifstream in(file);
    // A file that cannot be opened and one that does not parse both come back as nullopt, so
    // callers have a single case to handle.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // The colon and its spaces are kept as $1 and only the value is replaced: `"cv": -Infinity`
    // becomes `"cv": null`. A NaN with no colon before it is left alone.
    static const std::regex kNotANumber(R"((:\s*)-?(NaN|Infinity)\b)");
    try {
        return json::parse(std::regex_replace(text.str(), kNotANumber, "$1null"));
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

// "us", like any unit not named here, passes through unchanged: 2500 "ns" gives 2.5 and 1.5 "ms"
// gives 1500.
double toMicros(double value, const std::string& unit) {
    if (unit == "ns") return value / 1000;
    if (unit == "ms") return value * 1000;
    if (unit == "s") return value * 1e6;
    return value;
}

// A benchmark's name without what the library appends to it ("/iterations:N", "/manual_time").
std::string baseName(std::string name) {
    // Each addition is cut from its opening slash up to the next one or the end:
    // "a/b/iterations:5/manual_time" first loses "/iterations:5", then "/manual_time", and "a/b"
    // is left, the form in which the sections below ask for it.
    for (const std::string added : {"/iterations:", "/manual_time"}) {
        const auto at = name.find(added);
        if (at == std::string::npos) continue;
        // Starting at `at + 1` steps over the addition's own slash; found again, it would make the
        // erased length 0.
        const auto end = name.find('/', at + 1);
        name.erase(at, end == std::string::npos ? std::string::npos : end - at);
    }
    return name;
}

// Counters lie in the JSON object beside the library's own fields, so they are told apart by
// elimination: a number under a key that is not listed is a counter. Only the presence of a key in
// the list matters, not its bool.
Figure figureOf(const json& b) {
    static const std::map<std::string, bool> kNotCounters = {
        {"name", true}, {"run_name", true}, {"run_type", true}, {"aggregate_name", true}, {"aggregate_unit", true},
        {"family_index", true}, {"per_family_instance_index", true}, {"repetitions", true},
        {"repetition_index", true}, {"threads", true}, {"iterations", true}, {"real_time", true},
        {"cpu_time", true}, {"time_unit", true}, {"error_occurred", true}, {"error_message", true}};
    Figure f;
    // The fallback text keeps the error non-empty when the entry has no message, since an empty
    // error stands for success.
    if (b.value("error_occurred", false)) f.error = b.value("error_message", "failed");
    f.micros = toMicros(b.value("real_time", 0.0), b.value("time_unit", "ns"));
    // A null left by readJson is not a number, so that counter is dropped and counter() later
    // gives 0 for it.
    for (const auto& [key, value] : b.items())
        if (!kNotCounters.count(key) && value.is_number()) f.counters[key] = value.get<double>();
    return f;
}

// A benchmark's figures over its repetitions: the fastest (a time on its
// own: the slower runs measure the machine's other work as well) and the
// median (a figure set against another taken in the same runs: both sides
// of a ratio, the ratio and its counters all come from it). Each statistic
// is the library's own aggregate of that name, time and counters alike.
struct Statistics {
    Figure fastest;
    Figure median;
    // The repetitions behind the figures, quoted in the row labels; 1 when the entry does not give
    // them.
    int runs = 1;
};

// Works in two passes, because the library writes repetitions and aggregates as separate entries:
// the first gathers them by name and statistic, the second makes one Statistics of each name.
std::map<std::string, Statistics> readBenchmarks(const json& doc) {
    std::map<std::string, std::map<std::string, std::pair<Figure, int>>> byStatistic;  // name -> "min", "median" or ""
    for (const json& b : doc.value("benchmarks", json::array())) {
        // A repetition and its aggregates share `run_name`, while an aggregate's `name` has the
        // statistic added to it, so `name` is only the fallback.
        const std::string name = baseName(b.value("run_name", b.value("name", "")));
        const std::string statistic = b.value("run_type", "") == "aggregate" ? b.value("aggregate_name", "") : "";
        // Plain runs all go under "", where a later repetition replaces an earlier one.
        byStatistic[name][statistic] = {figureOf(b), b.value("repetitions", 1)};
    }
    std::map<std::string, Statistics> figures;
    for (auto& [name, stats] : byStatistic) {
        // Takes the wanted aggregate, or else the plain run. A benchmark run once, without
        // aggregates, thus has the same figure as its fastest and its median. The pointer leads
        // into `byStatistic`, which outlives its use.
        auto pick = [&stats](const char* preferred) -> const std::pair<Figure, int>* {
            for (const char* s : {preferred, ""})
                if (auto it = stats.find(s); it != stats.end()) return &it->second;
            return nullptr;
        };
        const auto* fastest = pick("min");
        const auto* median = pick("median");
        // A name with neither the aggregate nor a plain run is left out, and Report then shows it
        // as "not run".
        if (!fastest || !median) continue;
        figures[name] = {fastest->first, median->first, median->second};
    }
    return figures;
}

std::string fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// Microseconds with as many decimals as a reader needs.
std::string micros(double us) {
    // The unrounded value picks the form: 1234 gives "1.23 ms", 250.4 gives "250 µs", 45.67 gives
    // "45.7 µs" and 9.876 gives "9.88 µs".
    if (us >= 1000) return fixed(us / 1000, 2) + " ms";
    return fixed(us, us < 10 ? 2 : (us < 100 ? 1 : 0)) + " µs";
}

// A counter that is absent reads as 0, so callers cannot tell it from one that was measured as 0.
double counter(const Figure& f, const std::string& name) {
    const auto it = f.counters.find(name);
    return it == f.counters.end() ? 0 : it->second;
}

std::string verdict(bool met) { return met ? "met" : "MISSED"; }

// Holds the figures and collects the rows in the order they are added. A lookup that fails adds
// its own row saying why, so the sections only test for null and move on.
class Report {
public:
    explicit Report(std::map<std::string, Statistics> figures) : figures_(std::move(figures)) {}

    // Not a plain query: a missing or failed benchmark adds a row to the current group on every
    // call. The pointer returned stays good as long as the Report, since `figures_` is not changed
    // after construction.
    const Statistics* statistics(const std::string& name) {
        auto it = figures_.find(name);
        if (it == figures_.end() || !it->second.median.error.empty()) {
            add(group_, name, it == figures_.end() ? "not run" : "error: " + it->second.median.error, "", "");
            return nullptr;
        }
        return &it->second;
    }
    // A time on its own: the fastest run.
    const Figure* get(const std::string& name) {
        const Statistics* s = statistics(name);
        return s ? &s->fastest : nullptr;
    }
    // A figure set against another taken in the same runs: the median run, counters and all.
    const Figure* median(const std::string& name) {
        const Statistics* s = statistics(name);
        return s ? &s->median : nullptr;
    }
    // "median of 5 runs", for the rows that take the median.
    std::string medianOf(const std::string& name) const {
        // Reads the map directly rather than through statistics(), so that making a label never
        // adds a row.
        const auto it = figures_.find(name);
        return "median of " + std::to_string(it == figures_.end() ? 1 : it->second.runs) + " runs";
    }
    std::string fastestOf(const std::string& name) const {
        const auto it = figures_.find(name);
        return "fastest of " + std::to_string(it == figures_.end() ? 1 : it->second.runs) + " runs";
    }

    // Must be called before a section adds rows, as each row copies the title that is current at
    // that moment.
    void group(std::string title) { group_ = std::move(title); }
    void add(std::string group, std::string what, std::string value, std::string aim, std::string verdict) {
        rows_.push_back({std::move(group), std::move(what), std::move(value), std::move(aim), std::move(verdict)});
    }
    // Two to four texts land here and take the current group; five name the group themselves.
    void add(std::string what, std::string value, std::string aim = "", std::string verdict = "") {
        add(group_, std::move(what), std::move(value), std::move(aim), std::move(verdict));
    }
    // A time against an upper bound in microseconds.
    void timeUnder(const std::string& what, const std::string& name, double boundUs) {
        // The bound itself does not meet the aim: with a bound of 20, a time of exactly 20 is
        // "MISSED" and the aim reads "< 20.0 µs".
        const Figure* f = get(name);
        if (f) add(what, micros(f->micros), "< " + micros(boundUs), verdict(f->micros < boundUs));
    }
    // Two times of separate benchmarks, each the fastest of its runs, and their ratio against an upper bound.
    void ratio(const std::string& what, const std::string& top, const std::string& bottom, double bound) {
        // Both sides are looked up before either is tested, so that two missing benchmarks are
        // both reported.
        const Figure* a = get(top);
        const Figure* b = get(bottom);
        if (!a || !b || b->micros <= 0) return;
        const double r = a->micros / b->micros;
        // The verdict uses the unrounded ratio, here with the bound included: against 1.2, 60 / 50
        // is met, while 1.204 is missed although it prints as 1.20.
        add(what + " (each the " + fastestOf(top) + ")",
            fixed(r, 2) + " (" + micros(a->micros) + " / " + micros(b->micros) + ")", "≤ " + fixed(bound, 2),
            verdict(r <= bound));
    }
    // A benchmark that draws ours and a rival in turns: the median run's
    // ratio, its own time and the rival's (the counter `rivalUs`).
    void paired(const std::string& what, const std::string& name, const std::string& rivalUs, double bound,
                const std::string& extra = "") {
        const Figure* f = median(name);
        if (!f) return;
        // The ratio is the benchmark's own counter, not a division of the two times printed beside
        // it. Each of the three is a median in its own right, so the times need not divide to
        // exactly this ratio.
        const double r = counter(*f, "ratio");
        // A bound of 0 means there is no aim: the row then gives the figures with aim and verdict
        // empty.
        add(what + ", drawn in turns (" + medianOf(name) + ")",
            fixed(r, 2) + " (" + micros(f->micros) + " / " + micros(counter(*f, rivalUs)) + extra + ")",
            bound > 0 ? "≤ " + fixed(bound, 2) : "", bound > 0 ? verdict(r <= bound) : "");
    }

    const std::vector<Row>& rows() const { return rows_; }

private:
    std::map<std::string, Statistics> figures_;
    std::vector<Row> rows_;
    std::string group_;
};

void drawing(Report& r) {
    r.group("1. Drawing a Level 1 frame in mid-play, SDL software renderer");
    // The names built here must match those that registerDrawBenchmarks registers, size included,
    // or the row turns into "not run".
    for (const char* size : {"1024x768", "1366x768"}) {
        const std::string name = std::string("draw/engine_against_plain_sdl/level:1/") + size;
        const std::string at = std::string(size) + (std::string(size) == "1024x768" ? ", pictures 1:1" : ", pictures scaled");
        r.paired("engine frame / plain SDL_RenderCopyEx program, " + at, name, "plain_us", 1.10);
        if (const Figure* f = r.median(name))
            r.add("pictures copied; pixels that differ from the engine's, " + at,
                  fixed(counter(*f, "copies"), 0) + "; " + fixed(counter(*f, "differing_pixels_pct"), 2) + " %");
    }
    if (const Figure* f = r.get("draw/engine_frame_list_only/level:1"))
        r.add("of the engine's frame, its frame list alone", micros(f->micros));
}

void update(Report& r) {
    r.group("2. A frame's update, no drawing, mid-play");
    for (int n = 1; n <= 5; ++n)
        r.timeUnder("Level " + std::to_string(n), "update/mid_play/level:" + std::to_string(n), 20);
}

void touch(Report& r) {
    r.group("3. One touch-move");
    for (const char* kind : {"drag", "rub"}) {
        for (int n = 1; n <= 5; ++n) {
            const std::string doing = kind[0] == 'd' ? "dragging" : "rubbing";
            const std::string what = doing + ", Level " + std::to_string(n);
            r.timeUnder(what, std::string("touch_move/") + kind + "/level:" + std::to_string(n), 2);
        }
    }
}

// Only the warm set-up has an aim, 1000 µs, shown as "< 1.00 ms". The second loop keeps the cold
// figures together below the warm ones.
void setUp(Report& r) {
    r.group("4. A level's set-up");
    for (int n = 1; n <= 5; ++n)
        r.timeUnder("Level " + std::to_string(n) + ", warm", "setup/warm/level:" + std::to_string(n), 1000);
    for (int n = 1; n <= 5; ++n) {
        if (const Figure* f = r.get("setup/cold/level:" + std::to_string(n)))
            r.add("Level " + std::to_string(n) + ", cold catalogue", micros(f->micros));
    }
}

void growth(Report& r) {
    r.group("5. Growth, Level 1, against the fresh level");
    for (const char* part : {"update", "draw"}) {
        const std::string base = std::string("growth/") + part + "/";
        r.ratio(std::string(part) + " after 1,000 pause / resume cycles", base + "after_1000_pauses", base + "fresh",
                1.2);
        r.ratio(std::string(part) + " after every task has scored", base + "after_every_task", base + "fresh", 1.2);
    }
    // Looked up once, outside the loop, so a missing fresh level adds one row here and not one for
    // each state.
    const Figure* fresh = r.get("growth/draw/fresh");
    for (const auto& [state, label] : {std::pair{"after_1000_pauses", "what grows after the pauses"},
                                       std::pair{"after_every_task", "what grows after every task"}}) {
        const Figure* grown = r.get(std::string("growth/draw/") + state);
        if (!fresh || !grown) continue;
        // Sets the same counter of both levels side by side: 40 nodes in the fresh level and 42 in
        // the grown one read "40 → 42".
        auto change = [&](const char* name) {
            return fixed(counter(*fresh, name), 0) + " → " + fixed(counter(*grown, name), 0);
        };
        r.add(label, "nodes " + change("nodes") + ", frame items " + change("draw_items") + ", nodes with timed work " +
                         change("timed_nodes"));
    }
}

std::string mebibytes(double bytes) { return fixed(bytes / (1024.0 * 1024.0), 1) + " MiB"; }

void gles(Report& r) {
    r.group("7. The GL ES 2.0 renderer on Mesa's llvmpipe, a level in mid-play, 1024 x 768");
    for (int n = 1; n <= 5; ++n) {
        // This benchmark leads the level's rows: it supplies the draw calls and the memory
        // figures, so without it the rest of the level is skipped, SDL's GL ES comparison
        // included.
        const std::string softwareName = "gles/frame_against_software/level:" + std::to_string(n);
        const Figure* f = r.median(softwareName);
        if (!f) continue;
        const std::string level = "Level " + std::to_string(n);
        const double calls = counter(*f, "draw_calls");
        const std::string peerName = "gles/frame_against_sdl_gles/level:" + std::to_string(n);
        if (const Figure* peer = r.median(peerName)) {
            r.paired(level + ": GL ES frame / SDL's own GL ES 2 renderer's frame (draw calls: ours, SDL's)", peerName,
                     "sdl_gles_us", 1.0,
                     "; " + fixed(counter(*peer, "draw_calls"), 0) + ", " + fixed(counter(*peer, "sdl_draw_calls"), 0));
        }
        r.paired(level + ": GL ES frame / software renderer frame", softwareName, "software_us", 0);
        r.add(level + ": draw calls of the frame", fixed(calls, 0), "≤ 4", verdict(calls <= 4));
        r.add(level + ": atlas texture memory; the images packed in it; the frame's pictures decoded",
              mebibytes(counter(*f, "atlas_bytes")) + "; " + mebibytes(counter(*f, "packed_bytes")) + "; " +
                  mebibytes(counter(*f, "picture_bytes")));
    }
    for (const char* size : {"1024x768", "2048x1536", "2400x1080", "3840x2160"}) {
        const std::string name = std::string("gles/frame_at_size/level:1/") + size;
        const Figure* f = r.get(name);
        if (!f) continue;
        // Needs no null test: get() has just succeeded for this name, and both lookups go through
        // the same check in statistics(). The time is the fastest run's, the memory figures are
        // the median's.
        const Figure* m = r.median(name);
        r.add(std::string("Level 1 on a ") + size + " screen: GL ES frame (" + r.fastestOf(name) +
                  "); heap at its highest, and its growth over the run; atlas texture memory",
              micros(f->micros) + "; " + mebibytes(counter(*m, "peak_heap_bytes")) + ", +" +
                  mebibytes(counter(*m, "peak_heap_growth_bytes")) + "; " + mebibytes(counter(*m, "atlas_bytes")));
    }
    if (const Figure* f = r.get("gles/startup_to_first_frame")) {
        r.add("start-up: renderer-initialisation entry to the first frame drawn on the EGL context, full-size pictures (" +
                  r.fastestOf("gles/startup_to_first_frame") + ")",
              micros(f->micros) + " (" + mebibytes(counter(*f, "upload_bytes")) + " uploaded)", "< 30 ms",
              verdict(f->micros < 30000));
    }
    if (const Figure* f = r.get("gles/startup_to_first_frame_2048x1536")) {
        // A quick start counts only if the 2x pictures were drawn: 20 ms with `two_x` at 0 is
        // marked in the label and missed.
        r.add("start-up at 2048 x 1536, the 2x pictures" + std::string(counter(*f, "two_x") > 0 ? "" : " (NOT drawn)"),
              micros(f->micros) + " (" + mebibytes(counter(*f, "upload_bytes")) + " uploaded)", "< 30 ms",
              verdict(f->micros < 30000 && counter(*f, "two_x") > 0));
    }
}

// These figures come from files of their own, in milliseconds and KiB, so they bypass Report's
// lookups and the "not measured" rows are added here.
void startUp(Report& r, const fs::path& results) {
    r.group("6. Start-up and memory of `tidyrooms --headless`");
    const auto drawn = readJson(results / "startup_first_frame.json");
    const auto bare = readJson(results / "startup_no_drawing.json");
    const auto memory = readJson(results / "memory.json");
    // The first frame in memory (the runner's marker) and its picture written (renamed into place).
    for (const auto& [key, label, aimMs] : {std::tuple{"first_frame_drawn_ms", "first frame drawn, in memory", 25.0},
                                            std::tuple{"picture_written_ms", "its PNG written", 50.0}}) {
        if (!drawn || !(*drawn)[key].is_object()) {
            r.add(std::string("process start to ") + label, "not measured");
            continue;
        }
        const json& figure = (*drawn)[key];
        const double ms = figure["median"].get<double>();
        r.add(std::string("process start to ") + label + ", median of " + std::to_string((*drawn)["runs"].get<int>()) +
                  " runs",
              fixed(ms, 1) + " ms (fastest " + fixed(figure["min"].get<double>(), 1) + " ms)",
              "< " + fixed(aimMs, 0) + " ms", verdict(ms < aimMs));
    }
    if (bare && (*bare)["exit_ms"].is_object())
        r.add("process start to exit after one frame, nothing drawn, median",
              fixed((*bare)["exit_ms"]["median"].get<double>(), 1) + " ms");
    // Memory comes last in this group, so returning here drops no other row.
    if (!memory) {
        r.add("peak resident memory, walk through all five levels", "not measured");
        return;
    }
    const std::string how = memory->value("measured_with", "");
    for (const auto& [key, label] : {std::pair{"walk_pictures_kib", "with pictures at full size"},
                                     std::pair{"walk_placeholders_kib", "with placeholders only (no picture files)"}}) {
        if (!memory->contains(key)) continue;
        // KiB to MiB: 51200 gives 50.0, under the aim of 64.
        const double mib = (*memory)[key].get<double>() / 1024;
        r.add(std::string("peak resident memory, walk through all five levels, ") + label + " (" + how + ")",
              fixed(mib, 1) + " MiB", "< 64 MiB", verdict(mib < 64));
    }
}

// A heading is printed whenever the group changes from one row to the next, so the rows of a group
// must stand together or its heading appears twice.
void print(const std::vector<Row>& rows, const std::string& machine) {
    std::cout << "Tidy Rooms benchmarks on " << machine
              << " (each row says whether it is the fastest or the median of its runs)\n";
    std::string group;
    for (const Row& row : rows) {
        if (row.group != group) {
            group = row.group;
            std::cout << "\n" << group << "\n";
        }
        std::cout << "  " << row.what << ": " << row.value;
        // A verdict is shown only beside an aim, as in "[aim < 20.0 µs: met]".
        if (!row.aim.empty()) std::cout << "   [aim " << row.aim << ": " << row.verdict << "]";
        std::cout << "\n";
    }
}

// The group is named only in the first of its rows. Cells are written as they stand, so a text
// with "|" in it would split into two columns.
std::string markdown(const std::vector<Row>& rows, const std::string& machine) {
    std::ostringstream out;
    out << "Machine: " << machine << ".\n\n| Group | Figure | Value | Aim | |\n|---|---|---|---|---|\n";
    std::string group;
    for (const Row& row : rows) {
        out << "| " << (row.group != group ? row.group : "") << " | " << row.what << " | " << row.value << " | "
            << row.aim << " | " << row.verdict << " |\n";
        group = row.group;
    }
    return out.str();
}

}  // namespace

// Returns 2 for a wrong call and 1 when benchmarks.json cannot be read. A missed aim does not
// change the exit code; it shows only in the rows.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bench_report RESULTS_FOLDER MACHINE\n";
        return 2;
    }
    const fs::path results = argv[1];
    const auto benchmarks = readJson(results / "benchmarks.json");
    if (!benchmarks) {
        std::cerr << "bench_report: no readable " << (results / "benchmarks.json").string() << "\n";
        return 1;
    }
    Report report(readBenchmarks(*benchmarks));
    // The order of these calls is the order of the groups in both the printout and the table.
    drawing(report);
    update(report);
    touch(report);
    setUp(report);
    growth(report);
    startUp(report, results);
    gles(report);
    print(report.rows(), argv[2]);
    // The unnamed stream closes at the end of the statement, so the table is written out before
    // its path is printed. An earlier table.md is replaced.
    std::ofstream(results / "table.md") << markdown(report.rows(), argv[2]);
    std::cout << "\nTable for the README: " << (results / "table.md").string() << "\n";
    return 0;
}
