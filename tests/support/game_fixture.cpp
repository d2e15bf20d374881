/*
 * Drives the game in the test's own process and copies what it reports into vectors the tests can
 * read. SetUp resets the process and then installs the log sink, audio listener and host bridge;
 * start adds a scene listener and launches the game. Touches and the back key go to the director
 * and are followed by one frame, so the next line of a test sees their effect. The callbacks write
 * into the fixture, so they must not outlive it, and TearDown resets the game and takes the bridge
 * and the sink out.
 */
#include "support/game_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/host_api.hpp"
#include "engine/application.hpp"
#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "navigation/navigation.hpp"

namespace {

struct RecordingBridge final : eng::HostBridge {
    explicit RecordingBridge(std::vector<std::string>& out) : out_(out) {}
    void openURL(std::string_view command) override { out_.emplace_back(command); }
    std::vector<std::string>& out_;
};

}  // namespace

void GameFixture::SetUp() {
    // Runs before the sink is installed, so nothing the reset logs can enter this test's log.
    app::resetProcess();
    eng::assets().setRoot(ASSETS_DIR);
    eng::setLogSink([this](std::string_view line) { log_.emplace_back(line); });
    eng::audio().reset();
    eng::audio().setListener([this](const eng::AudioCall& c) { audio_.push_back(c); });
    eng::setHostBridge(std::make_unique<RecordingBridge>(hostCommands_));
    eng::setSettings(eng::Settings());
}

void GameFixture::TearDown() {
    // The reset goes first, while the sink and the bridge still have live vectors to write to.
    app::resetProcess();
    eng::audio().reset();
    eng::setHostBridge(nullptr);
    eng::setLogSink(nullptr);
}

void GameFixture::start(int width, int height) {
    // Touches are flipped with this height, so it must match the size the game starts at.
    window_ = {static_cast<float>(width), static_cast<float>(height)};
    eng::director().setSceneListener([this](const std::string& name) { scenes_.push_back(name); });
    app::startGame(width, height);
}

level::LevelScreen& GameFixture::openLevel(int number, int width, int height) {
    start(width, height);
    eng::director().runWithScene(navigation::levelScene(number));
    return level();
}

void GameFixture::frames(int n) {
    for (int i = 0; i < n; ++i) eng::director().runFrame(1.0 / 60);
}

// Rounding keeps a product just under a whole number from losing a frame: 2.9 s gives 174 frames.
void GameFixture::wait(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }

namespace {
// Turns a point measured from the bottom into a touch measured from the top: at height 768, y =
// 100 becomes 668.
eng::Touch touchAt(eng::Vec2 p, float height) { return {0, {p.x, height - p.y}}; }
}  // namespace

void GameFixture::down(eng::Vec2 p) {
    const eng::Touch t = touchAt(p, window_.height);
    eng::director().touchesBegan({&t, 1});
    frames(1);
}

void GameFixture::move(eng::Vec2 p) {
    const eng::Touch t = touchAt(p, window_.height);
    eng::director().touchesMoved({&t, 1});
    frames(1);
}

void GameFixture::up(eng::Vec2 p) {
    const eng::Touch t = touchAt(p, window_.height);
    eng::director().touchesEnded({&t, 1});
    frames(1);
}

void GameFixture::tap(eng::Vec2 p) {
    down(p);
    up(p);
}

void GameFixture::carry(eng::Vec2 from, eng::Vec2 to, int steps) {
    down(from);
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to 1, so the first move has already left `from` and the last is at
        // `to`; 10 steps make 11 frames with the touch-down.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
}

void GameFixture::drag(eng::Vec2 from, eng::Vec2 to, int steps) {
    carry(from, to, steps);
    up(to);
}

void GameFixture::back() {
    eng::director().backKey();
    frames(1);
}

std::string GameFixture::sceneName() const {
    auto* scene = eng::director().runningScene();
    return scene ? scene->name() : std::string();
}

level::LevelScreen& GameFixture::level() const {
    auto* screen = this->screen<level::LevelScreen>();
    if (!screen) throw std::runtime_error("no level screen is running");
    return *screen;
}

bool GameFixture::logged(std::string_view line) const { return countLogged(line) > 0; }

int GameFixture::countLogged(std::string_view line) const {
    return static_cast<int>(std::count(log_.begin(), log_.end(), line));
}

std::vector<eng::AudioCall> GameFixture::audioCalls() const {
    std::vector<eng::AudioCall> calls = audio_;
    // Clears the times in the copy only, so calls compare equal whenever they were made.
    for (auto& c : calls) c.time = 0;
    return calls;
}

void GameFixture::clearRecords() {
    log_.clear();
    audio_.clear();
    hostCommands_.clear();
    scenes_.clear();
}

eng::AudioCall musicPlay(const std::string& file) { return {eng::AudioOp::MusicPlay, file, true, 0}; }

eng::AudioCall call(eng::AudioOp op, const std::string& file) { return {op, file, false, 0}; }
