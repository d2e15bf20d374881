#pragma once
// For engine tests that work on real files: a fresh temporary folder per
// test, removed afterwards, and the log lines written meanwhile.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/text.hpp"

namespace test_support {

namespace fs = std::filesystem;

// Writes the bytes to the file, making its folders first.
inline void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// The whole file, or "" when it cannot be read.
inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class TempFolderTest : public ::testing::Test {
protected:
    // `prefix` names the folder in the temporary directory, so that one left
    // behind by a crash says which tests made it.
    explicit TempFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / (prefix_ + "-XXXXXX")).string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        eng::setLogSink([this](std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        eng::setLogSink({});
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    fs::path root;
    std::vector<std::string> logged;

private:
    std::string prefix_;
};

// A temporary folder that is also the asset folder, with the built-in choice
// of fallback font, for tests of text and of what is drawn with it.
class AssetFolderTest : public TempFolderTest {
protected:
    using TempFolderTest::TempFolderTest;

    void SetUp() override {
        TempFolderTest::SetUp();
        eng::assets().setRoot(root);
        eng::setFallbackFont({});
    }
    void TearDown() override {
        eng::setFallbackFont({});
        eng::assets().setRoot({});
        TempFolderTest::TearDown();
    }
};

}  // namespace test_support
