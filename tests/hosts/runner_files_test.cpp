// What the runner reads and writes, and the sizes it takes, under hostile or
// unlucky input: scripts that are not small regular files, outputs that
// cannot be written whole, names that are not files, windows too large.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/host_api.hpp"
#include "host_test_support.hpp"
#include "runner_fixture.hpp"
#include "options.hpp"
#include "quoted.hpp"
#include "runner.hpp"
#include "script.hpp"
#include "script_run.hpp"
#include "window_host.hpp"

namespace {

namespace fs = std::filesystem;
using host_test::TempFolder;

// What a run of the real program left: its exit status and what it printed.
struct ProgramRun {
    // Stays -1 unless the shell ended normally, and no test expects -1, so a run that was killed
    // or could not be started cannot pass for a good one.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program through the shell; `prefix` comes before it (limits, say).
// A run that does not end in 20 s is killed, so a read without end fails the test.
ProgramRun runProgram(const TempFolder& folder, const std::string& args, const std::string& prefix = "") {
    // The prefix runs in the same bash that then execs timeout, so limits and ignored signals set
    // there reach the program, and the status that comes back is the program's own unless the time
    // ran out. Both output streams go to files in the folder, where they can be read once the run
    // is over.
    const std::string command = prefix + " exec timeout -s KILL 20 " + TIDYROOMS_PROGRAM + " " + args + " >" +
                                (folder / "out").string() + " 2>" + (folder / "err").string();
    // The command is wrapped in single quotes for bash, so neither `args` nor `prefix` may contain
    // one; double quotes pass through and are read by bash.
    const int status = std::system(("bash -c '" + command + "'").c_str());
    ProgramRun run;
    // std::system returns a wait status, not an exit code: exit status 2 has to be unpacked with
    // WEXITSTATUS before it can be compared with 2.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = host_test::readText(folder / "out");
    run.err = host_test::readText(folder / "err");
    return run;
}

// With no newline, find gives npos and substr takes the whole text, so a message without a line
// end and an empty text both work.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The names in the folder, so that a temporary left beside an output shows.
std::vector<std::string> namesIn(const fs::path& folder) {
    // Directory iteration has no set order, so the names are sorted before a test compares them
    // with a fixed list. Subfolders are listed by name but not entered, and a missing folder
    // throws.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// --- how input is shown in a message ---------------------------------------------

TEST(ShownText, EscapesControlBytesAndShowsOnlyTheStartOfALongText) {
    // The limit counts bytes of the input, not characters shown: 64 bytes appear in full, while 65
    // are cut to 64 and followed by the true length. The text with a zero byte needs its explicit
    // length 3, as a plain literal would end at that byte.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain words", "plain words"},
        {"", ""},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\tnew\nline\rend\x7f\x1b", "tab\\tnew\\nline\\rend\\x7F\\x1B"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {std::string(64, 'w'), std::string(64, 'w')},
        {std::string(65, 'w'), std::string(64, 'w') + "... (65 bytes)"},
        // A cut never splits a character: the 'é' that would straddle byte 64 goes whole.
        {std::string(63, 'w') + "\xC3\xA9", std::string(63, 'w') + "... (65 bytes)"},
    };
    for (const auto& c : cases) EXPECT_EQ(host::shownText(c.text), c.shown) << c.text;
    // The closing quote comes before the dots and the length, so a reader can tell the quoted
    // input from what the message adds to it.
    EXPECT_EQ(host::inQuotes(std::string(100, 'x')), "\"" + std::string(64, 'x') + "\"... (100 bytes)");
}

// The zero byte counts as one of the 64 bytes kept although it is shown as four characters: 1 'j',
// the zero byte and 62 more 'j' make 64. The length at the end is still that of the whole word.
TEST(ScriptParser, AHugeWordIsQuotedByItsStartOnly) {
    std::string word(100'000'000, 'j');
    word[1] = '\0';
    const host::ParsedScript parsed = host::parseScript("frames 1\n" + word + " 1\n", "big.script");
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error, "big.script:2: unknown command \"j\\x00" + std::string(62, 'j') + "\"... (100000000 bytes)");

