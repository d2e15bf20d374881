// The headless runner: its script language, its command line, what it prints
// and how it hands input and time to the game.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "app/host_api.hpp"
#include "coordinates.hpp"
#include "engine/director.hpp"
#include "host_test_support.hpp"
#include "runner_fixture.hpp"
#include "options.hpp"
#include "runner.hpp"
#include "script.hpp"
#include "script_run.hpp"
#include "sdl_handles.hpp"

namespace {

using host::CommandKind;
using host_test::TempFolder;

// A newline at the end does not add an empty last line, which the tests that count lines rely on;
// empty lines in between are kept, and so is a last line without a newline.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Compares whole lines, so an expected trace line has to match in its time as well as its text.
bool hasLine(const std::vector<std::string>& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

// --- the script language ----------------------------------------------------

TEST(ScriptParser, ReadsEveryCommandWithItsArguments) {
    // What one script line should parse to. The numbers hold just the arguments that were written:
    // without a FINGER, "down" has two and no default is filled in, while "up 1 2 0" keeps its
    // explicit 0.
    struct Case {
        const char* line;
        CommandKind kind;
        std::vector<double> numbers;
        std::string file;
    };
    const Case cases[] = {
        {"wait 0.5", CommandKind::Wait, {0.5}, ""},
        {"frames 3", CommandKind::Frames, {3}, ""},
        {"down 10 20.5", CommandKind::Down, {10, 20.5}, ""},
        {"move -5 700", CommandKind::Move, {-5, 700}, ""},
        {"up 1 2", CommandKind::Up, {1, 2}, ""},
        {"down 10 20 1", CommandKind::Down, {10, 20, 1}, ""},
        {"move 5 6 9", CommandKind::Move, {5, 6, 9}, ""},
        {"up 1 2 0", CommandKind::Up, {1, 2, 0}, ""},
        {"drag 100 200 300 400 8", CommandKind::Drag, {100, 200, 300, 400, 8}, ""},
        {"tap 512 384", CommandKind::Tap, {512, 384}, ""},
        {"back", CommandKind::Back, {}, ""},
        {"background", CommandKind::Background, {}, ""},
        {"foreground", CommandKind::Foreground, {}, ""},
        {"reinit 800 600", CommandKind::Reinit, {800, 600}, ""},
        {"dump out/scene.json", CommandKind::Dump, {}, "out/scene.json"},
        {"screenshot shot.png", CommandKind::Screenshot, {}, "shot.png"},
        {"  wait\t2   # a comment after the command", CommandKind::Wait, {2}, ""},
        {"tap 1 2\r", CommandKind::Tap, {1, 2}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        host::ParsedScript parsed = host::parseScript(c.line, "s.script");
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        ASSERT_EQ(parsed.commands.size(), 1u);
        // The comparison covers the line number too, and it is 1 because the case is the whole
        // script.
        EXPECT_EQ(parsed.commands[0], (host::Command{c.kind, c.numbers, c.file, 1}));
    }
}

TEST(ScriptParser, SkipsCommentsAndBlankLinesButCountsThem) {
    host::ParsedScript parsed = host::parseScript("# a tour\n\nwait 1\n   \t\n# tap next\ntap 3 4", "s.script");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].line, 3);
    EXPECT_EQ(parsed.commands[1].line, 6);
}

TEST(ScriptParser, RejectsABadLineNamingFileAndLine) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The number of arguments is checked before their values, so "wait 1 2" is told about its
    // count. A value that is not a number, or that overflows as 1e999 does, is quoted as written;
    // one out of range is shown plainly. The limit of 216000 frames is 3600 s at 60 frames a
    // second, the same hour that "wait" allows.
    const Case cases[] = {
        {"jump", "unknown command \"jump\""},
        {"Wait 1", "unknown command \"Wait\""},
        {"wait", "\"wait\" takes 1 argument, got 0 (usage: wait SECONDS)"},
        {"wait 1 2", "\"wait\" takes 1 argument, got 2 (usage: wait SECONDS)"},
        {"wait -1", "\"wait\": SECONDS must be between 0 and 3600, got -1"},
        {"wait 3601", "\"wait\": SECONDS must be between 0 and 3600, got 3601"},
        {"wait abc", "\"wait\": SECONDS \"abc\" is not a number"},
        {"wait 1s", "\"wait\": SECONDS \"1s\" is not a number"},
        {"wait nan", "\"wait\": SECONDS \"nan\" is not a number"},
        {"frames 1.5", "\"frames\": N must be a whole number, got \"1.5\""},
        {"frames -2", "\"frames\": N must be between 0 and 216000, got -2"},
        {"tap 1", "\"tap\" takes 2 arguments, got 1 (usage: tap X Y)"},
        {"down 1e999 3", "\"down\": X \"1e999\" is not a number"},
        {"down 1", "\"down\" takes 2 or 3 arguments, got 1 (usage: down X Y [FINGER])"},
        {"move 1 2 3 4", "\"move\" takes 2 or 3 arguments, got 4 (usage: move X Y [FINGER])"},
        {"up 1 2 10", "\"up\": FINGER must be between 0 and 9, got 10"},
        {"down 1 2 -1", "\"down\": FINGER must be between 0 and 9, got -1"},
        {"down 1 2 0.5", "\"down\": FINGER must be a whole number, got \"0.5\""},
        {"tap 1 2 1", "\"tap\" takes 2 arguments, got 3 (usage: tap X Y)"},
        {"drag 0 0 10 10 0", "\"drag\": STEPS must be between 1 and 216000, got 0"},
        {"drag 0 0 10 10", "\"drag\" takes 5 arguments, got 4 (usage: drag X1 Y1 X2 Y2 STEPS)"},
        {"back now", "\"back\" takes 0 arguments, got 1 (usage: back)"},
        {"reinit 0 600", "\"reinit\": W must be between 1 and 4096, got 0"},
        {"reinit 800 4097", "\"reinit\": H must be between 1 and 4096, got 4097"},
        {"ju\x01mp\x7f 3", "unknown command \"ju\\x01mp\\x7F\""},
        {"wait 1\x1b[2J", "\"wait\": SECONDS \"1\\x1B[2J\" is not a number"},
        {"dump", "\"dump\" takes 1 argument, got 0 (usage: dump FILE)"},
        {"screenshot a.png b.png", "\"screenshot\" takes 1 argument, got 2 (usage: screenshot FILE)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        host::ParsedScript parsed = host::parseScript(std::string("# intro\nframes 1\n") + c.line + "\nwait 1\n", "t.script");
        EXPECT_EQ(parsed.error, std::string("t.script:3: ") + c.error);
        EXPECT_TRUE(parsed.commands.empty());
    }
}

TEST(ScriptParser, WaitRoundsToWholeFrames) {
    // Seconds are multiplied by 60 and rounded to the nearest frame: 0.008 s is 0.48 of a frame
    // and gives 0, while 0.0084 s is 0.504 and gives 1. A very short wait may therefore run no
    // frame at all.
    const std::pair<double, long> cases[] = {{0, 0}, {0.5, 30}, {1.0 / 60, 1}, {0.008, 0}, {0.0084, 1}, {2.5, 150}};
    for (auto [seconds, frames] : cases) EXPECT_EQ(host::framesForSeconds(seconds), frames) << seconds;
}

// --- coordinates and the command line ----------------------------------------

TEST(Coordinates, WindowPointsBecomeViewPointsFromTheTopLeft) {
    // Window points count y down from the top and view points count it up from the bottom, so y
    // becomes the height minus y: 768 - 200 = 568, and 480 - 50 = 430. x is unchanged.
    const struct {
        eng::Vec2 window;
        float height;
        eng::Vec2 view;
    } cases[] = {{{0, 0}, 768, {0, 768}}, {{100, 768}, 768, {100, 0}}, {{512, 200}, 768, {512, 568}}, {{10, 50}, 480, {10, 430}}};
    for (const auto& c : cases) EXPECT_EQ(host::windowToView(c.window, c.height), c.view);
    // A finger's position comes as fractions of the window, not as points, so it is scaled first:
    // 0.25 * 1024 = 256 and 0.5 * 768 = 384.
    EXPECT_EQ(host::fingerToView(0.25f, 0.5f, {1024, 768}), (eng::Vec2{256, 384}));
}

TEST(Options, ReadsTheHeadlessCommandLine) {
    auto parsed = host::parseOptions({"--headless", "--size", "800x600", "--script", "a.script", "--assets", "dir",
                                      "--trace", "--dump", "d.json", "--screenshot", "s.png"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const host::Options& o = parsed.options;
    EXPECT_TRUE(o.headless && o.trace);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.script, "a.script");
    EXPECT_EQ(o.assets, "dir");
    EXPECT_EQ(o.dump, "d.json");
    EXPECT_EQ(o.screenshot, "s.png");

    // With no --size the window is 1024x768, the size whose coordinates the scripts below use.
    // Unchosen is a value of its own, so that a missing --renderer can be told from an explicit
    // choice.
    auto window = host::parseOptions({"--fullscreen"});
    ASSERT_TRUE(window.ok());
    EXPECT_FALSE(window.options.headless);
    EXPECT_EQ(window.options.width, 1024);
    EXPECT_EQ(window.options.height, 768);
    EXPECT_EQ(window.options.drawing, host::Drawing::Unchosen);

    const struct {
        const char* value;
        host::Drawing drawing;
    } renderers[] = {{"software", host::Drawing::Software}, {"gles", host::Drawing::Gles}};
    for (const auto& r : renderers) {
        auto chosen = host::parseOptions({"--headless", "--renderer", r.value});
        ASSERT_TRUE(chosen.ok()) << chosen.error;
        EXPECT_EQ(chosen.options.drawing, r.drawing) << r.value;
    }
}

TEST(Options, RejectsABadCommandLine) {
    // A side of 0, a third side and a number too large for an int are all answered as a wrong
    // form, while a well-formed size over 4096 gets the reason for the limit. Giving an option
    // twice is an error even when the values could be told apart, so neither silently wins.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--headless", "--size", "800"}, "bad --size \"800\": expected WxH, e.g. 1024x768"},
        {{"--headless", "--size", "0x600"}, "bad --size \"0x600\": expected WxH, e.g. 1024x768"},
        {{"--headless", "--size", "800x600x2"}, "bad --size \"800x600x2\": expected WxH, e.g. 1024x768"},
        {{"--headless", "--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--headless", "--script"}, "option --script needs a value"},
        {{"--headless", "--renderer", "vulkan"}, "bad --renderer \"vulkan\": expected software or gles"},
        {{"--renderer"}, "option --renderer needs a value"},
        {{"--dump", "a.json"}, "option --dump needs --headless"},
        {{"--headless", "--fullscreen"}, "option --fullscreen cannot be used with --headless"},
        {{"--headless", "--size", "4097x600"},
         "bad --size \"4097x600\": a window of 4097x600 is larger than the game allows (4096 points a side): what "
         "it hides would come into view"},
        {{"--size", "800x16384"},
         "bad --size \"800x16384\": a window of 800x16384 is larger than the game allows (4096 points a side): what "
         "it hides would come into view"},
        {{"--headless", "--size", "99999999999x1"}, "bad --size \"99999999999x1\": expected WxH, e.g. 1024x768"},
        {{"--headless", "--assets", ""}, "bad --assets \"\": expected a folder"},
        {{"--headless", "--script", ""}, "bad --script \"\": expected a file name"},
        {{"--headless", "--dump", ""}, "bad --dump \"\": expected a file name"},
        {{"--headless", "--screenshot", ""}, "bad --screenshot \"\": expected a file name"},
        {{"--headless", "--script", "a", "--script", "b"}, "option --script is given twice"},
        {{"--headless", "--size", "800x600", "--size", "640x480"}, "option --size is given twice"},
        {{"--headless", "--b\x1b[31mad"}, "unknown option \"--b\\x1B[31mad\""},
    };
    for (const auto& c : cases) EXPECT_EQ(host::parseOptions(c.args).error, c.error);
}

// --- whole headless runs ---------------------------------------------------------

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override { host_test::useDummyDevices(); }

