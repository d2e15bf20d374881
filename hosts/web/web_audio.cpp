/*
 * Turns audio operations into messages for the page, each an operation name, a file path and a
 * loop flag, and keeps no sound state in C++. WebAudio carries the engine's own calls this way,
 * with an empty path where the operation names no file. recordAudioCalls opens a second route,
 * which passes what the app's audio watcher reports to the page's record instead of its player.
 */
#include "hosts/web/web_audio.hpp"

#include <emscripten.h>

#include <string>

#include "app/host_api.hpp"

// Each call goes to the page's audio object (window.tidyAudio, made by
// page/audio.js before the module starts), which keeps the WebAudio graph.
// clang-format off
EM_JS(void, tidyAudioCall, (const char* op, const char* file, int loop), {
    const audio = globalThis.tidyAudio;
    if (!audio) return;
    audio.call(UTF8ToString(op), UTF8ToString(file), loop !== 0);
});
// UTF8ToString copies the characters into JavaScript strings during the call, so the pointers need
// to stay valid only until it returns.
EM_JS(void, tidyAudioRecord, (const char* op, const char* file, int loop), {
    const audio = globalThis.tidyAudio;
    if (audio) audio.recordCall(UTF8ToString(op), UTF8ToString(file), loop !== 0);
});
// clang-format on

namespace web {
namespace {

class WebAudio final : public eng::AudioBackend {
public:
    void startMusic(const std::filesystem::path& file, bool loop) override {
        tidyAudioCall("music-play", file.c_str(), loop ? 1 : 0);
    }
    void stopMusic() override { tidyAudioCall("music-stop", "", 0); }
    void pauseMusic() override { tidyAudioCall("music-pause", "", 0); }
    void resumeMusic() override { tidyAudioCall("music-resume", "", 0); }
    void playEffect(const std::filesystem::path& file) override { tidyAudioCall("effect-play", file.c_str(), 0); }
    void stopEffects() override { tidyAudioCall("effects-stop", "", 0); }
    void pauseEffects() override { tidyAudioCall("effects-pause", "", 0); }
    void resumeEffects() override { tidyAudioCall("effects-resume", "", 0); }
};

}  // namespace

std::unique_ptr<eng::AudioBackend> makeWebAudio() { return std::make_unique<WebAudio>(); }

void recordAudioCalls() {
    app::watchAudio([](const eng::AudioCall& call) {
        tidyAudioRecord(eng::audioOpName(call.op), call.file.c_str(), call.loop ? 1 : 0);
    });
}

}  // namespace web
