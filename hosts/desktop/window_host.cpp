#include "window_host.hpp"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <ostream>
#include <string_view>

#include "app/host_api.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "mixer_audio.hpp"
#include "script_run.hpp"
#include "sdl_handles.hpp"
#include "sdl_renderer.hpp"
#include "trace.hpp"
#include "window_session.hpp"

namespace host {
namespace {

constexpr double kMaxFrameSeconds = 0.1;
constexpr Uint32 kFrameMilliseconds = 16;  // pacing when the display does not wait for vsync
constexpr Uint32 kBackgroundPollMilliseconds = 100;

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

bool isHeadlessDriver(std::string_view driver) { return driver == "dummy" || driver == "offscreen"; }

void play(SDL_Window* window, WindowDrawing& drawing) {
    WindowSession session(window, drawing);
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!session.quitAsked() && !app::gameEnded()) {
        SDL_Event event;
        if (session.inBackground() && SDL_WaitEventTimeout(&event, kBackgroundPollMilliseconds)) session.handle(event);
        while (SDL_PollEvent(&event)) session.handle(event);
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::min(static_cast<double>(now - last) / ticksPerSecond, kMaxFrameSeconds);
        last = now;
        Uint32 started = SDL_GetTicks();
        session.frame(dt);
        Uint32 spent = SDL_GetTicks() - started;
        if (spent < kFrameMilliseconds) SDL_Delay(kFrameMilliseconds - spent);
    }
}

// Shows each frame a script plays in the window, and keeps the window alive.
class WindowShow final : public eng::Renderer {
public:
    explicit WindowShow(WindowDrawing& drawing) : drawing_(drawing) {}
    eng::Vec2 pixelsPerPoint(eng::Size window) const override { return drawing_.pixelsPerPoint(window); }
    void draw(const eng::Frame& frame) override {
        SDL_PumpEvents();
        drawing_.show(frame);
    }

private:
    WindowDrawing& drawing_;
};

// The game's size for the window as it opened.
std::pair<int, int> gameSizeOf(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return gameSizeInWindow(w, h);
}

// Whether the game started (it says why not in the log).
bool startGame(const Options& o, SDL_Window* window, std::ostream& out) {
    app::useLog([&out](std::string_view line) {
        out << withoutLineEnd(line) << std::endl;
    });
    app::useHostCommands(std::make_unique<eng::LogHostBridge>());
    app::useAssetFolder(assetFolder(o));
    app::useDataFolder(eng::Settings::defaultFolder(app::kAppName));
    app::useAudio(MixerAudio::open());
    // The game's window: its size within the bound, in the shape asked for.
    const auto [w, h] = gameSizeOf(window);
    const app::SurfaceRect place =
        app::windowPlace({static_cast<float>(w), static_cast<float>(h)}, {}, o.shape);
    if (!app::startGame(place.width, place.height)) return false;
    // The window is the surface; on a screen larger than the game's bound
    // the game's window is shown scaled up to it, and touches follow.
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window, &windowW, &windowH);
    return app::surfaceSized(windowW, windowH, "window");
}

void stopGame() {
    app::resetProcess();
    app::useAudio(nullptr);
    app::useLog({});
}

// SDL from its start to its end, however the window fares.
struct SdlVideo {
    SdlVideo() : started(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
    ~SdlVideo() { SDL_Quit(); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool started;
};

// Plays the game, or the options' script, in a window; `status` is the
// program's exit status then. Returns why no window could be had, or "".
std::string playInWindow(const Options& options, std::ostream& out, std::ostream& err, int& status) {
    if (std::string reason = missingDisplayReason(); !reason.empty()) return reason;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SdlVideo video;
    if (!video.started) return std::string("SDL cannot start its video: ") + SDL_GetError();
    if (isHeadlessDriver(SDL_GetCurrentVideoDriver()))
        return std::string("SDL's video driver is ") + SDL_GetCurrentVideoDriver();
    OpenWindow w = openWindow(options, out);
    if (!w.error.empty()) return w.error;
    if (!options.script.empty()) {
        // A script plays in the window at its own pace, frame by simulated
        // frame, with the game at the window's size (a full screen's, say).
        WindowShow show(*w.drawing);
        Options sized = options;
        std::tie(sized.width, sized.height) = gameSizeOf(w.window.get());
        status = runScript(sized, out, err, {{}, &show});
        return {};
    }
    if (startGame(options, w.window.get(), out)) {
        play(w.window.get(), *w.drawing);
    } else {
        err << "tidyrooms: the game cannot start in this window\n";
        status = 1;
    }
    stopGame();
    return {};
}

// The script the user gave, played headless as --headless would play it: its
// trace, and its files where it names them. The notice goes to the error
// stream so that what the run prints (a trace, say) keeps its shape.
int playScriptHeadless(const Options& options, std::ostream& out, std::ostream& err, const std::string& reason) {
    err << "tidyrooms: no display (" << reason << "): playing " << options.script.string() << " headless"
        << std::endl;
    Options headless = options;
    headless.headless = true;
    headless.fullscreen = false;
    return runScript(headless, out, err);
}

}  // namespace

std::string missingDisplayReason() {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && isHeadlessDriver(driver))
        return std::string("SDL_VIDEODRIVER is ") + driver;
    if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return {};
}

std::pair<int, int> gameSizeInWindow(int width, int height) {
    const int largest = app::kLargestWindowSide;
    const int side = std::max(width, height);
    if (side <= largest) return {width, height};
    const auto fitted = [&](int length) {
        const long long scaled = (static_cast<long long>(length) * largest + side / 2) / side;
        return static_cast<int>(std::clamp<long long>(scaled, 1, largest));
    };
    return {fitted(width), fitted(height)};
}

std::filesystem::path tourScript() { return TOUR_SCRIPT; }
std::filesystem::path tourFolder() { return TOUR_OUTPUT_DIR; }

int playTour(const Options& options, std::ostream& out, std::ostream& err, const std::filesystem::path& folder) {
    Options tour = options;
    tour.headless = true;
    tour.fullscreen = false;
    tour.trace = false;
    tour.script = tourScript();
    // The game's log would bury the one line that matters here.
    std::ostream quiet(nullptr);
    int status = runScript(tour, quiet, err, {folder});
    if (status == 0) out << "tidyrooms: the tour's screenshots are in " << folder.string() << std::endl;
    return status;
}

int runWindow(const Options& options, std::ostream& out, std::ostream& err) {
    int status = 0;
    std::string reason = playInWindow(options, out, err, status);
    if (reason.empty()) return status;
    if (!options.script.empty()) return playScriptHeadless(options, out, err, reason);
    out << "tidyrooms: no display (" << reason << "): playing the tour headless instead" << std::endl;
    return playTour(options, out, err, tourFolder());
}

}  // namespace host