    // Plays a script inside the test process along the path a command line takes: the text is
    // written to test.script, the options are parsed, and runScript prints into out_ and err_. The
    // return value is the exit status. A second call overwrites the script but adds to what the
    // streams already hold.
    int run(const std::string& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless", "--script", folder_.write("test.script", script).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        auto parsed = host::parseOptions(args);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        return host::runScript(parsed.options, out_, err_);
    }
    std::vector<std::string> lines() const { return splitLines(out_.str()); }
    // The name run() writes to, needed to spell out the error messages that begin with the
    // script's path.
    std::string scriptPath() const { return (folder_ / "test.script").string(); }

    TempFolder folder_;
    // Neither stream is cleared between runs, so a test that runs twice has to search for its
    // second message and not compare the whole text.
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(HeadlessRun, ABadScriptLineRunsNothing) {
    const auto early = folder_ / "early.json";
    EXPECT_NE(run("dump " + early.string() + "\nwait 1\njump 3\n"), 0);
    EXPECT_EQ(err_.str(), scriptPath() + ":3: unknown command \"jump\"\n");
    EXPECT_EQ(out_.str(), "") << "the game must not have started";
    EXPECT_FALSE(std::filesystem::exists(early));
}

TEST_F(HeadlessRun, AMissingScriptOrAssetFolderStopsBeforeTheGame) {
    // No script has been written to this name, so the options parse well and the failure comes
    // from runScript when it tries to read the file.
    auto parsed = host::parseOptions({"--headless", "--script", (folder_ / "absent.script").string()});
    EXPECT_NE(host::runScript(parsed.options, out_, err_), 0);
    EXPECT_NE(err_.str().find("cannot read script"), std::string::npos) << err_.str();

    EXPECT_NE(run("wait 1\n", {"--assets", (folder_ / "no-such-folder").string()}), 0);
    EXPECT_NE(err_.str().find("no-such-folder is not a folder"), std::string::npos) << err_.str();
    // Holds for both runs at once, since out_ gathers the output of each.
    EXPECT_EQ(out_.str(), "");
}

TEST_F(HeadlessRun, TraceLinesHaveOneShapeAndTheSimulatedTime) {
    // Named by a dump that comes after "back". That command ends the game, so the run stops there
    // with status 0 and the file must not appear.
    const auto after = folder_ / "after-the-end.json";
    // The More button ends its entrance at (902, 115) after 0.8 s.
    ASSERT_EQ(run("wait 1\ntap 902 115\nwait 1\nbackground\nwait 1\nforeground\nframes 1\nback\ndump " + after.string(),
                  {"--trace"}),
              0)
        << err_.str();
    // A line is a time with three decimals, one of six kinds, and optionally a text that does not
    // start with a space.
    const std::regex shape(R"(^\d+\.\d{3} (log|host|audio|settings|scene|end)( \S.*)?$)");
    double last = 0;
    for (const std::string& line : lines()) {
        ASSERT_TRUE(std::regex_match(line, shape)) << line;
        // stod reads the number at the start and stops at the space. Equal times are accepted
        // below because several lines can come from one frame.
        double t = std::stod(line);
        EXPECT_GE(t, last) << line;
        last = t;
    }
    auto l = lines();
    // These three are stamped 0.000 because they come from the game's start, before the script has
    // run its first frame.
    EXPECT_TRUE(hasLine(l, "0.000 scene HelloWorld"));
    EXPECT_TRUE(hasLine(l, "0.000 log Width=1024.000000"));
    EXPECT_TRUE(hasLine(l, "0.000 audio music-play Start.mp3 loop"));
    // The tap's down is at 1.000 and its up one frame later; "more" follows 0.5 s after the down.
    EXPECT_TRUE(hasLine(l, "1.000 audio effect-play Button.mp3"));
    EXPECT_TRUE(hasLine(l, "1.500 host more"));
    // 60 frames of wait 1 and the one frame after each command; the clock goes on in the background.
    EXPECT_TRUE(hasLine(l, "2.033 audio music-pause"));
    // The frames up to here are 60 for the first wait, 2 for the tap, 60, 1 for "background" and
    // 60 more: 183, and 183 / 60 = 3.05 s.
    EXPECT_TRUE(hasLine(l, "3.050 audio music-resume"));
    ASSERT_FALSE(l.empty());
    // The frame after "foreground" and the one of "frames 1" bring the count to 185, and 185 / 60
    // is 3.083 s, when "back" ends the game.
    EXPECT_EQ(l.back(), "3.083 end");
    EXPECT_FALSE(std::filesystem::exists(after)) << "nothing runs after the game has ended";
}

TEST_F(HeadlessRun, WithoutTraceOnlyTheLogIsPrinted) {
    ASSERT_EQ(run("wait 1\ntap 902 115\nwait 1\n"), 0) << err_.str();
    auto l = lines();
    EXPECT_TRUE(hasLine(l, "Width=1024.000000"));
    EXPECT_TRUE(hasLine(l, "host command: more"));
    // Without --trace a log line keeps its text but loses the time and the kind in front, so a
    // line starting like "1.500 " would be a trace line that got through.
    for (const std::string& line : l) EXPECT_FALSE(std::regex_search(line, std::regex(R"(^\d+\.\d{3} )"))) << line;
}

TEST_F(HeadlessRun, TheDumpDescribesTheSceneAndEveryNode) {
    // Neither "made" nor "on-demand" exists yet, so the dump has to create both folders on its
    // way.
    const auto dump = folder_ / "made" / "on-demand" / "scene.json";
    ASSERT_EQ(run("wait 1\n", {"--size", "800x600", "--dump", dump.string()}), 0) << err_.str();
    auto doc = nlohmann::json::parse(host_test::readText(dump));
    for (const char* key : {"time", "scene", "paused", "window", "root"}) EXPECT_TRUE(doc.contains(key)) << key;
    EXPECT_EQ(doc["scene"], "HelloWorld");
    EXPECT_EQ(doc["window"], nlohmann::json::array({800, 600}));
    EXPECT_FALSE(doc["paused"].get<bool>());

    int nodes = 0;
    bool sawPlay = false;
    // The function calls itself for the children, which a lambda held in `auto` could not do by
    // name; std::function gives it a name to capture. The counters are captured by reference and
    // read after the walk.
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
        ++nodes;
        for (const char* key : {"kind", "name", "picture", "text", "x", "y", "width", "height", "scaleX", "scaleY", "z",
                                "order", "visible", "opacity", "children"})
            EXPECT_TRUE(node.contains(key)) << key << " in " << node.dump();
        if (node["picture"] == "main_play.png") {
            sawPlay = true;
            // The button sits at x = 902 in a window 1024 wide, so at 800 it should be at 902 *
            // 800 / 1024 = 704.69. The one second of waiting before the dump lets its entrance
            // finish.
            EXPECT_NEAR(node["x"].get<double>(), 902 * 800.0 / 1024, 0.01);
        }
        for (const auto& child : node["children"]) visit(child);
    };
    visit(doc["root"]);
    EXPECT_EQ(doc["root"]["kind"], "scene");
    // A lower bound is enough: it shows that the walk went into the children, without tying the
    // test to the exact make-up of the menu.
    EXPECT_GT(nodes, 10);
    EXPECT_TRUE(sawPlay);
}

