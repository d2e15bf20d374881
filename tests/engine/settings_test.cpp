/*
 * Checks eng::Settings, a store of integer values by key kept in a settings.txt of key=value
 * lines, from loading through set and flush to what a second instance reads back. The tests plant
 * a file, link, folder or pipe at that name, build a Settings over the folder, then compare three
 * things: the values in memory, the bytes on disk and the warnings gathered in `logged`. Loading
 * happens in the constructor, so whatever is planted has to be there before the object is made.
 * The last test forks writers that save to one folder while the parent keeps reading it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "test_support.hpp"
#include "support/platform_skip.hpp"

namespace {

namespace fs = std::filesystem;

struct SettingsFolder : test_support::TempFolderTest {
    SettingsFolder() : TempFolderTest("engine-settings") {}

    // Static, as is read, so that the case tables' lambdas can call it without capturing the
    // fixture.
    static void write(const fs::path& file, const std::string& text) { test_support::writeFile(file, text); }
    static std::string read(const fs::path& file) { return test_support::readFile(file); }
    // What the folder holds beside settings.txt: a temporary left behind, say.
    static std::vector<std::string> othersThanTheFile(const fs::path& folder) {
        std::vector<std::string> names;
        std::error_code ec;
        // With the error code, a folder that cannot be opened gives an empty list instead of an
        // exception. The failed-flush test needs this, as one of its folders lies beneath a
        // regular file.
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (entry.path().filename() != "settings.txt") names.push_back(entry.path().filename().string());
        }
        return names;
    }
};

using Heard = std::vector<std::pair<std::string, int>>;

}  // namespace

TEST_F(SettingsFolder, RoundTripThroughTheFile) {
    // Neither level of this folder exists yet, so the flush has to create both.
    const fs::path folder = root / "data" / "tidyrooms";
    eng::Settings saved(folder);
    EXPECT_EQ(saved.file(), folder / "settings.txt");
    saved.setInteger("get_Hints", 9999999);
    saved.setInteger("odd key: spaces & #", -5);
    // Setting a key again replaces its value: the file gets one get_Hints line, with the last
    // number.
    saved.setInteger("get_Hints", 9999998);
    ASSERT_TRUE(saved.flush());
    EXPECT_EQ(read(folder / "settings.txt"), "get_Hints=9999998\nodd key: spaces & #=-5\n");
    EXPECT_FALSE(fs::exists(folder / "settings.txt.tmp"));

    // A second instance has only the file to go by, so these values prove the load and not just
    // the memory of the first.
    const eng::Settings loaded(folder);
    EXPECT_EQ(loaded.integer("get_Hints"), 9999998);
    EXPECT_EQ(loaded.integer("odd key: spaces & #"), -5);
    EXPECT_EQ(loaded.integer("absent"), std::nullopt);
    EXPECT_TRUE(logged.empty());
}

TEST_F(SettingsFolder, MissingFileIsAnEmptyStartWithoutWarning) {
    const eng::Settings fresh(root / "never-written");
    EXPECT_EQ(fresh.integer("get_Hints"), std::nullopt);
    EXPECT_TRUE(logged.empty());
    EXPECT_FALSE(fs::exists(root / "never-written")) << "loading creates nothing";
}

TEST_F(SettingsFolder, DamagedFileIsIgnoredWholeWithOneWarning) {
    // In the first six texts get_Hints=12 is a good line and the fault comes after it, so finding
    // no get_Hints shows that nothing is kept from a partly good file. The last two spoil that
    // line's own value, with a carriage return and with a space. 99999999999 has the right form
    // but does not fit a 32-bit int.
    const char* damaged[] = {
        "get_Hints=12\nbroken line\n", "get_Hints=12\nlevel=abc\n", "get_Hints=12\nlevel=1.5\n",
        "get_Hints=12\n=3\n",          "get_Hints=12\nlevel=99999999999\n", "get_Hints=12\nlevel=\n",
        "get_Hints=12\r\n",            "get_Hints= 12\n",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        logged.clear();
        write(root / "settings.txt", text);
        eng::Settings s(root);
        EXPECT_EQ(s.integer("get_Hints"), std::nullopt);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("settings.txt:"), std::string::npos) << logged[0];
        // The replacement holds only what was set after the load; the lines of the damaged file do
        // not come back.
        s.setInteger("after", 1);
        EXPECT_TRUE(s.flush()) << "a damaged file is replaced by the next flush";
        EXPECT_EQ(read(root / "settings.txt"), "after=1\n");
    }
    logged.clear();
    fs::remove(root / "settings.txt");
    fs::create_directory(root / "settings.txt");
    EXPECT_EQ(eng::Settings(root).integer("after"), std::nullopt);
    EXPECT_EQ(logged.size(), 1u) << "a folder in the file's place is unreadable, not fatal";
}

// The warning for what is at the file's name says what a save will do, and a
// save then does it: a link is replaced, a folder never is.
TEST_F(SettingsFolder, TheWarningForWhatIsAtTheNameSaysTrulyWhetherASaveReplacesIt) {
    // One flag settles two checks, the wording of the warning at load and the result of the later
    // flush, so the two cannot drift apart.
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> plant;
        bool saveReplacesIt;
    };
    const Case cases[] = {
        {"an empty folder", [](const fs::path& file) { fs::create_directories(file); }, false},
        {"a folder with a file in it",
         [](const fs::path& file) {
             fs::create_directories(file);
             write(file / "keep", "x");
         },
         false},
        {"a dangling link", [&](const fs::path& file) { fs::create_symlink(root / "nowhere", file); }, true},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh folder, at-the-name0, at-the-name1 and so on, so nothing planted
        // earlier is in its way.
        const fs::path folder = root / ("at-the-name" + std::to_string(round++));
        fs::create_directories(folder);
        c.plant(folder / "settings.txt");
        logged.clear();
        eng::Settings s(folder);
        ASSERT_EQ(logged.size(), 1u);
        const bool saysReplaced = logged[0].find("the next save replaces it") != std::string::npos;
        EXPECT_EQ(saysReplaced, c.saveReplacesIt) << logged[0];
        if (!c.saveReplacesIt) {
            EXPECT_NE(logged[0].find("no save can replace it"), std::string::npos) << logged[0];
        }
        s.setInteger("get_Hints", 3);
        EXPECT_EQ(s.flush(), c.saveReplacesIt);
    }
}

TEST_F(SettingsFolder, KeysWithEqualsOrNewlineAreRefusedWithAWarning) {
    eng::Settings s(root);
    Heard heard;
    s.setFlushListener([&](const std::string& key, int value) { heard.emplace_back(key, value); });
    // Each of these would spoil the key=value form: "a=b" could not be split back into the same
    // key, a newline would start another line, and a line with an empty key makes a file damaged,
    // as "=3" does above.
    for (const char* bad : {"a=b", "two\nlines", ""}) {
        logged.clear();
        s.setInteger(bad, 1);
        EXPECT_EQ(s.integer(bad), std::nullopt);
        ASSERT_EQ(logged.size(), 1u) << bad;
        // The key "two\nlines" is the one that matters here: put into the message as it is, it
        // would break the warning in two.
        EXPECT_EQ(logged[0].find('\n'), std::string::npos) << "the warning stays one line";
    }
    // A flush with no values to save still succeeds, and the refused keys reach neither the
    // listener nor the file.
    ASSERT_TRUE(s.flush());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(read(root / "settings.txt"), "");
}

TEST_F(SettingsFolder, FlushListenerHearsWhatWasSetSinceTheLastFlush) {
    for (const bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "in memory" : "in a folder");
        // Settings made without a folder have no file to write, yet their flush succeeds and tells
        // the listener just the same.
        eng::Settings s = inMemory ? eng::Settings() : eng::Settings(root);
        Heard heard;
        s.setFlushListener([&](const std::string& key, int value) { heard.emplace_back(key, value); });
        s.setInteger("get_Hints", 5);
        s.setInteger("b", 1);
        s.setInteger("get_Hints", 4);
        EXPECT_TRUE(heard.empty()) << "nothing is heard before the flush";
        ASSERT_TRUE(s.flush());
        // Each changed key is heard once with its latest value, 4 and not 5, and in key order: b
        // comes first although get_Hints was set before it.
        EXPECT_EQ(heard, (Heard{{"b", 1}, {"get_Hints", 4}}));
        heard.clear();
        ASSERT_TRUE(s.flush());
        EXPECT_TRUE(heard.empty()) << "a second flush has nothing new";
        s.setInteger("b", 2);
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(heard, (Heard{{"b", 2}}));
        EXPECT_EQ(s.integer("get_Hints"), 4);
    }
}

TEST_F(SettingsFolder, FailedFlushKeepsTheOldFileLeavesNoTemporaryAndReturnsFalse) {
    // oldFileSurvives does double duty: it marks the case with a good file to preserve, and it
    // makes the loop below set enough values to overfill that file.
    struct Case {
        const char* what;
        fs::path folder;
        std::function<void(const fs::path& folder)> prepare;
        bool oldFileSurvives;
    };
    // Has to exist before the first case builds its Settings, whose folder would lie inside this
    // regular file.
    write(root / "plain-file", "not a folder");
    const Case cases[] = {
        {"the folder's parent is a regular file", root / "plain-file" / "app", [](const fs::path&) {}, false},
        {"the values would not fit a settings file", root / "overfull",
         [](const fs::path& folder) { write(folder / "settings.txt", "old=1\n"); }, true},
        {"the rename fails (a folder in the file's place)", root / "blocked",
         [](const fs::path& folder) {
             // A rename cannot put a regular file over a folder, so this save fails at its last
             // step, when a temporary file could be left behind.
             fs::create_directories(folder / "settings.txt");
             write(folder / "settings.txt" / "keep", "x");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare(c.folder);
        eng::Settings s(c.folder);
        Heard heard;
        s.setFlushListener([&](const std::string& key, int value) { heard.emplace_back(key, value); });
        s.setInteger("get_Hints", 3);
        if (c.oldFileSurvives) {
            // Enough values to pass the largest file there may be.
            const std::string longKey(100, 'k');
            // Each line takes at least 104 bytes: a key of 101 or more, the equals sign, a digit
            // and the newline. A thousand of them pass 104,000 bytes, well over the 65,536
            // allowed.
            for (int i = 0; i < 1000; ++i) s.setInteger(longKey + std::to_string(i), i);
        }
        // Loading over a blocked name has already logged a warning of its own; cleared here, the
        // count below is the flush's alone.
        logged.clear();
        EXPECT_FALSE(s.flush());
        ASSERT_EQ(logged.size(), 1u);
        // rfind from position 0 can match only at the start, so this asks whether the line begins
        // with the text.
        EXPECT_EQ(logged[0].rfind("warning: cannot save settings", 0), 0u) << logged[0];
        EXPECT_TRUE(heard.empty()) << "nothing was written, so nothing is heard";
        EXPECT_EQ(othersThanTheFile(c.folder), std::vector<std::string>{}) << "no temporary file remains";
        if (c.oldFileSurvives) {
            EXPECT_EQ(read(c.folder / "settings.txt"), "old=1\n");
        }
        EXPECT_EQ(s.integer("get_Hints"), 3) << "the value stays set in memory";
    }
}

TEST_F(SettingsFolder, KeysSetBeforeAFailedFlushAreHeardByTheNextGoodOne) {
    const fs::path folder = root / "later";
    // A regular file stands at the folder's own path, so the first flush cannot create the folder.
    // Once it is removed, the same object can save.
    write(folder, "a file where the folder should be");
    eng::Settings s(folder);
    Heard heard;
    s.setFlushListener([&](const std::string& key, int value) { heard.emplace_back(key, value); });
    s.setInteger("get_Hints", 8);
    EXPECT_FALSE(s.flush());
    fs::remove(folder);
    ASSERT_TRUE(s.flush());
    // The failed flush did not use up the list of changed keys: the next good one reports
    // get_Hints although it was not set again.
    EXPECT_EQ(heard, (Heard{{"get_Hints", 8}}));
    EXPECT_EQ(read(folder / "settings.txt"), "get_Hints=8\n");
}

TEST(SettingsDefaultFolder, DataHomeWhenAbsoluteElseHome) {
    // Copies the value into a string at once, since the pointer from getenv may not outlive a
    // later setenv or unsetenv of that name.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    // An absent value unsets the variable, which differs from setting it to the empty string; the
    // cases below try both.
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    // The environment belongs to the whole process, so both variables are kept here and put back
    // after the loop for the tests that follow.
    const auto dataHome = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");
    struct Case {
        std::optional<std::string> dataHome, home;
        fs::path expected;
    };
    // A relative or empty XDG_DATA_HOME counts as none, and the folder then comes from HOME. With
    // neither variable set the result is an empty path.
    const Case cases[] = {
        {"/data/home", "/home/kid", "/data/home/tidyrooms"},
        {"relative/data", "/home/kid", "/home/kid/.local/share/tidyrooms"},
        {"", "/home/kid", "/home/kid/.local/share/tidyrooms"},
        {std::nullopt, "/home/kid", "/home/kid/.local/share/tidyrooms"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        restore("XDG_DATA_HOME", c.dataHome);
        restore("HOME", c.home);
        EXPECT_EQ(eng::Settings::defaultFolder("tidyrooms"), c.expected) << c.dataHome.value_or("(unset)");
    }
    restore("XDG_DATA_HOME", dataHome);
    restore("HOME", home);
}

TEST_F(SettingsFolder, TheProcessSettingsCanBeReplaced) {
    write(root / "settings.txt", "get_Hints=42\n");
    eng::setSettings(eng::Settings(root));
    EXPECT_EQ(eng::settings().integer("get_Hints"), 42);
    EXPECT_EQ(eng::settings().file(), root / "settings.txt");
    // Leaves the process with settings that have no file, so later tests do not read or save in
    // this test's folder.
    eng::setSettings(eng::Settings());
    EXPECT_TRUE(eng::settings().file().empty());
    EXPECT_EQ(eng::settings().integer("get_Hints"), std::nullopt);
}

// Whatever is at the name besides a regular file is damaged: it is not read
// (nor waited on), and the next flush puts a file in its place without ever
// writing through it.
TEST_F(SettingsFolder, AnythingButARegularFileAtTheNameIsReplacedNeverFollowed) {
    SKIP_IN_WEB_BUILD("makes named pipes");
    const fs::path outside = root / "outside.txt";
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> plant;
        const char* reason;
    };
    // The good file behind the first link would give 42 if the link were followed. Reading
    // /dev/zero would not end, and opening a pipe for reading normally waits for a writer, so in
    // those two cases a load that opened the name could hang.
    const Case cases[] = {
        {"a link to a good settings file", [&](const fs::path& file) { fs::create_symlink(outside, file); }, "is a link"},
        {"a dangling link", [&](const fs::path& file) { fs::create_symlink(root / "nowhere", file); }, "is a link"},
        {"a link to an endless device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, "is a link"},
        {"a pipe with no writer", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "is not a regular file"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written afresh for each case, so the check that the target is untouched starts from
        // known content.
        write(outside, "get_Hints=42\n");
        const fs::path folder = root / ("case" + std::to_string(round++));
        fs::create_directories(folder);
        c.plant(folder / "settings.txt");
        logged.clear();
        eng::Settings s(folder);
        EXPECT_EQ(s.integer("get_Hints"), std::nullopt) << "nothing is read through it";
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(c.reason), std::string::npos) << logged[0];

        s.setInteger("get_Hints", 3);
        ASSERT_TRUE(s.flush());
        // symlink_status looks at the name itself. Plain status would follow a link and could
        // report its target as the regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "settings.txt")));
        EXPECT_EQ(read(folder / "settings.txt"), "get_Hints=3\n");
        EXPECT_EQ(read(outside), "get_Hints=42\n") << "the link's target is untouched";
        EXPECT_EQ(othersThanTheFile(folder), std::vector<std::string>{});
    }
}

// A link planted where an older version put its temporary file leads nowhere now.
TEST_F(SettingsFolder, ALinkPlantedAtATemporaryNameIsLeftAlone) {
    const fs::path victim = root / "victim.txt";
    write(victim, "precious\n");
    const fs::path folder = root / "app";
    fs::create_directories(folder);
    // A flush that opened this fixed name for writing would overwrite the victim through the link.
    fs::create_symlink(victim, folder / "settings.txt.tmp");
    eng::Settings s(folder);
    s.setInteger("get_Hints", 5);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(read(victim), "precious\n");
    EXPECT_TRUE(fs::is_symlink(folder / "settings.txt.tmp"));
    EXPECT_EQ(read(folder / "settings.txt"), "get_Hints=5\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "settings.txt")));
}

TEST_F(SettingsFolder, AFileLargerThanTheBoundIsDamagedAndReplaced) {
    // Good lines up to exactly the bound are read; one byte more and none are.
    std::string text;
    // Stops with at least 20 bytes to spare: the text is under 65,504 bytes before the last line,
    // which adds at most 8. The 12 bytes of get_Hints=7 and its newline therefore fit, and the
    // subtraction that sizes the padding cannot wrap below zero.
    for (int i = 0; text.size() + 32 < eng::Settings::kLargestFile; ++i) text += "k" + std::to_string(i) + "=1\n";
    text += "get_Hints=7\n";
    // Padding with newlines brings the size to the bound and also shows that blank lines are not
    // damage.
    text += std::string(eng::Settings::kLargestFile - text.size(), '\n');
    ASSERT_EQ(text.size(), eng::Settings::kLargestFile);
    write(root / "settings.txt", text);
    EXPECT_EQ(eng::Settings(root).integer("get_Hints"), 7);
    EXPECT_TRUE(logged.empty());

    // The extra byte is one more blank line, acceptable in itself, so only the size can be the
    // reason for the refusal.
    write(root / "settings.txt", text + "\n");
    eng::Settings s(root);
    EXPECT_EQ(s.integer("get_Hints"), std::nullopt);
    EXPECT_EQ(s.integer("k0"), std::nullopt);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("is 65537 bytes, more than the 65536 allowed"), std::string::npos) << logged[0];
    s.setInteger("get_Hints", 6);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(read(root / "settings.txt"), "get_Hints=6\n");
}

namespace {

// One writer of a race: flushes `rounds` times from a process of its own, each
// time a file of many lines that names the writer and the round.
pid_t startWriter(const fs::path& folder, int writer, int rounds) {
    const pid_t pid = ::fork();
    // Only the child, where fork returned 0, goes on from here. It leaves through _exit, so it
    // neither returns into the test nor runs the exit handlers it shares with the parent, and its
    // status tells whether every flush succeeded.
    if (pid != 0) return pid;
    eng::setLogSink([](std::string_view) {});
    bool allSaved = true;
    for (int round = 0; round < rounds; ++round) {
        // A new instance each round loads whatever file is there, perhaps another writer's. All
        // 202 keys are then set again, so none of the other's values remain in what is saved.
        eng::Settings s(folder);
        for (int i = 0; i < 200; ++i) s.setInteger("line" + std::to_string(i), writer);
        s.setInteger("writer", writer);
        s.setInteger("round", round);
        // flush stands first so that it still runs after an earlier round has failed.
        allSaved = s.flush() && allSaved;
    }
    ::_exit(allSaved ? 0 : 1);
}

// Whether the file now at the name is one writer's whole file.
bool wholeFile(const fs::path& folder, std::vector<std::string>& logged) {
    logged.clear();
    const eng::Settings now(folder);
    const auto writer = now.integer("writer");
    // A warning means that the file was damaged or could not be read; a missing writer or round
    // means that it was not a complete save.
    if (!logged.empty() || !writer || !now.integer("round")) return false;
    for (int i = 0; i < 200; ++i) {
        // Both sides are optionals and writer holds a value here, so a missing line counts as a
        // mismatch, just like a line from another writer.
        if (now.integer("line" + std::to_string(i)) != writer) return false;
    }
    return true;
}

}  // namespace

// Two instances of the game saving at once, one of them killed part-way:
// whoever reads the file, whenever, finds one instance's file whole.
TEST_F(SettingsFolder, InstancesSavingAtOnceAlwaysLeaveAWholeFile) {
    SKIP_IN_WEB_BUILD("saves from processes side by side");
    // A whole file from writer 0 is in place before the race, so even the first read has something
    // complete to find.
    eng::Settings first(root);
    first.setInteger("writer", 0);
    first.setInteger("round", 0);
    for (int i = 0; i < 200; ++i) first.setInteger("line" + std::to_string(i), 0);
    ASSERT_TRUE(first.flush());

    const pid_t steady[] = {startWriter(root, 1, 500), startWriter(root, 2, 500)};
    // Given far more rounds than the steady writers, so that it should still be saving when the
    // kill comes.
    const pid_t killed = startWriter(root, 3, 1000000);
    int reads = 0;
    int broken = 0;
    // Counts the two steady writers only; the third is ended by the signal and waited for after
    // the loop.
    int running = 2;
    int failedWriters = 0;
    while (running > 0) {
        ++reads;
        if (!wholeFile(root, logged)) ++broken;
        // Until it is waited for, the killed child keeps its pid, so the second kill after the
        // loop cannot reach another process. That one ends the writer if the loop finished in
        // fewer than 50 reads.
        if (reads == 50) ::kill(killed, SIGKILL);
        for (const pid_t writer : steady) {
            int status = 0;
            // WNOHANG keeps the reads going: the call returns 0 while the writer runs, its pid
            // once when it has ended, and -1 after that, so each writer is counted down once.
            if (::waitpid(writer, &status, WNOHANG) != writer) continue;
            --running;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedWriters;
        }
    }
    ::kill(killed, SIGKILL);
    ::waitpid(killed, nullptr, 0);
    EXPECT_EQ(failedWriters, 0) << "every flush of the steady writers succeeded";
    // More than 50 reads means that the kill was sent inside the loop and that at least one read
    // came after it.
    EXPECT_GT(reads, 50);
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    // With all the writers gone, the file that remains must be whole too, whichever of them saved
    // last.
    EXPECT_TRUE(wholeFile(root, logged));
}
