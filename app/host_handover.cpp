// What a host hands over to the game, watches and asks, through the door:
// the engine's services are the game's, so no host reaches them itself.
#include "app/host_api.hpp"

#include <utility>

#include "engine/director.hpp"
#include "engine/log.hpp"

namespace app {

// Passes each call straight on to the engine's audio, host bridge, settings, log or director and
// keeps no state of its own; what a host hands over by value is moved along.
void useAudio(std::unique_ptr<eng::AudioBackend> audio) { eng::audio().setBackend(std::move(audio)); }

void useHostCommands(std::unique_ptr<eng::HostBridge> commands) { eng::setHostBridge(std::move(commands)); }

void useSettings(eng::Settings settings) { eng::setSettings(std::move(settings)); }

// A string_view does not own its text, so a sink that keeps a line for later must copy it.
void useLog(std::function<void(std::string_view line)> sink) { eng::setLogSink(std::move(sink)); }

void watchAudio(std::function<void(const eng::AudioCall& call)> watcher) { eng::audio().setListener(std::move(watcher)); }

void watchSettings(std::function<void(const std::string& key, int value)> watcher) {
    eng::settings().setFlushListener(std::move(watcher));
}

void watchScenes(std::function<void(const std::string& name)> watcher) {
    eng::director().setSceneListener(std::move(watcher));
}

void watchTheEnd(std::function<void()> watcher) { eng::director().setEndListener(std::move(watcher)); }

eng::Size gameWindow() { return eng::director().windowSize(); }

bool gameEnded() { return eng::director().hasEnded(); }

bool gameAnimating() { return eng::director().isAnimating(); }

bool gamePaused() { return eng::director().isPaused(); }

bool inTransition() { return eng::director().inTransition(); }

const eng::Scene* runningScene() { return eng::director().runningScene(); }

// The optional tells "no value" apart from a stored 0, so callers must test it before reading the
// number.
std::optional<int> storedSetting(const std::string& key) { return eng::settings().integer(key); }

void buildFrame(eng::Frame& frame) { eng::director().buildFrame(frame); }

// Unlike the unique_ptr in useAudio, this raw pointer passes no ownership: whoever made the
// renderer must keep it alive while the director may draw with it.
void drawWith(eng::Renderer* renderer) { eng::director().setRenderer(renderer); }

}  // namespace app