// --- the runner's hold on time and input -------------------------------------------

class RunnerInput : public host_test::RunnerTest {
protected:
    // The height of 480 is what the expected view points are worked out from. The callback writes
    // into output_, a member of the fixture, which outlives the runner because TearDown ends the
    // runner before the fixture is destroyed.
    void SetUp() override {
        host::RunnerConfig config;
        config.width = 640;
        config.height = 480;
        config.trace = true;
        startRunner(config, [this](const std::string& line) { output_.push_back(line); });
    }
    // ASSERT_EQ needs a function that returns void, and its failure leaves just this helper, not
    // the test that called it.
    void runScript(const std::string& text) { ASSERT_EQ(runText(text, "input.script"), ""); }

    TempFolder folder_;
    std::vector<std::string> output_;
};

TEST_F(RunnerInput, TouchesArriveAsViewPointsOneFrameApart) {
    host_test::RecordingLayer& layer = host_test::showRecorder();
    // Taken before the script so that the expected events can be given as offsets from it,
    // whatever number of frames the start has used.
    const std::uint64_t f = eng::director().frameCount();
    runScript("down 100 200\ndrag 0 0 30 60 3\ntap 5 480\n");
    // Each y is 480 minus the script's y, so "down 100 200" arrives at (100, 280). The drag of 3
    // steps is a begin at its start, three moves of (10, 20) in window points, and an end where
    // the last move stopped. The first "down" has no "up", so finger 0 begins again with the drag.
    const std::vector<host_test::RecordingLayer::Event> expected = {
        {'b', 0, {100, 280}, f},      {'b', 0, {0, 480}, f + 1},    {'m', 0, {10, 460}, f + 2},
        {'m', 0, {20, 440}, f + 3},   {'m', 0, {30, 420}, f + 4},   {'e', 0, {30, 420}, f + 5},
        {'b', 0, {5, 0}, f + 6},      {'e', 0, {5, 0}, f + 7},
    };
    ASSERT_EQ(layer.events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layer.events[i].phase, expected[i].phase);
        EXPECT_EQ(layer.events[i].id, 0);
        EXPECT_EQ(layer.events[i].view, expected[i].view);
        EXPECT_EQ(layer.events[i].frame, expected[i].frame);
    }
    // One frame for the down, five for the drag and two for the tap make 8.
    EXPECT_EQ(eng::director().frameCount(), f + 8) << "one frame runs after every touch";
}