    // Five million digits and an 'x' make a word that is not a number, which takes the argument's
    // error path instead of the unknown command's. The message must stay under 200 bytes there
    // too.
    const host::ParsedScript number = host::parseScript("wait " + std::string(5'000'000, '9') + "x\n", "n.script");
    EXPECT_LT(number.error.size(), 200u) << number.error.substr(0, 200);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // error begins with the text, without scanning the rest.
    EXPECT_EQ(number.error.rfind("n.script:1: \"wait\": SECONDS \"999", 0), 0u);
}

TEST(ScriptParser, AScriptMayAskForADayOfSimulatedTimeAtMost) {
    std::string day;
    for (int i = 0; i < 24; ++i) day += "wait 3600\n";
    EXPECT_TRUE(host::parseScript(day, "day.script").ok());
    const host::ParsedScript longer = host::parseScript(day + "frames 0\ntap 1 1\n", "day.script");
    EXPECT_EQ(longer.error, "day.script:26: the script would run more than 86400 seconds of simulated time");
    EXPECT_TRUE(longer.commands.empty());
}

// --- script files ---------------------------------------------------------------------

TEST(ScriptFile, OnlyASmallRegularFileIsReadAndAnythingElseRunsNothing) {
    host_test::useDummyDevices();
    TempFolder folder;
    fs::create_directories(folder / "a-folder");
    // Opening a pipe that has no writer blocks, so a program that tried to read this one would
    // hang until runProgram's time limit killed it.
    ASSERT_EQ(::mkfifo((folder / "a-pipe").c_str(), 0600), 0);
    // One byte over the limit, and otherwise a valid script made of a single comment, so its size
    // is the one reason to refuse it.
    std::string large(host::kLargestScript + 1, '#');
    large.back() = '\n';
    folder.write("large.script", large);
    const auto early = folder / "early.json";
    folder.write("early.script", "dump " + early.string() + "\n");
    // A link is followed when a script is read, whereas RunnerOutputs below expects a link to be
    // refused as the name of an output.
    fs::create_symlink(folder / "early.script", folder / "linked.script");
    const struct {
        fs::path script;
        std::string message;
    } cases[] = {
        {folder / "a-folder", "cannot read script " + (folder / "a-folder").string() + ": it is a folder"},
        {"/dev/zero", "cannot read script /dev/zero: it is not a regular file"},
        {folder / "a-pipe", "cannot read script " + (folder / "a-pipe").string() + ": it is not a regular file"},
        {folder / "large.script", "cannot read script " + (folder / "large.script").string() + ": it is 1048577 bytes, more than the 1048576 allowed"},
        {folder / "absent.script", "cannot read script " + (folder / "absent.script").string() + ": it does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const ProgramRun run = runProgram(folder, "--headless --script " + c.script.string());
        // Status 2 stands for input refused before the game starts; a script that fails while it
        // is being played gives 1, as the ProgramOutputs tests show.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "tidyrooms: " + c.message + "\n");
        EXPECT_EQ(run.out, "") << "the game must not have started";
    }
    // A link to a good script is a good script.
    EXPECT_EQ(runProgram(folder, "--headless --script " + (folder / "linked.script").string()).status, 0);
    // Status 0 alone would not show that the linked script was played; the file its dump command
    // names does.
    EXPECT_TRUE(fs::exists(early));
}

TEST(ScriptFile, AScriptOfExactlyTheLargestSizeIsRead) {
    host_test::useDummyDevices();
    TempFolder folder;
    // The first line is 9 bytes, so 1048566 '#' and a newline bring the text to exactly 1048576.
    // Together with the file one byte larger in the test above, this pins the limit from both
    // sides.
    std::string text = "frames 2\n";
    text += std::string(host::kLargestScript - text.size() - 1, '#') + "\n";
    ASSERT_EQ(text.size(), host::kLargestScript);
    folder.write("full.script", text);
    const ProgramRun run = runProgram(folder, "--headless --script " + (folder / "full.script").string());
    EXPECT_EQ(run.status, 0) << run.err;
}

// --- the command line's paths and sizes, through the program -----------------------------

TEST(ProgramOptions, BadPathsAndSizesExitWithStatusTwoAndAMessageBeforeAnythingRuns) {
    host_test::useDummyDevices();
    TempFolder folder;
    const auto plainFile = folder.write("plain.txt", "not a folder");
    fs::create_directories(folder / "a-folder");
    const std::string tooLarge =
        "is larger than the game allows (4096 points a side): what it hides would come into view";
    // Some cases add --monkey, --headless or neither, because the same mistake must be caught
    // whichever way the program would have gone on to run. An output named on the command line is
    // checked here, before the start, while one named in a script is refused when its line is
    // reached.
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"--headless --monkey 100 --size 16384x16384",
         "tidyrooms: bad --size \"16384x16384\": a window of 16384x16384 " + tooLarge},
        {"--headless --size 4097x4097", "tidyrooms: bad --size \"4097x4097\": a window of 4097x4097 " + tooLarge},
        {"--size 8000x600", "tidyrooms: bad --size \"8000x600\": a window of 8000x600 " + tooLarge},
        {"--headless --assets " + plainFile.string(), "tidyrooms: asset folder " + plainFile.string() + " is not a folder"},
        {"--headless --monkey 10 --assets " + plainFile.string(),
         "tidyrooms: asset folder " + plainFile.string() + " is not a folder"},
        {"--headless --assets \"\"", "tidyrooms: bad --assets \"\": expected a folder"},
        {"--headless --dump " + (folder / "a-folder").string(),
         "tidyrooms: --dump " + (folder / "a-folder").string() + ": it is a folder"},
        {"--headless --screenshot /dev/full", "tidyrooms: --screenshot /dev/full: it is not a regular file"},
        {"--headless --screenshot /dev/tidyrooms-never.png",
         "tidyrooms: --screenshot /dev/tidyrooms-never.png: it is in /dev, where no file is written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // The arguments go through bash -c '...'; the empty value is written "" there.
        const ProgramRun run = runProgram(folder, c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(firstLine(run.err), c.message);
        EXPECT_EQ(run.out, "");
    }
    // An ordinary user could not create this file anyway; the check tells something when the tests
    // run as a user who may write to /dev.
    EXPECT_FALSE(fs::exists("/dev/tidyrooms-never.png"));
}

TEST(ProgramOptions, TheUsageSaysHowLargeAWindowMayBeAndWhy) {
    // Looks for the facts the usage must state and not for its full text, so the wording around
    // them can change without breaking the test.
    const std::string& usage = host::usageText();
    EXPECT_NE(usage.find("1 to 4096"), std::string::npos) << usage;
    EXPECT_NE(usage.find("(10000, 10000)"), std::string::npos) << usage;
    EXPECT_NE(usage.find("--fullscreen on a larger screen"), std::string::npos) << usage;
}

// --- outputs ---------------------------------------------------------------------------------

class RunnerOutputs : public host_test::RunnerTest {
protected:
    // The small window is also the size the screenshot test expects of its decoded picture, so the
    // two must change together. TearDown is inherited from RunnerTest and still ends the runner
    // and resets the game's state.
    void SetUp() override {
        host::RunnerConfig config;
        config.width = 320;
        config.height = 240;
        startRunner(config);
    }
    // The name given here is what error messages start with, hence the "out.script:1:" the tests
    // look for. An empty result means the script ran to its end.
    std::string run(const std::string& text) { return runText(text, "out.script"); }

    TempFolder folder_;
};

// Anything at the name but a regular file is refused, and nothing is
// written through it, beside it or in /dev.
TEST_F(RunnerOutputs, ANameThatIsNotARegularFileIsRefusedAndLeftAlone) {
    // The reason for the last case stops at "making its folder: " because the system's own words
    // follow it, which is why the loop compares just the start of the error. All 16 runs share one
    // runner, so a refused output must also leave it able to play the next script.
    const auto target = folder_.write("target.txt", "precious\n");
    fs::create_directories(folder_ / "a-folder");
    fs::create_symlink(target, folder_ / "link.png");
    folder_.write("blocker", "a file where a folder should be");
    const struct {
        fs::path file;
        std::string why;
    } cases[] = {
        {"/dev/full", "it is not a regular file"},
        {"/dev/null", "it is not a regular file"},
        {"/dev/tidyrooms-never.png", "it is in /dev, where no file is written"},
        {"/dev/tidyrooms-never/a.png", "it is in /dev, where no file is written"},
        {folder_ / "a-folder", "it is a folder"},
        {folder_ / "a-folder/", "it is a folder"},
        {folder_ / "link.png", "it is a link"},
        {folder_ / "blocker" / "x.png", "making its folder: "},
    };
    for (const char* command : {"screenshot", "dump"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(command) + " " + c.file.string());
            const std::string error = run(std::string(command) + " " + c.file.string());
            const std::string expected = "out.script:1: cannot write " + c.file.string() + ": " + c.why;
            EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
        }
    }
    EXPECT_FALSE(fs::exists("/dev/tidyrooms-never.png"));
    EXPECT_FALSE(fs::exists("/dev/tidyrooms-never"));
    EXPECT_EQ(host_test::readText(target), "precious\n");
    // Two different mistakes would show here: writing through the link would change target.txt,
    // and renaming a new file over it would turn the link into a regular file.
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.png"));
    // The list is exact, so a temporary file left behind by any of the refused writes would appear
    // as an extra name.
    EXPECT_EQ(namesIn(folder_.path()), (std::vector<std::string>{"a-folder", "blocker", "data", "link.png", "target.txt"}));
}

TEST_F(RunnerOutputs, AGoodWriteReplacesTheFileWholeAndLeavesNothingBeside) {
    const auto shot = folder_.write("out/shot.png", "an older file");
    const auto dump = folder_.write("out/scene.json", "an older file");
    ASSERT_EQ(run("frames 2\nscreenshot " + shot.string() + "\ndump " + dump.string()), "");
    // These 8 bytes are the signature at the start of a PNG file. Decoding the picture below goes
    // further, since a file cut short after its signature would still pass here.
    EXPECT_EQ(host_test::readText(shot).substr(0, 8), "\x89PNG\r\n\x1a\n");
    SDL_Surface* decoded = IMG_Load(shot.c_str());
    ASSERT_NE(decoded, nullptr) << IMG_GetError();
    EXPECT_EQ(decoded->w, 320);
    EXPECT_EQ(decoded->h, 240);
    SDL_FreeSurface(decoded);
    EXPECT_EQ(host_test::readText(dump).front(), '{');
    EXPECT_EQ(namesIn(folder_ / "out"), (std::vector<std::string>{"scene.json", "shot.png"}));
}

// The benchmarks' marker: made once a screenshot's frame is drawn, before
// the picture is encoded and written (a write that fails still leaves it),
// and never by a run without screenshots.
TEST(RunnerDrawnMarker, IsMadeWhenTheScreenshotsFrameIsDrawnBeforeItIsWritten) {
    host_test::useDummyDevices();
    TempFolder folder;
    const fs::path marker = folder / "drawn";
    host::RunnerConfig config;
    config.width = 160;
    config.height = 120;
    config.assets = DEFAULT_ASSETS_DIR;
    config.drawnMarker = marker;
    {
        // The block ends the runner before app::resetProcess clears the game's state, the same
        // order that RunnerTest::TearDown keeps.
        host::Runner runner(config, [](const std::string&) {});
        runner.start();
        const auto frames = host::parseScript("frames 3\n", "frames.script");
        ASSERT_EQ(runner.run(frames.commands, "frames.script"), "");
        EXPECT_FALSE(fs::exists(marker)) << "no screenshot, no marker";
        const auto refused = host::parseScript("screenshot /dev/null\n", "refused.script");
        EXPECT_NE(runner.run(refused.commands, "refused.script"), "");
        EXPECT_TRUE(fs::exists(marker)) << "drawn, though the picture could not be written";
        // Without removing the marker the check after the second screenshot would pass on the one
        // left by the refused write; this way it shows that a later screenshot makes the marker
        // again.
        fs::remove(marker);
        const auto shot = host::parseScript("screenshot " + (folder / "shot.png").string() + "\n", "shot.script");
        ASSERT_EQ(runner.run(shot.commands, "shot.script"), "");
        EXPECT_TRUE(fs::exists(marker));
        EXPECT_TRUE(fs::exists(folder / "shot.png"));
    }
    app::resetProcess();
}

// The disk gives out half-way: the program, run with a file-size limit of a
// few kilobytes (and the signal a write past it raises ignored, so that the
// write fails instead), stops with status 1 and a message; the file already
// there is left whole and no part of the new one is left anywhere.
TEST(ProgramOutputs, AWriteCutShortByAFileSizeLimitFailsAndLeavesTheOldFileWhole) {
    host_test::useDummyDevices();
    TempFolder folder;
    for (const char* command : {"screenshot", "dump"}) {
        SCOPED_TRACE(command);
        const auto shots = folder / "shots";
        // Both commands start from a folder holding nothing but the older file, so what the
        // screenshot run leaves cannot hide or cause a failure in the dump run.
        fs::remove_all(shots);
        const auto file = folder.write("shots/result", "the older file\n");
        const auto script = folder.write("limit.script", std::string("frames 1\n") + command + " " + file.string() +
                                                             "\nwait 1\n");
        // bash counts this limit in blocks of 1024 bytes, so a file may grow to 2048. An ignored
        // signal stays ignored across exec, so the program's write returns an error instead of
        // ending the process. The double quotes are needed because the whole command sits inside
        // single quotes.
        const ProgramRun run =
            runProgram(folder, "--headless --script " + script.string(), "ulimit -f 2; trap \"\" XFSZ;");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(firstLine(run.err), script.string() + ":2: cannot write " + file.string() + ": writing: File too large");
        EXPECT_EQ(host_test::readText(file), "the older file\n");
        EXPECT_EQ(namesIn(shots), std::vector<std::string>{"result"});
    }
    // Without the limit the same runs succeed.
    const auto script = folder.write("free.script", "frames 1\nscreenshot " + (folder / "shots/result").string() + "\n");
    // The older file from the last limited run is still at this name, so this also checks that it
    // is replaced. The name has no extension: the screenshot command writes PNG whatever the file
    // is called.
    EXPECT_EQ(runProgram(folder, "--headless --script " + script.string()).status, 0);
    EXPECT_EQ(host_test::readText(folder / "shots/result").substr(0, 4), "\x89PNG");
}

TEST(ProgramOutputs, AScreenshotToAFullDeviceExitsWithStatusOne) {
    host_test::useDummyDevices();
    TempFolder folder;
    const auto script = folder.write("full.script", "frames 1\nscreenshot /dev/full\n");
    const ProgramRun run = runProgram(folder, "--headless --script " + script.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(firstLine(run.err), script.string() + ":2: cannot write /dev/full: it is not a regular file");
}

// --- the window's size ------------------------------------------------------------------------

TEST(WindowSize, AScreenLargerThanTheGameAllowsGetsASizeWithinItOfTheSameShape) {
    // A size within 4096 a side is kept; otherwise both sides shrink by the factor that brings the
    // longer one to 4096. For 3000x5000 that is 4096 / 5000 = 0.8192, and 3000 * 0.8192 = 2457.6
    // rounds to 2458. For 100000x3 the short side would round to 0, so it is held at 1.
    const struct {
        int w, h;
        std::pair<int, int> game;
    } cases[] = {
        {1024, 768, {1024, 768}},   {4096, 4096, {4096, 4096}}, {4096, 100, {4096, 100}},
        {7680, 4320, {4096, 2304}}, {8192, 4608, {4096, 2304}}, {5120, 2880, {4096, 2304}},
        {3000, 5000, {2458, 4096}}, {16384, 16384, {4096, 4096}}, {100000, 3, {4096, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const auto game = host::gameSizeInWindow(c.w, c.h);
        EXPECT_EQ(game, c.game);
        // Ties the two rules together: if the game's limit changed without gameSizeInWindow
        // following, a large screen would get a size the game refuses.
        EXPECT_EQ(app::windowSizeProblem(game.first, game.second), "") << "the game takes the size it is given";
    }
}

}  // namespace
