/*
 * Puts the engine's process-wide state into a known condition, then drives it with input one frame
 * at a time. GameSession itself keeps only the window size; scenes, audio, settings and assets are
 * reached through globals, so two sessions alive at once would reset each other's state. Hand
 * holds no session either: it acts on whatever the director is running, so a session has to be
 * started first.
 */
#include "game_session.hpp"

#include <cmath>
#include <cstdio>
#include <span>
#include <stdexcept>

#include "app/host_api.hpp"
#include "engine/application.hpp"
#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "navigation/navigation.hpp"

namespace bench {

GameSession::GameSession(const std::filesystem::path& assets, eng::Size window) : window_(window) {
    app::resetProcess();
    eng::setLogSink([](std::string_view) {});
    eng::audio().reset();
    eng::setHostBridge(std::make_unique<eng::LogHostBridge>());
    eng::setSettings(eng::Settings());
    eng::assets().setRoot(assets);
}

// The log sink goes last, so whatever the earlier steps log still lands in the empty one.
GameSession::~GameSession() {
    app::resetProcess();
    eng::audio().reset();
    eng::setHostBridge(nullptr);
    eng::setLogSink(nullptr);
}

void GameSession::start() {
    app::startGame(static_cast<int>(window_.width), static_cast<int>(window_.height));
}

level::LevelScreen& GameSession::openLevel(int number) {
    start();
    eng::director().runWithScene(navigation::levelScene(number));
    level::LevelScreen* screen = level();
    if (!screen) throw std::runtime_error("level " + std::to_string(number) + " did not come up");
    return *screen;
}

// Looks at the running scene's first child alone; the cast gives null when that child is some
// other kind of node.
level::LevelScreen* GameSession::level() const {
    eng::Scene* scene = eng::director().runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<level::LevelScreen*>(scene->children().front().get());
}

void GameSession::frames(int n) const {
    for (int i = 0; i < n; ++i) eng::director().runFrame(kFrameSeconds);
}

// --- the hand ---------------------------------------------------------------

eng::Vec2 scriptPoint(eng::Vec2 p) {
    // Halves go away from zero. 12.346 becomes 1234.6, then 1235, then 12.35.
    auto round = [](float v) { return static_cast<float>(std::round(static_cast<double>(v) * 100) / 100); };
    return {round(p.x), round(p.y)};
}

namespace {

// The runner's script has no cancelled touch, and a hand never cancels one.
const char* scriptWord(eng::TouchPhase phase) {
    switch (phase) {
        case eng::TouchPhase::Began: return "down";
        case eng::TouchPhase::Moved: return "move";
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Cancelled: break;
    }
    return "up";
}

}  // namespace

void Hand::touch(eng::TouchPhase phase, eng::Vec2 p) {
    p = scriptPoint(p);
    if (script_) {
        char line[96];
        std::snprintf(line, sizeof line, "%s %.2f %.2f\n", scriptWord(phase), static_cast<double>(p.x),
                      static_cast<double>(p.y));
        *script_ << line;
    }
    // The runner turns window points into view points (origin at the top left).
    const eng::Touch t{0, {p.x, eng::director().windowSize().height - p.y}};
    // On a window 768 points high, a p.y of 100 has become 668 here. The touch goes out before the
    // frame, so that frame already runs with it delivered.
    eng::director().touches(phase, std::span<const eng::Touch>(&t, 1));
    eng::director().runFrame(kFrameSeconds);
}

void Hand::down(eng::Vec2 p) { touch(eng::TouchPhase::Began, p); }
void Hand::move(eng::Vec2 p) { touch(eng::TouchPhase::Moved, p); }
void Hand::up(eng::Vec2 p) { touch(eng::TouchPhase::Ended, p); }

void Hand::tap(eng::Vec2 p) {
    down(p);
    up(p);
}

void Hand::back() {
    if (script_) *script_ << "back\n";
    eng::director().backKey();
    eng::director().runFrame(kFrameSeconds);
}

void Hand::wait(double seconds) {
    if (script_) *script_ << "wait " << seconds << "\n";
    // Rounded to whole frames: 0.5 s gives 30, while 0.005 s gives 0.3 and so none.
    const long frames = std::lround(seconds * 60);
    for (long i = 0; i < frames; ++i) eng::director().runFrame(kFrameSeconds);
}

// The text must stay on one line, as only its start gets the # mark.
void Hand::note(const std::string& comment) {
    if (script_) *script_ << "# " << comment << "\n";
}

void Hand::runnerOnly(const std::string& command) {
    if (script_) *script_ << command << "\n";
}

}  // namespace bench