TEST_F(RunnerInput, TheGameSeesNoFramesWhileInTheBackground) {
    runner_->runFrames(10);
    const std::uint64_t before = eng::director().frameCount();
    const double gameTime = eng::director().time();
    runScript("background\nwait 2\nframes 5\n");
    // The frame that the "background" command itself takes is hidden from the game too, so its
    // count does not move at all.
    EXPECT_EQ(eng::director().frameCount(), before);
    EXPECT_DOUBLE_EQ(eng::director().time(), gameTime);
    // The 10 frames run directly, 1 for "background", 120 for two seconds of waiting and 5 more.
    EXPECT_EQ(runner_->frames(), 10 + 1 + 120 + 5) << "the runner's clock goes on";
    runScript("foreground\nframes 2\n");
    // One frame belongs to "foreground" itself and two to "frames 2"; the 126 spent in the
    // background are not made up for afterwards.
    EXPECT_EQ(eng::director().frameCount(), before + 3);
}

TEST_F(RunnerInput, AFileThatCannotBeWrittenStopsTheRunAtItsLine) {
    // A regular file stands where the dump needs a folder, so making the folder fails whatever
    // rights the user has.
    folder_.write("blocker", "a file where a folder should be");
    auto parsed = host::parseScript("frames 1\ndump " + (folder_ / "blocker" / "x.json").string() + "\nframes 50\n", "w.script");
    ASSERT_TRUE(parsed.ok());
    const auto framesBefore = runner_->frames();
    std::string error = runner_->run(parsed.commands, "w.script");
    EXPECT_EQ(error.rfind("w.script:2: cannot write ", 0), 0u) << error;
    EXPECT_EQ(runner_->frames(), framesBefore + 1);
}

