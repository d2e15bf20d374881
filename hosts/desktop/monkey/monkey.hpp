#pragma once
// The monkey: `tidyrooms --headless --monkey N [--seed S]` plays N
// pseudo-random events across every screen, the way a small child hammers a
// phone, and checks after every input and every frame what must always hold.
// A run is fixed by its seed and size: the first N events of a longer run
// with the same seed are the run of N events, so a fault found after event E
// is replayed with `--monkey E`.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "options.hpp"

namespace host {

struct MonkeyConfig {
    std::int64_t events = 0;
    std::uint64_t seed = 0;
    int width = 1024;
    int height = 768;
    std::filesystem::path assets;
    // Called after each event has been handed to the game and its frames have
    // run, with the event's number: to follow a long run, or to meddle in tests.
    std::function<void(std::int64_t event)> afterEvent;
};

struct MonkeyReport {
    std::int64_t events = 0;  // events sent
    std::int64_t frames = 0;  // frames run
    std::set<std::string> screens;
    int levelsWon = 0;
    int gameOvers = 0;
    int launches = 0;                       // the back key on the main menu ends the game; the monkey starts it again
    std::string failure;                    // what broke, where and when; empty when everything held
    std::vector<std::string> lastEvents;    // the events that led to the failure, oldest first
    std::vector<std::string> lastLogLines;  // and the game's log lines before it
};

MonkeyReport runMonkey(const MonkeyConfig& config);

// "monkey: events 1000, frames ..., screens visited 7 of 7 (...), levels won 2, game overs 1, launches 1"
std::string summaryLine(const MonkeyReport& report);

// The program's monkey run: prints the seed first and the summary last.
// Returns 0 when every check held, 1 when one broke, 2 when it could not start.
int runMonkeyProgram(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace host
