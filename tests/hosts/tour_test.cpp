// The tour that `tidyrooms` plays when there is no display.
#include <cstdlib>
#include <optional>
#include <sstream>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "host_test_support.hpp"
#include "script.hpp"
#include "script_run.hpp"
#include "sdl_handles.hpp"
#include "window_host.hpp"

namespace {

// Plays the built-in tour script and checks what it leaves behind: scene changes in the trace,
// image files on disk and one line of text. The expected file names are parsed from the script
// itself, so a new screenshot command is covered without touching the tests. One test calls
// runScript with tracing on, one calls playTour as a user would see it, and the last checks the
// environment variables that decide whether there is a display.
std::vector<std::string> screenshotsOfTheTour() {
    auto parsed = host::parseScript(host_test::readText(host::tourScript()), "tour.script");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    std::vector<std::string> files;
    for (const auto& c : parsed.commands)
        if (c.kind == host::CommandKind::Screenshot) files.push_back(c.file);
    return files;
}

TEST(Tour, VisitsEveryScreenAndWritesEachScreenshot) {
    host_test::useDummyDevices();
    host_test::TempFolder folder;
    host::Options options;
    options.headless = true;
    options.trace = true;
    options.script = host::tourScript();
    std::ostringstream out, err;
    // The last argument is the folder that the script's relative file names are resolved against,
    // which is where the images are looked for below.
    ASSERT_EQ(host::runScript(options, out, err, {folder.path()}), 0) << err.str();

    std::vector<std::string> scenes;
    bool won = false;
    std::string last;
    std::istringstream lines(out.str());
    // The line is copied to last in the loop's step, after its body, because the read that ends
    // the loop may already have emptied line.
    for (std::string line; std::getline(lines, line); last = line) {
        // The marker " scene " is 7 characters long. In "0.000 scene HelloWorld" it is found at 5,
        // and the name starts at 12.
        if (auto at = line.find(" scene "); at != std::string::npos) scenes.push_back(line.substr(at + 7));
        won = won || line.ends_with(" log you win");
    }
    const std::vector<std::string> expected = {
        "HelloWorld", "Select_Levels", "Level_Screen_1", "HelloWorld",     "Select_Levels",
        "Level_Screen_2", "HelloWorld", "Select_Levels", "Level_Screen_3", "Level_Screen_4",
        "HelloWorld", "Select_Levels", "Level_Screen_5", "HelloWorld"};
    EXPECT_EQ(scenes, expected);
    EXPECT_TRUE(won) << "one level is played to its end";
    EXPECT_TRUE(last.ends_with(" end")) << last;

    const auto shots = screenshotsOfTheTour();
    // Without this floor an empty list would let the loop below pass without checking a single
    // image.
    EXPECT_GE(shots.size(), 10u);
    for (const std::string& name : shots) {
        SCOPED_TRACE(name);
        host::SurfacePtr image(IMG_Load((folder / name).c_str()));
        ASSERT_TRUE(image) << IMG_GetError();
        EXPECT_EQ(image->w, 1024);
        EXPECT_EQ(image->h, 768);
    }
}

TEST(Tour, IsPlayedQuietlyAndSaysWhereItsScreenshotsAre) {
    host_test::useDummyDevices();
    host_test::TempFolder folder;
    std::ostringstream out, err;
    ASSERT_EQ(host::playTour({}, out, err, folder / "tour"), 0) << err.str();
    // Compared whole, so a log or trace line that slipped into the output would fail here.
    EXPECT_EQ(out.str(), "tidyrooms: the tour's screenshots are in " + (folder / "tour").string() + "\n");
    for (const std::string& name : screenshotsOfTheTour()) EXPECT_TRUE(std::filesystem::exists(folder / "tour" / name)) << name;
}

TEST(Tour, IsWhatAMachineWithoutADisplayGets) {
    const struct {
        const char* display;
        const char* wayland;
        const char* driver;
        // Either display variable is enough when it is not empty; an empty one counts as unset.
        // The dummy and offscreen drivers draw on no screen, so they count as missing even beside
        // a DISPLAY of ":0".
        bool missing;
    } cases[] = {
        {nullptr, nullptr, nullptr, true}, {"", "", nullptr, true},     {":0", nullptr, nullptr, false},
        {nullptr, "wayland-0", nullptr, false}, {":0", nullptr, "dummy", true}, {":0", nullptr, "offscreen", true},
        {":0", nullptr, "x11", false},
    };
    // A null value removes the variable, since setenv needs a real string.
    auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    // Values are copied into strings because the pointer from getenv may go stale once the
    // variable is changed. The optional keeps an unset variable apart from an empty one.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(name);
        saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    for (const auto& c : cases) {
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.wayland);
        set("SDL_VIDEODRIVER", c.driver);
        // Not fatal on purpose: leaving the test here would skip the restore below and hand the
        // changed environment to later tests in the process.
        EXPECT_EQ(host::missingDisplayReason().empty(), !c.missing)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " " << (c.driver ? c.driver : "-");
    }
    for (const auto& [name, value] : saved) set(name, value ? value->c_str() : nullptr);
}

}  // namespace
