// The monkey as its users meet it: its options, a run fixed by its seed, a
// run that reaches every screen and both ends of a level, and the report of
// a run that broke, whose events replay from the seed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/game_state.hpp"
#include "monkey/monkey.hpp"
#include "options.hpp"

namespace {

// Only the seed, the event count and the assets are set; the rest of the configuration keeps its
// defaults, so two runs with equal arguments start from equal configurations.
host::MonkeyConfig config(std::uint64_t seed, std::int64_t events) {
    host::MonkeyConfig c;
    c.seed = seed;
    c.events = events;
    c.assets = ASSETS_DIR;
    return c;
}

struct Line {
    std::vector<std::string> args;
    const char* error;  // a part of the error, or "" when the line is good
};

// Good and refused command lines share one table. The two long seeds sit on either side of the
// 64-bit limit: 18446744073709551615 is the largest value that fits and is accepted, and one more
// is refused rather than wrapped round to 0.
TEST(MonkeyOptions, AreReadOrRefusedWithAReason) {
    const Line lines[] = {
        {{"--headless", "--monkey", "1000"}, ""},
        {{"--headless", "--monkey", "5", "--seed", "18446744073709551615", "--size", "800x600"}, ""},
        {{"--monkey", "10"}, "option --monkey needs --headless"},
        {{"--headless", "--monkey", "0"}, "bad --monkey \"0\""},
        {{"--headless", "--monkey", "ten"}, "bad --monkey \"ten\""},
        {{"--headless", "--monkey"}, "option --monkey needs a value"},
        {{"--headless", "--monkey", "10", "--seed", "-1"}, "bad --seed \"-1\""},
        {{"--headless", "--monkey", "10", "--seed", "18446744073709551616"}, "bad --seed"},
        {{"--headless", "--seed", "3"}, "option --seed needs --monkey"},
        {{"--headless", "--monkey", "10", "--script", "walk.script"}, "option --script cannot be used with --monkey"},
        {{"--headless", "--monkey", "10", "--trace"}, "option --trace cannot be used with --monkey"},
    };
    for (const Line& line : lines) {
        std::string shown;
        for (const auto& a : line.args) shown += a + " ";
        // Names the command line in any failure below, since all the rows share the same
        // assertions.
        SCOPED_TRACE(shown);
        const host::ParsedOptions parsed = host::parseOptions(line.args);
        if (std::string(line.error).empty()) {
            EXPECT_TRUE(parsed.ok()) << parsed.error;
            EXPECT_TRUE(parsed.options.monkey);
        } else {
            // Only a part of the message is looked for, so its other wording may change without
            // breaking the row.
            EXPECT_NE(parsed.error.find(line.error), std::string::npos) << parsed.error;
        }
    }
    // The table shows only that a line is accepted; this parse shows that the values arrive in the
    // options.
    const auto parsed = host::parseOptions({"--headless", "--monkey", "5", "--seed", "42", "--size", "800x600"});
    EXPECT_EQ(parsed.options.monkeyEvents, 5);
    EXPECT_EQ(parsed.options.seed, 42u);
    EXPECT_TRUE(parsed.options.seedGiven);
    EXPECT_EQ(parsed.options.width, 800);
}

// All three runs share one process, so the second also shows that a run takes nothing over from
// the one before it.
TEST(Monkey, ARunIsFixedByItsSeed) {
    const host::MonkeyReport first = host::runMonkey(config(5, 3000));
    const host::MonkeyReport again = host::runMonkey(config(5, 3000));
    const host::MonkeyReport other = host::runMonkey(config(6, 3000));
    EXPECT_EQ(first.failure, "");
    EXPECT_EQ(host::summaryLine(first), host::summaryLine(again));
    EXPECT_EQ(first.lastEvents, again.lastEvents);
    EXPECT_EQ(first.frames, again.frames);
    // Without this, a monkey that ignored its seed would pass the comparisons above.
    EXPECT_NE(first.lastEvents, other.lastEvents);
}

TEST(Monkey, ReachesEveryScreenAndBothEndsOfALevel) {
    // What a run reaches depends on its seed and length, so a change in the game or in how events
    // are drawn may call for another seed here.
    const host::MonkeyReport r = host::runMonkey(config(4, 30000));
    EXPECT_EQ(r.failure, "") << host::summaryLine(r);
    EXPECT_EQ(r.events, 30000);
    EXPECT_EQ(r.screens.size(), 7u) << host::summaryLine(r);
    EXPECT_GE(r.levelsWon, 1);
    EXPECT_GE(r.gameOvers, 1);
}

// A fault that shows after event E stops the run there, and the run of E
// events from the same seed is the same run: its events are the same.
TEST(Monkey, StopsAtABrokenRuleAndItsEventsReplayFromTheSeed) {
    host::MonkeyConfig meddled = config(8, 5000);
    meddled.afterEvent = [](std::int64_t event) {
        // The callback counts events from 0, so 1999 is the 2000th event, and the report below
        // speaks of 2000. The fault is set after that event has been played, so it cannot have
        // altered the events up to it.
        if (event == 1999) MUSIC = 7;
    };
    const host::MonkeyReport broken = host::runMonkey(meddled);
    EXPECT_EQ(broken.events, 2000);
    // A search from the end limited to position 0 can match only at the start, so this tests how
    // the message begins.
    EXPECT_EQ(broken.failure.rfind("after event 2000 (", 0), 0u) << broken.failure;
    EXPECT_NE(broken.failure.find("MUSIC is 7"), std::string::npos) << broken.failure;

    // This run has no callback and must not fail, so it also relies on runMonkey putting MUSIC
    // back from the 7 left by the broken run.
    const host::MonkeyReport replay = host::runMonkey(config(8, 2000));
    EXPECT_EQ(replay.failure, "");
    EXPECT_EQ(replay.lastEvents, broken.lastEvents);
}

TEST(MonkeyProgram, PrintsTheSeedFirstAndTheSummaryLast) {
    host::Options options;
    options.headless = options.monkey = true;
    options.monkeyEvents = 500;
    options.seed = 9;
    // The options are filled in by hand, so the flag the parser would set for --seed has to be set
    // here too.
    options.seedGiven = true;
    options.assets = ASSETS_DIR;
    std::ostringstream out, err;
    EXPECT_EQ(host::runMonkeyProgram(options, out, err), 0) << err.str();
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // Reading by lines drops the last newline without making an empty line, so exactly two lines
    // means nothing was printed between the seed and the summary.
    ASSERT_EQ(lines.size(), 2u) << out.str();
    EXPECT_EQ(lines.front(), "monkey: seed 9 (500 events on 1024x768)");
    EXPECT_EQ(lines.back().rfind("monkey: events 500, frames ", 0), 0u) << lines.back();
    // The counts depend on how the run went, so only their labels are checked.
    EXPECT_NE(lines.back().find("levels won "), std::string::npos);
    EXPECT_NE(lines.back().find("game overs "), std::string::npos);
}

}  // namespace
