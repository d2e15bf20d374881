// What the host's entries rely on in plain C++: a host frame before the start
// is ignored and a stalled host's huge step is cut to the longest step; a
// data folder is taken only when the process can create files in it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <fstream>
#include <string>

#include "app/host_api.hpp"
#include "engine/director.hpp"
#include "menus/menu_fixture.hpp"

namespace {

using namespace menutest;

class HostFrame : public MenuFixture {};

TEST_F(HostFrame, IsIgnoredBeforeTheStart) {
    EXPECT_FALSE(app::hostFrame(1.0));
    EXPECT_FALSE(app::hostFrame(1.0));
    // A host whose start was refused goes on sending frames: one line says why nothing happens.
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("the game has not started"), std::string::npos) << log_[0];
    EXPECT_EQ(eng::director().time(), 0.0);
    EXPECT_EQ(eng::director().frameCount(), 0u);
    launch();
    EXPECT_EQ(eng::director().time(), 0.0);
}

TEST_F(HostFrame, StepsUpToTheLongestPassAndLongerOnesAreCut) {
    launch();
    const struct {
        double step;
        double taken;
    } cases[] = {
        {0.0, 0.0},
        {1.0 / 60, 1.0 / 60},
        {app::kLongestFrameStep, app::kLongestFrameStep},
        {0.2500001, app::kLongestFrameStep},
        {180.0, app::kLongestFrameStep},  // a level's whole time in one stall
        {1e20, app::kLongestFrameStep},
        {1.7976931348623157e308, app::kLongestFrameStep},
    };
    for (const auto& c : cases) {
        const double before = eng::director().time();
        EXPECT_TRUE(app::hostFrame(c.step));
        EXPECT_DOUBLE_EQ(eng::director().time() - before, c.taken) << "a step of " << c.step;
    }
    EXPECT_EQ(sceneName(), "HelloWorld");
}

TEST_F(HostFrame, AStepThatIsNoLengthIsRefusedAndSaysSo) {
    launch();
    for (const double step : {-1.0 / 60, -0.0 - 1e-300, std::nan(""), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()}) {
        log_.clear();
        EXPECT_FALSE(app::hostFrame(step, "nativeFrame")) << step;
        EXPECT_EQ(eng::director().frameCount(), 0u) << step;
        ASSERT_EQ(log_.size(), 1u) << step;
        EXPECT_TRUE(log_[0].starts_with("nativeFrame: a frame of ") && log_[0].ends_with("; ignored")) << log_[0];
    }
}

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("tidyrooms-data-folder-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_;
};

TEST_F(DataFolder, TakesAWritableFolderAndLeavesNothingInIt) {
    EXPECT_EQ(app::dataFolderProblem(root_), "");
    EXPECT_TRUE(std::filesystem::is_empty(root_)) << "the write check's file is removed";
}

TEST_F(DataFolder, RefusesWhatIsNoWritableFolder) {
    const auto file = root_ / "a-file";
    std::ofstream(file) << "x";
    const struct {
        std::filesystem::path folder;
        const char* said;
    } cases[] = {
        {"", "no folder was named"},
        {root_ / "missing", "is not a folder"},
        {file, "is not a folder"},
        {file / "below", "is not a folder"},
        // Read-only whoever asks, even a process that ignores permissions.
        {"/proc", "no file can be created in \"/proc\""},
    };
    for (const auto& c : cases) {
        const std::string problem = app::dataFolderProblem(c.folder);
        EXPECT_NE(problem.find(c.said), std::string::npos) << c.folder << ": " << problem;
    }
    EXPECT_FALSE(std::filesystem::exists(root_ / "missing")) << "a missing folder is not made";
}

}  // namespace
