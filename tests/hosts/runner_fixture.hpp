#pragma once
// A runner started in-process on the repository's assets with no devices,
// for tests of what scripts do; it and the game's state go after each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/host_api.hpp"
#include "host_test_support.hpp"
#include "runner.hpp"

namespace host_test {

class RunnerTest : public ::testing::Test {
protected:
    void startRunner(host::RunnerConfig config, host::Runner::Output output = [](const std::string&) {}) {
        useDummyDevices();
        if (config.assets.empty()) config.assets = DEFAULT_ASSETS_DIR;
        runner_ = std::make_unique<host::Runner>(std::move(config), std::move(output));
        runner_->start();
    }
    void TearDown() override {
        runner_.reset();
        app::resetProcess();
    }
    // Plays a script given as text: "" when it ran to its end, else why it stopped.
    std::string runText(const std::string& text, const std::string& name) {
        auto parsed = host::parseScript(text, name);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        return parsed.ok() ? runner_->run(parsed.commands, name) : parsed.error;
    }

    std::unique_ptr<host::Runner> runner_;
};

}  // namespace host_test
