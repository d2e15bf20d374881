// The web host: the game in a page, driven through the same host API as the
// phone and the desktop, drawn by the engine's GL ES renderer on a WebGL 1
// context of the page's canvas.
//
// The game's window is the page's viewport in CSS pixels (within the game's
// bound), and the canvas's drawing buffer that times the device's pixel
// ratio; a later resize keeps the window and shows it fitted, as a phone's
// new surface does, with touches mapped the same way. Touches keep their
// identifiers, the mouse is one finger, Escape and Backspace are the back
// key, and a hidden page is the application in the background. Frames come
// from the browser's animation frames with their real elapsed time; the host
// API bounds a long one. A page opened with "?manual" runs no frames by
// itself: a test drives it through tidy_run_frames, step by step.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/host_api.hpp"
#include "engine/application.hpp"
#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "hosts/web/web_audio.hpp"
#include "hosts/web/web_host.hpp"

namespace {

constexpr const char* kCanvas = "#canvas";

// The page's state: its GL context, whether the mouse's finger is down, and
// the time of the last animation frame.
struct Page {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    bool mouseDown = false;
    double lastFrameMs = -1;
    double pixelsPerCss = 1;
};

Page& page() {
    static Page state;
    return state;
}

struct CanvasSize {
    int cssWidth = 0;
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
    size.cssWidth = std::max(1, static_cast<int>(std::lround(width * shrink)));
    size.cssHeight = std::max(1, static_cast<int>(std::lround(height * shrink)));
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    const double pixels = std::min({ratio, largest / size.cssWidth, largest / size.cssHeight});
    size.pixelWidth = std::max(1, static_cast<int>(std::lround(size.cssWidth * pixels)));
    size.pixelHeight = std::max(1, static_cast<int>(std::lround(size.cssHeight * pixels)));
    return size;
}

// Gives the canvas its drawing buffer and the game its surface.
void resizeSurface() {
    const CanvasSize size = measureCanvas();
    emscripten_set_canvas_element_size(kCanvas, size.pixelWidth, size.pixelHeight);
    page().pixelsPerCss = static_cast<double>(size.pixelWidth) / size.cssWidth;
    app::surfaceSized(size.pixelWidth, size.pixelHeight, "resize");
    emscripten_webgl_make_context_current(page().context);
    app::adoptCurrentContext();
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
    const double scale = page().pixelsPerCss;
    return {id, cssX * scale, cssY * scale};
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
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
    if (!event->repeat) app::hostBackKey();
    return EM_TRUE;  // Backspace must not take the browser back a page
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) {
        app::hostBackground();
    } else {
        page().lastFrameMs = -1;  // the time away is not a frame
        app::hostForeground();
    }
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
    resizeSurface();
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
    if (last >= 0 && app::hostFrame((timeMs - last) / 1000.0, "animation frame")) noteFirstFrame();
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
    eng::setSettings(std::move(settings));
    eng::audio().setBackend(web::makeWebAudio());
    web::recordAudioCalls();
    eng::setHostBridge(web::makePageHostBridge());
}

}  // namespace

// For the page tests: runs `count` frames of `seconds` each, as animation
// frames would, and returns how many ran.
extern "C" EMSCRIPTEN_KEEPALIVE int tidy_run_frames(int count, double seconds) {
    int ran = 0;
    for (int i = 0; i < std::clamp(count, 0, 100000); ++i) ran += app::hostFrame(seconds, "test frame") ? 1 : 0;
    return ran;
}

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
    const CanvasSize size = measureCanvas();
    if (!app::startGame(size.cssWidth, size.cssHeight)) return 1;
    resizeSurface();
    listen();
    if (!pageWantsManualFrames()) emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    return 0;
}
