// The stored hint count cannot be saved: its folder cannot be made, it is
// read-only, or the disk gives out half-way through the new file. Each hint
// used then logs one warning, the game goes on, and the file saved before is
// left whole.
#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
// Lowering the process's capabilities and limiting its file sizes need
// Linux's own calls, which a browser's build has not.
TEST(SettingsFaults, NeedLinuxCapabilitiesAndFileLimits) {
    GTEST_SKIP() << "not in the WebAssembly build: needs Linux capabilities and file-size limits";
}
#else
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "shell/game_state.hpp"
#include "engine/settings.hpp"
#include "level/fixture_level.hpp"
#include "robust/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;

using namespace fixture;

constexpr const char* kEarlierFile = "get_Hints=7\n";

// For as long as it lives, the process may not write where the file
// permissions forbid it, even when it runs as root (which otherwise may).
class PermissionsBind {
public:
    PermissionsBind() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) lowered[0].effective &= ~(1u << cap);
        active_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~PermissionsBind() {
        if (active_) ::syscall(SYS_capset, &header_, saved_);
    }
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

// For as long as it lives, no file of the process may grow past `bytes`: a
// write beyond fails with "file too large" instead of raising a signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    sighandler_t previousHandler_ = SIG_DFL;
};

bool canWriteIn(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    const bool wrote = static_cast<bool>(std::ofstream(probe));
    std::error_code ec;
    fs::remove(probe, ec);
    return wrote;
}

// What the settings folder holds besides settings.txt.
std::vector<std::string> namesBesideTheFile(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename() != "settings.txt") names.push_back(entry.path().filename().string());
    }
    return names;
}

struct Fault {
    const char* name;
    // Makes the settings folder, with the earlier file in it when it can hold one.
    std::function<fs::path(const robust::ScratchFolder&)> folder;
    // What keeps the next save from working, for as long as it lives.
    std::function<std::shared_ptr<void>(const fs::path& folder)> during;
    bool hasEarlierFile;
    bool lastsAfterwards;  // the second save fails too
    bool byPermissions;    // it holds only where permissions are enforced
};

const Fault kFaults[] = {
    {"FolderCannotBeMade",
     [](const robust::ScratchFolder& f) {
         f.write("plain-file", "a file where the folder's parent should be");
         return f / "plain-file" / "tidyrooms";
     },
     [](const fs::path&) { return std::shared_ptr<void>(); }, false, true, false},
    {"ReadOnlyFolder",
     [](const robust::ScratchFolder& f) {
         f.write("tidyrooms/settings.txt", kEarlierFile);
         fs::permissions(f / "tidyrooms", fs::perms::owner_read | fs::perms::owner_exec);
         return f / "tidyrooms";
     },
     [](const fs::path&) { return std::static_pointer_cast<void>(std::make_shared<PermissionsBind>()); }, true, true,
     true},
    {"DiskGivesOutHalfWay",
     [](const robust::ScratchFolder& f) {
         f.write("tidyrooms/settings.txt", kEarlierFile);
         return f / "tidyrooms";
     },
     [](const fs::path&) { return std::static_pointer_cast<void>(std::make_shared<FileSizeLimit>(8)); }, true, false,
     false},
};

void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

class UnsavableSettings : public FixtureLevel, public ::testing::WithParamInterface<Fault> {
protected:
    int saveWarnings() const {
        return static_cast<int>(std::count_if(log_.begin(), log_.end(), [](const std::string& line) {
            return line.rfind("warning: cannot save settings", 0) == 0;
        }));
    }
    // A hint, with the fault in force while the touch that asks for it is handled.
    void hintWith(std::shared_ptr<void> fault) {
        downOnly(kHintButton);
        fault.reset();
        frames(1);
        up(kHintButton);
    }
};

TEST_P(UnsavableSettings, EachHintWarnsOnceTheGameGoesOnAndTheEarlierFileStaysWhole) {
    const Fault& f = GetParam();
    robust::ScratchFolder scratch;
    const fs::path folder = f.folder(scratch);
    const fs::path file = folder / "settings.txt";
    eng::setSettings(eng::Settings(folder));
    auto& s = openFixture();

    auto fault = f.during(folder);
    if (f.byPermissions && canWriteIn(folder)) GTEST_SKIP() << "permissions are not enforced here";
    hintWith(std::move(fault));

    EXPECT_EQ(HINTS, shell::kInitialHints - 1);
    ASSERT_NE(s.hintPicture(), nullptr) << "the hint is shown all the same";
    EXPECT_EQ(s.hintPicture()->position(), centre());
    EXPECT_EQ(saveWarnings(), 1);
    if (f.hasEarlierFile) {
        EXPECT_EQ(robust::readText(file), kEarlierFile);
    }
    EXPECT_EQ(namesBesideTheFile(folder), std::vector<std::string>{}) << "no half-written file is left";

    // The game goes on: the hint goes, a task scores, and the next hint is saved if it can be.
    wait(2.1);
    EXPECT_TRUE(s.touchEnabled());
    tap(kClockOnly);
    EXPECT_EQ(s.score(), 10);
    hintWith(f.during(folder));
    EXPECT_EQ(HINTS, shell::kInitialHints - 2);
    if (f.lastsAfterwards) {
        EXPECT_EQ(saveWarnings(), 2);
        if (f.hasEarlierFile) {
            EXPECT_EQ(robust::readText(file), kEarlierFile);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, UnsavableSettings, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a fault in the way, the same second hint is saved in full.
TEST_F(UnsavableSettings, AHalfWayFailureIsFollowedByAWholeFileOnceTheDiskHasRoom) {
    robust::ScratchFolder scratch;
    scratch.write("tidyrooms/settings.txt", kEarlierFile);
    eng::setSettings(eng::Settings(scratch / "tidyrooms"));
    openFixture();
    hintWith(std::make_shared<FileSizeLimit>(8));
    EXPECT_EQ(robust::readText(scratch / "tidyrooms/settings.txt"), kEarlierFile);
    wait(2.1);
    hintWith(nullptr);
    EXPECT_EQ(saveWarnings(), 1);
    EXPECT_EQ(robust::readText(scratch / "tidyrooms/settings.txt"),
              "get_Hints=" + std::to_string(shell::kInitialHints - 2) + "\n");
}

}  // namespace
#endif