// --- a second finger in Level 1 ------------------------------------------------------

class SecondFinger : public host_test::RunnerTest {
protected:
    // Brings the game to the start of Level 1 through its menus. The waits between taps give each
    // screen time to be ready for the next one, so shortening them can make a tap miss. The last
    // check stops the test here, with a clear cause, if the way in ever changes.
    void SetUp() override {
        host::RunnerConfig config;
        config.trace = true;
        startRunner(config, [this](const std::string& line) { output_.push_back(line); });
        // The tour's way into Level 1: Play, level 1, the four tip pages.
        ASSERT_EQ(runText("wait 1\ntap 902 295\nwait 2\ntap 210 395\nwait 0.5\n"
                          "tap 516 143\nwait 1\ntap 516 143\nwait 1\ntap 516 143\nwait 1\ntap 516 143\nwait 1.5\n",
                          "to-level-1.script"),
                  "");
        ASSERT_EQ(app::runningSceneName(), "Level_Screen_1");
    }
    void play(const std::string& text) { ASSERT_EQ(runText(text, "fingers.script"), ""); }
    // Where the bottle the child carries is (the draggable one, not its copy in the cupboard).
    static eng::Vec2 bottle() {
        const auto doc = nlohmann::json::parse(app::sceneDump());
        std::optional<eng::Vec2> found;
        std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
            if (node["picture"] == "Level_1_Obj_BOTAL.png" && node["z"] == 50)
                found = eng::Vec2{node["x"].get<float>(), node["y"].get<float>()};
            for (const auto& child : node["children"]) visit(child);
        };
        visit(doc["root"]);
        EXPECT_TRUE(found.has_value()) << "no bottle in the scene";
        return found.value_or(eng::Vec2{});
    }

    std::vector<std::string> output_;
};

