#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

struct SettingsFolder : test_support::TempFolderTest {
    SettingsFolder() : TempFolderTest("engine-settings") {}

    static void write(const fs::path& file, const std::string& text) { test_support::writeFile(file, text); }
    static std::string read(const fs::path& file) { return test_support::readFile(file); }
};

using Heard = std::vector<std::pair<std::string, int>>;

}  // namespace

TEST_F(SettingsFolder, RoundTripThroughTheFile) {
    const fs::path folder = root / "data" / "tidyrooms";
    eng::Settings saved(folder);
    EXPECT_EQ(saved.file(), folder / "settings.txt");
    saved.setInteger("get_Hints", 9999999);
    saved.setInteger("odd key: spaces & #", -5);
    saved.setInteger("get_Hints", 9999998);
    ASSERT_TRUE(saved.flush());
    EXPECT_EQ(read(folder / "settings.txt"), "get_Hints=9999998\nodd key: spaces & #=-5\n");
    EXPECT_FALSE(fs::exists(folder / "settings.txt.tmp"));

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

TEST_F(SettingsFolder, KeysWithEqualsOrNewlineAreRefusedWithAWarning) {
    eng::Settings s(root);
    Heard heard;
    s.setFlushListener([&](const std::string& key, int value) { heard.emplace_back(key, value); });
    for (const char* bad : {"a=b", "two\nlines", ""}) {
        logged.clear();
        s.setInteger(bad, 1);
        EXPECT_EQ(s.integer(bad), std::nullopt);
        ASSERT_EQ(logged.size(), 1u) << bad;
        EXPECT_EQ(logged[0].find('\n'), std::string::npos) << "the warning stays one line";
    }
    ASSERT_TRUE(s.flush());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(read(root / "settings.txt"), "");
}

TEST_F(SettingsFolder, FlushListenerHearsWhatWasSetSinceTheLastFlush) {
    for (const bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "in memory" : "in a folder");
        eng::Settings s = inMemory ? eng::Settings() : eng::Settings(root);
        Heard heard;
        s.setFlushListener([&](const std::string& key, int value) { heard.emplace_back(key, value); });
        s.setInteger("get_Hints", 5);
        s.setInteger("b", 1);
        s.setInteger("get_Hints", 4);
        EXPECT_TRUE(heard.empty()) << "nothing is heard before the flush";
        ASSERT_TRUE(s.flush());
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
    struct Case {
        const char* what;
        fs::path folder;
        std::function<void(const fs::path& folder)> prepare;
        bool oldFileSurvives;
    };
    write(root / "plain-file", "not a folder");
    const Case cases[] = {
        {"the folder's parent is a regular file", root / "plain-file" / "app", [](const fs::path&) {}, false},
        {"the write fails (device full)", root / "full",
         [](const fs::path& folder) {
             write(folder / "settings.txt", "old=1\n");
             fs::create_symlink("/dev/full", folder / "settings.txt.tmp");
         },
         true},
        {"the rename fails (a folder in the file's place)", root / "blocked",
         [](const fs::path& folder) {
             fs::create_directories(folder / "settings.txt");
             write(folder / "settings.txt" / "keep", "x");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!fs::exists("/dev/full") && c.oldFileSurvives) continue;
        c.prepare(c.folder);
        eng::Settings s(c.folder);
        Heard heard;
        s.setFlushListener([&](const std::string& key, int value) { heard.emplace_back(key, value); });
        s.setInteger("get_Hints", 3);
        logged.clear();
        EXPECT_FALSE(s.flush());
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].rfind("warning: cannot save settings", 0), 0u) << logged[0];
        EXPECT_TRUE(heard.empty()) << "nothing was written, so nothing is heard";
        std::error_code ec;
        EXPECT_FALSE(fs::exists(fs::symlink_status(c.folder / "settings.txt.tmp", ec))) << "no temporary file remains";
        if (c.oldFileSurvives) {
            EXPECT_EQ(read(c.folder / "settings.txt"), "old=1\n");
        }
        EXPECT_EQ(s.integer("get_Hints"), 3) << "the value stays set in memory";
    }
}

TEST_F(SettingsFolder, KeysSetBeforeAFailedFlushAreHeardByTheNextGoodOne) {
    const fs::path folder = root / "later";
    write(folder, "a file where the folder should be");
    eng::Settings s(folder);
    Heard heard;
    s.setFlushListener([&](const std::string& key, int value) { heard.emplace_back(key, value); });
    s.setInteger("get_Hints", 8);
    EXPECT_FALSE(s.flush());
    fs::remove(folder);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(heard, (Heard{{"get_Hints", 8}}));
    EXPECT_EQ(read(folder / "settings.txt"), "get_Hints=8\n");
}

TEST(SettingsDefaultFolder, DataHomeWhenAbsoluteElseHome) {
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    const auto dataHome = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");
    struct Case {
        std::optional<std::string> dataHome, home;
        fs::path expected;
    };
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
    eng::setSettings(eng::Settings());
    EXPECT_TRUE(eng::settings().file().empty());
    EXPECT_EQ(eng::settings().integer("get_Hints"), std::nullopt);
}
