// The web host: the game in a page, driven through the same host API as the
// phone and the desktop, drawn by the engine's GL ES renderer on a WebGL 1
// context of the page's canvas.
//
// The game starts once the viewport is landscape and of a playable size (a
// page opened upright, or in a hidden frame of 0 x 0, waits, showing the
// turn-the-device picture while upright). Its window is the viewport in CSS
// pixels then (within the game's bound), and the canvas's drawing buffer that
// times the device's pixel ratio; a later resize keeps the window and shows
// it fitted, as a phone's new surface does, with touches mapped the same way
// from the canvas's real CSS size, each axis on its own. A page has nothing
// to end to: when the game ends (the main menu's back key) the page opens
// the main menu again and goes on. Touches keep their
// identifiers, the mouse is one finger, Escape and Backspace are the back
// key, and a hidden page is the application in the background. Frames come
// from the browser's animation frames with their real elapsed time; the host
// API bounds a long one. A page opened with "?manual" runs no frames by
// itself: a test drives it through tidy_run_frames, step by step.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/host_api.hpp"
#include "engine/application.hpp"
#include "shell/game_state.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "hosts/web/web_audio.hpp"
#include "hosts/web/web_host.hpp"

namespace {

constexpr const char* kCanvas = "#canvas";

// The smallest viewport, in CSS pixels, the game starts in: smaller, its
// buttons would be too small to hit, and a window kept for good from a
// hidden frame's 0 x 0 would show a few huge ones once the frame grows.
constexpr int kSmallestStartWidth = 320;
constexpr int kSmallestStartHeight = 200;

// The game keeps its 4:3 shape on a page of another shape, the running
// screen's background dimmed around it; WindowShape::Fill stretches it to
// the page's shape instead.
constexpr app::WindowShape kWindowShape = app::WindowShape::Keep;

// The page's state: its GL context, whether the mouse's finger is down, the
// time of the last animation frame, the surface's pixels per CSS pixel of the
// canvas on each axis, and whether the wait for a viewport to start in was
// told in the log.
struct Page {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    bool mouseDown = false;
    double lastFrameMs = -1;
    double pixelsPerCssX = 1;
    double pixelsPerCssY = 1;
    bool toldWaiting = false;
    // Why the game is away from the player: the page is hidden, or the
    // grown-up gate covers it. It goes to the background when the first
    // reason comes and back when the last one goes.
    bool hidden = false;
    bool gateShown = false;
};

Page& page() {
    static Page state;
    return state;
}

struct CanvasSize {
    double viewportWidth = 0;  // the canvas's real CSS size
    double viewportHeight = 0;
    int cssWidth = 0;  // that size within the game's bound
    int cssHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// The viewport's size in CSS pixels, shrunk to the game's bound with its shape
// kept, and the drawing buffer that times the device's pixel ratio, held to
// the same bound.
CanvasSize measureCanvas() {
    double width = 0;
    double height = 0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    const double largest = app::kLargestWindowSide;
    const double shrink = std::min({1.0, largest / std::max(width, 1.0), largest / std::max(height, 1.0)});
    CanvasSize size;
    size.viewportWidth = width;
    size.viewportHeight = height;
    size.cssWidth = std::max(1, static_cast<int>(std::lround(width * shrink)));
    size.cssHeight = std::max(1, static_cast<int>(std::lround(height * shrink)));
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    const double pixels = std::min({ratio, largest / size.cssWidth, largest / size.cssHeight});
    size.pixelWidth = std::max(1, static_cast<int>(std::lround(size.cssWidth * pixels)));
    size.pixelHeight = std::max(1, static_cast<int>(std::lround(size.cssHeight * pixels)));
    return size;
}

// Gives the canvas its drawing buffer and the game its surface. A touch's
// CSS point is mapped by the canvas's real CSS size: held to the game's
// bound, the buffer has fewer pixels than the canvas has CSS pixels times
// the ratio.
void resizeSurface() {
    const CanvasSize size = measureCanvas();
    emscripten_set_canvas_element_size(kCanvas, size.pixelWidth, size.pixelHeight);
    page().pixelsPerCssX = size.viewportWidth >= 1 ? size.pixelWidth / size.viewportWidth : 1;
    page().pixelsPerCssY = size.viewportHeight >= 1 ? size.pixelHeight / size.viewportHeight : 1;
    app::surfaceSized(size.pixelWidth, size.pixelHeight, "resize");
    emscripten_webgl_make_context_current(page().context);
    app::adoptCurrentContext();
}

// clang-format off
// Shows the turn-the-device picture while the page waits upright.
EM_JS(void, showWaitingUpright, (int upright), {
    document.body.classList.toggle("tidy-upright", upright !== 0);
});
// clang-format on

// Whether a viewport of this CSS size is one the game starts in: landscape,
// as the phone's host starts only on a landscape surface, and not so small
// that its first window, kept for good, would be unplayable.
bool startsTheGame(double width, double height) {
    return width >= height && width >= kSmallestStartWidth && height >= kSmallestStartHeight;
}

// Starts the game once the viewport is one it starts in; until then the page
// waits (and says why, once), showing the turn-the-device picture while upright.
void startWhenTheViewportFits() {
    if (app::gameStarted()) return;
    const CanvasSize size = measureCanvas();
    const bool fits = startsTheGame(size.viewportWidth, size.viewportHeight);
    showWaitingUpright(!fits && size.viewportWidth < size.viewportHeight);
    if (!fits) {
        if (!page().toldWaiting) {
            eng::log("web: the viewport is %gx%g CSS pixels; the game starts in a landscape one of at least %dx%d",
                     size.viewportWidth, size.viewportHeight, kSmallestStartWidth, kSmallestStartHeight);
            page().toldWaiting = true;
        }
        return;
    }
    const app::SurfaceRect window = app::windowPlace(
        {static_cast<float>(size.cssWidth), static_cast<float>(size.cssHeight)}, {}, kWindowShape);
    if (app::startGame(window.width, window.height)) resizeSurface();
}

// A page has nothing to end to: once the game has ended (its scenes are
// gone after the frame that follows the end), the page opens the main menu
// again, keeping the sound switch and the hints of this visit.
void openTheMainMenuAgainIfEnded() {
    if (!app::gameStarted() || app::runningSceneName()) return;
    eng::log("web: the game ended; a page has nothing to end to, so the main menu opens again");
    const std::int32_t music = MUSIC, hints = HINTS;
    app::resetProcess();
    MUSIC = music;
    HINTS = hints;
    startWhenTheViewportFits();
}

// One frame of the game, and the main menu again if it ended.
bool pageFrame(double seconds, const char* entry) {
    const bool ran = app::hostFrame(seconds, entry);
    if (ran) openTheMainMenuAgainIfEnded();
    return ran;
}

bool makeContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    page().context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (page().context <= 0) {
        eng::log("web: this browser gives the page no WebGL 1 context; nothing can be drawn");
        return false;
    }
    emscripten_webgl_make_context_current(page().context);
    return true;
}

// A point of the canvas in CSS pixels as a point of the surface in pixels.
app::HostTouch surfaceTouch(int id, double cssX, double cssY) {
    return {id, cssX * page().pixelsPerCssX, cssY * page().pixelsPerCssY};
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
    if (!app::gameStarted()) return EM_TRUE;
    eng::TouchPhase phase = eng::TouchPhase::Moved;
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: phase = eng::TouchPhase::Began; break;
        case EMSCRIPTEN_EVENT_TOUCHEND: phase = eng::TouchPhase::Ended; break;
        case EMSCRIPTEN_EVENT_TOUCHCANCEL: phase = eng::TouchPhase::Cancelled; break;
        default: break;
    }
    std::vector<app::HostTouch> touches;
    const int count = std::clamp(event->numTouches, 0, 32);
    for (int i = 0; i < count; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (point.isChanged) touches.push_back(surfaceTouch(point.identifier, point.targetX, point.targetY));
    }
    if (!touches.empty()) app::hostTouches(phase, touches, "touch");
    return EM_TRUE;  // no mouse events made up from the touches, no scrolling
}