TEST_F(SecondFinger, NeitherTakesOverNorDropsTheBottleTheFirstCarries) {
    // Finger 1 goes down and moves while finger 0 is holding the bottle; had it taken over, the
    // bottle would be near (520, 160). The dump gives y from the top as the script does, so the
    // bottle's place can be compared directly with finger 0's last point, (600, 400).
    play("down 700 426\nmove 600 400\ndown 500 150 1\nmove 520 160 1\n");
    EXPECT_EQ(bottle(), (eng::Vec2{600, 400})) << "the bottle stays with finger 0";
    // The wait gives a bottle that had been let go time to start for home, so that a wrong drop
    // would show as a changed position.
    play("up 520 160 1\nwait 0.6\n");
    EXPECT_EQ(bottle(), (eng::Vec2{600, 400})) << "finger 1's lift does not send the bottle home";
    // Finger 0 is written out here, while the other lines leave it off; both mean the same finger.
    play("move 500 380 0\n");
    EXPECT_EQ(bottle(), (eng::Vec2{500, 380})) << "finger 0 still carries it";
    play("move 146 303\nup 146 303\n");
    // Trace lines start with a time, so the end of the line is compared and the moment of scoring
    // is left open. The score shows that the bottle was still being carried when finger 0 let go
    // over its place.
    EXPECT_TRUE(std::any_of(output_.begin(), output_.end(),
                            [](const std::string& l) { return l.ends_with(" log score is 10"); }))
        << "finger 0 puts the bottle away";
}

