#include "support/game_fixture.hpp"

#include <algorithm>
#include <cmath>

#include "app/entry.hpp"
#include "app/navigation.hpp"
#include "engine/application.hpp"
#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"

namespace {

struct RecordingBridge final : eng::HostBridge {
    explicit RecordingBridge(std::vector<std::string>& out) : out_(out) {}
    void openURL(std::string_view command) override { out_.emplace_back(command); }
    std::vector<std::string>& out_;
};

}  // namespace

void GameFixture::SetUp() {
    tidyrooms::resetProcess();
    eng::assets().setRoot(ASSETS_DIR);
    eng::setLogSink([this](std::string_view line) { log_.emplace_back(line); });
    eng::audio().reset();
    eng::audio().setListener([this](const eng::AudioCall& c) { audio_.push_back(c); });
    eng::setHostBridge(std::make_unique<RecordingBridge>(hostCommands_));
    eng::setSettings(eng::Settings());
}

void GameFixture::TearDown() {
    tidyrooms::resetProcess();
    eng::audio().reset();
    eng::setHostBridge(nullptr);
    eng::setLogSink(nullptr);
}

void GameFixture::start(int width, int height) {
    window_ = {static_cast<float>(width), static_cast<float>(height)};
    eng::director().setSceneListener([this](const std::string& name) { scenes_.push_back(name); });
    tidyrooms::rendererInit(width, height);
}

level::LevelScreen& GameFixture::openLevel(int number, int width, int height) {
    start(width, height);
    eng::director().runWithScene(app::levelScene(number));
    return level();
}

void GameFixture::frames(int n) {
    for (int i = 0; i < n; ++i) eng::director().runFrame(1.0 / 60);
}

void GameFixture::wait(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }

namespace {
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

// --- finding points to touch ------------------------------------------------------

namespace {

using level::Op;

bool inAnyHudButton(const level::LevelScreen& s, eng::Vec2 p) {
    const auto& hud = s.hud();
    return hud.soundButton->boundingBox().contains(p) || hud.hintButton->boundingBox().contains(p) ||
           hud.pauseButton->boundingBox().contains(p);
}

bool isTapItem(const level::LevelScreen& s, int row) {
    const auto& taps = s.definition().tapItems;
    return std::any_of(taps.begin(), taps.end(), [row](const level::TapItem& t) { return t.row == row; });
}

// What a touch-down at p would select, and whether it would tap anything,
// read from the level's order of tests and the nodes' present boxes.
struct DownResult {
    int selected = 0;
    bool tapsSomething = false;
    bool tapsRow = false;
};

DownResult simulateDown(const level::LevelScreen& s, eng::Vec2 p, int row) {
    DownResult r;
    for (const auto& step : s.definition().order.down) {
        if (!s.node(step.row)->boundingBox().contains(p)) continue;
        if (step.op == Op::Tap) {
            if (s.node(step.row)->opacity() > 1) r.tapsSomething = true;
            if (step.row == row) r.tapsRow = true;
            continue;
        }
        r.selected = step.row;
        if (step.op == Op::Chain) break;
    }
    return r;
}

}  // namespace

std::optional<eng::Vec2> grabPoint(const level::LevelScreen& screen, int row) {
    const eng::Rect box = screen.node(row)->boundingBox();
    const bool tapping = isTapItem(screen, row);
    constexpr int kGrid = 24;
    // Search from the centre outwards so that the point found is a natural one.
    std::vector<eng::Vec2> candidates;
    for (int i = 0; i <= kGrid; ++i) {
        for (int j = 0; j <= kGrid; ++j) {
            candidates.push_back({box.x + box.width * static_cast<float>(i) / kGrid,
                                  box.y + box.height * static_cast<float>(j) / kGrid});
        }
    }
    const eng::Vec2 c = box.centre();
    std::stable_sort(candidates.begin(), candidates.end(), [c](eng::Vec2 a, eng::Vec2 b) {
        return std::hypot(a.x - c.x, a.y - c.y) < std::hypot(b.x - c.x, b.y - c.y);
    });
    const eng::Size window = screen.windowSize();
    for (eng::Vec2 p : candidates) {
        if (p.x < 0 || p.y < 0 || p.x > window.width || p.y > window.height) continue;
        if (inAnyHudButton(screen, p)) continue;
        const DownResult r = simulateDown(screen, p, row);
        if (tapping ? r.tapsRow : (r.selected == row && !r.tapsSomething)) return p;
    }
    return std::nullopt;
}

eng::Vec2 rubPoint(const level::LevelScreen& screen, int patchRow) {
    const eng::Vec2 patch = screen.node(patchRow)->position();
    const float offset = screen.windowSize().height / 1024 * screen.definition().values.contactOffsetD;
    return {patch.x, patch.y - offset};
}