// The mouse is one finger: it touches while its main button is held.
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void*) {
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (!app::gameStarted()) return EM_TRUE;
    const app::HostTouch touch = surfaceTouch(0, event->targetX, event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        page().mouseDown = true;
        app::hostTouches(eng::TouchPhase::Began, {&touch, 1}, "mouse");
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && page().mouseDown) {
        app::hostTouches(eng::TouchPhase::Moved, {&touch, 1}, "mouse");
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && page().mouseDown) {
        page().mouseDown = false;
        app::hostTouches(eng::TouchPhase::Ended, {&touch, 1}, "mouse");
    }
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void*) {
    const std::string key = event->key;
    if (key != "Escape" && key != "Backspace") return EM_FALSE;
    if (!event->repeat && app::gameStarted()) app::hostBackKey();
    return EM_TRUE;  // Backspace must not take the browser back a page
}

bool away(const Page& p) { return p.hidden || p.gateShown; }

// Sets one reason to be away, and tells the game when it goes away or comes back.
void setAway(bool Page::*reason, bool value) {
    Page& p = page();
    const bool wasAway = away(p);
    p.*reason = value;
    if (!wasAway && away(p)) {
        app::hostBackground();
    } else if (wasAway && !away(p)) {
        p.lastFrameMs = -1;  // the time away is not a frame
        app::hostForeground();
    }
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    setAway(&Page::hidden, event->hidden);
    return EM_FALSE;
}