// --- the program itself -------------------------------------------------------------

// What `tidyrooms --script FILE` does where no window can be opened: that
// script, headless, with its trace and its files where it names them.
TEST(Program, AScriptGivenWithoutADisplayIsPlayedHeadless) {
    host_test::useDummyDevices();
    TempFolder folder;
    // The two output names are relative on purpose, so they depend on the folder the program is
    // started in.
    const auto script = folder.write("more.script", "wait 1\ntap 902 115\nwait 1\ndump out/scene.json\nscreenshot shots/menu.png\n");
    const auto bad = folder.write("bad.script", "frames 1\njump\n");
    const struct {
        std::string args;
        int status;
    } cases[] = {
        {"--script " + script.string() + " --trace", 0},
        {"--script " + bad.string(), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // The working folder is the test's own: the script's files must land there.
        const std::string command = "cd " + folder.path().string() + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                                    TIDYROOMS_PROGRAM + " " + c.args + " >stdout.txt 2>stderr.txt";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        const std::string out = host_test::readText(folder / "stdout.txt");
        const std::vector<std::string> err = splitLines(host_test::readText(folder / "stderr.txt"));
        ASSERT_FALSE(err.empty());
        // Compares the two ends of the line, because the reason in the parentheses comes from the
        // system and can differ between machines.
        EXPECT_TRUE(err[0].starts_with("tidyrooms: no display (") && err[0].ends_with(" headless")) << err[0];
        EXPECT_EQ(out.find("tour"), std::string::npos) << "the tour was played instead: " << out;
        if (c.status != 0) {
            // The notice about the display comes first and the script's error second. No files are
            // expected from a script that was refused, so the checks below are passed over.
            ASSERT_EQ(err.size(), 2u);
            EXPECT_EQ(err[1], bad.string() + ":2: unknown command \"jump\"");
            continue;
        }
        EXPECT_EQ(err.size(), 1u) << "one line says so";
        // The newlines on both sides make this a match of a whole line. The tap goes down at 1.000
        // and "more" follows half a second later, so the line can come only from this script's
        // trace.
        EXPECT_NE(out.find("\n1.500 host more\n"), std::string::npos) << "the trace is the script's: " << out;
        EXPECT_TRUE(host_test::readText(folder / "out" / "scene.json").find("\"HelloWorld\"") != std::string::npos);
        // SurfacePtr frees the picture when the loop's body ends, also when an ASSERT leaves it
        // early. The width of 1024 is the default size, as the command gives no --size.
        host::SurfacePtr shot(IMG_Load((folder / "shots" / "menu.png").c_str()));
        ASSERT_TRUE(shot) << IMG_GetError();
        EXPECT_EQ(shot->w, 1024);
    }
}

TEST(Program, ExitsNonZeroWithAMessageOnBadInput) {
    host_test::useDummyDevices();
    TempFolder folder;
    const auto script = folder.write("bad.script", "frames 1\nwait -3\n");
    // An error in a script starts with the script's path and line, and one in the options with the
    // program's name; both end with status 2.
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"--headless --script " + script.string(), script.string() + ":2: \"wait\": SECONDS must be between 0 and 3600, got -3"},
        {"--headless --bogus", "tidyrooms: unknown option \"--bogus\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string command = std::string(TIDYROOMS_PROGRAM) + " " + c.args + " >" + (folder / "out").string() +
                                    " 2>" + (folder / "err").string();
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        // at(0) throws when nothing was printed, which fails the test, where plain indexing would
        // read past the end of an empty list.
        EXPECT_EQ(splitLines(host_test::readText(folder / "err")).at(0), c.message);
        EXPECT_EQ(host_test::readText(folder / "out"), "");
    }
}

}  // namespace