// A browser may take the WebGL context away (a lost GPU, too many pages);
// the page says it wants it back, and on its return the renderer makes its
// textures and buffers again from the pixels it keeps.
EM_BOOL onContextLost(int, const void*, void*) {
    eng::log("web: the WebGL context was lost; drawing waits for it to come back");
    return EM_TRUE;  // prevents the default, so that the browser may restore it
}

EM_BOOL onContextRestored(int, const void*, void*) {
    emscripten_webgl_make_context_current(page().context);
    app::adoptCurrentContext();
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    if (app::gameStarted()) {
        resizeSurface();
    } else {
        startWhenTheViewportFits();
    }
    return EM_FALSE;
}

// clang-format off
// When the first frame was drawn, in milliseconds since the page began to load.
EM_JS(void, noteFirstFrame, (), {
    if (globalThis.tidyFirstFrameMs === undefined) globalThis.tidyFirstFrameMs = performance.now();
});
// clang-format on

EM_BOOL onAnimationFrame(double timeMs, void*) {
    const double last = page().lastFrameMs;
    page().lastFrameMs = timeMs;
    if (last >= 0 && pageFrame((timeMs - last) / 1000.0, "animation frame")) noteFirstFrame();
    return EM_TRUE;
}

void listen() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onResize);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_TRUE, onContextRestored);
}

// clang-format off
EM_JS(int, pageWantsManualFrames, (), {
    return new URLSearchParams(location.search).has("manual") ? 1 : 0;
});
// clang-format on

// The page's services under the engine's interfaces (its sound, its host
// commands, its stored settings, saved to IndexedDB after every save), and
// the folders the page preloads and keeps.
void prepareEngine() {
    app::useAssetFolder(web::kAssetFolder);
    eng::Settings settings(web::kDataFolder);
    settings.setFlushListener([](const std::string&, int) { web::saveDataFolder(); });
    app::useSettings(std::move(settings));
    app::useAudio(web::makeWebAudio());
    web::recordAudioCalls();
    app::useHostCommands(web::makePageHostBridge());
}

}  // namespace

// For the page tests: runs `count` frames of `seconds` each, as animation
// frames would, and returns how many ran.
extern "C" EMSCRIPTEN_KEEPALIVE int tidy_run_frames(int count, double seconds) {
    int ran = 0;
    for (int i = 0; i < std::clamp(count, 0, 100000); ++i) ran += pageFrame(seconds, "test frame") ? 1 : 0;
    return ran;
}

// The page's grown-up gate shows (1) or is gone (0): while it shows the game
// is in the background, as while the page is hidden.
extern "C" EMSCRIPTEN_KEEPALIVE void tidy_gate_shown(int shown) { setAway(&Page::gateShown, shown != 0); }

// For the page tests: the running scene's name, or "" before the start.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tidy_scene_name() {
    static std::string name;
    name = app::runningSceneName().value_or("");
    return name.c_str();
}

// For the page tests: the scene as JSON (see the runner's dump).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tidy_scene_dump() {
    static std::string dump;
    dump = app::sceneDump();
    return dump.c_str();
}

int main() {
    prepareEngine();
    if (!makeContext()) return 1;
    startWhenTheViewportFits();
    listen();
    if (!pageWantsManualFrames()) emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    return 0;
}
