#include "app/host_api.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include "app/AppDelegate.hpp"
#include "shell/game_state.hpp"
#include "engine/application.hpp"
#include "engine/assets.hpp"
#include "engine/director.hpp"
#include "engine/log.hpp"
#include "engine/services.hpp"
#include "engine/settings.hpp"

namespace app {
namespace {

// What the door knows of the one game a process runs: a part of the engine's
// services (engine/services.hpp), made anew with them by resetProcess.
struct HostSession {
    std::unique_ptr<app::AppDelegate> delegate;
    bool started = false;
    bool toldNotStarted = false;  // the one log line for frames before the start
    SurfaceFit fit;
    WindowShape shape = WindowShape::Fill;
    // The safe area a host gave; empty means the whole surface. Before the
    // first surface it waits to be checked against that surface.
    SurfaceRect safe;
    bool hasSurface = false;
    // Touches that began outside the window's box: the rest of each goes nowhere either.
    std::set<int> outsideTouches;
};

HostSession& session() { return eng::services().part<HostSession>(); }

eng::Size sizeOf(int width, int height) { return {static_cast<float>(width), static_cast<float>(height)}; }

// The 4:3 shape of the design space the game's layout is written for.
constexpr int kKeptShapeWidth = 4;
constexpr int kKeptShapeHeight = 3;

bool emptyRect(const SurfaceRect& r) { return r.width <= 0 || r.height <= 0; }

bool insideSurface(const SurfaceRect& r, eng::Size surface) {
    // In long long so that no left + width can overflow.
    return r.left >= 0 && r.top >= 0 && !emptyRect(r) &&
           static_cast<long long>(r.left) + r.width <= static_cast<long long>(surface.width) &&
           static_cast<long long>(r.top) + r.height <= static_cast<long long>(surface.height);
}

SurfaceRect wholeSurface(eng::Size surface) {
    return {0, 0, static_cast<int>(surface.width), static_cast<int>(surface.height)};
}

std::string rectText(const SurfaceRect& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " at (" + std::to_string(r.left) + ", " +
           std::to_string(r.top) + ")";
}

// The safe area in force on `surface`: the one given while it lies inside, else the whole surface.
SurfaceRect safeOn(const HostSession& s, eng::Size surface) {
    return insideSurface(s.safe, surface) ? s.safe : wholeSurface(surface);
}

void refit(HostSession& s, eng::Size surface) { s.fit = fitWindowIn(s.fit.window, surface, safeOn(s, surface)); }

// A surface point as a view point, in double: the fit's one mapping.
struct ViewPoint {
    double x, y;
};
ViewPoint viewPointOf(const SurfaceFit& fit, double x, double y) {
    if (fit.width <= 0 || fit.height <= 0) return {x, y};
    return {(x - fit.left) * fit.window.width / fit.width, (y - fit.top) * fit.window.height / fit.height};
}

// Whether a finite surface point lands, through the fit, on a view point a
// float holds (a double beyond that range has no float to become).
bool withinFloats(const SurfaceFit& fit, double x, double y) {
    const ViewPoint view = viewPointOf(fit, x, y);
    const double most = std::numeric_limits<float>::max();
    return std::abs(view.x) <= most && std::abs(view.y) <= most;
}

}  // namespace

bool SurfaceFit::identity() const {
    return surface == window && left == 0 && top == 0 && static_cast<float>(width) == window.width &&
           static_cast<float>(height) == window.height;
}

eng::Vec2 SurfaceFit::surfaceToView(double x, double y) const {
    // In double, so that a point viewToSurface made comes back to the very float it came from.
    const ViewPoint view = viewPointOf(*this, x, y);
    return {static_cast<float>(view.x), static_cast<float>(view.y)};
}

void SurfaceFit::viewToSurface(eng::Vec2 view, double& x, double& y) const {
    // This direction divides by the window's sides, so the guard tests those instead of the box.
    if (window.width <= 0 || window.height <= 0) {
        x = view.x;
        y = view.y;
        return;
    }
    x = left + static_cast<double>(view.x) * width / window.width;
    y = top + static_cast<double>(view.y) * height / window.height;
}

SurfaceFit fitWindow(eng::Size window, eng::Size surface) {
    SurfaceFit fit{window, surface};
    // The box stays 0 x 0 here, which surfaceToView takes as no mapping.
    if (window.width <= 0 || window.height <= 0 || surface.width <= 0 || surface.height <= 0) return fit;
    // The smaller ratio keeps both sides inside: 800 x 600 on 1920 x 1080 gives min(2.4, 1.8) =
    // 1.8, a box of 1440 x 1080.
    const double scale = std::min(static_cast<double>(surface.width) / window.width,
                                  static_cast<double>(surface.height) / window.height);
    // A very flat window could round to zero pixels, and rounding up could pass the surface's
    // edge; the clamp keeps each side from 1 to the limit.
    const auto side = [](double length, float limit) {
        return static_cast<int>(std::clamp(std::lround(length), 1L, static_cast<long>(limit)));
    };
    fit.width = side(window.width * scale, surface.width);
    fit.height = side(window.height * scale, surface.height);
    // Integer division puts an odd spare pixel on the right or bottom: 5 spare columns leave 2 on
    // the left and 3 on the right.
    fit.left = (static_cast<int>(surface.width) - fit.width) / 2;
    fit.top = (static_cast<int>(surface.height) - fit.height) / 2;
    return fit;
}

SurfaceFit fitWindowIn(eng::Size window, eng::Size surface, SurfaceRect area) {
    if (emptyRect(area)) return fitWindow(window, surface);
    SurfaceFit fit = fitWindow(window, sizeOf(area.width, area.height));
    fit.surface = surface;
    fit.left += area.left;
    fit.top += area.top;
    return fit;
}

SurfaceRect windowPlace(eng::Size surface, SurfaceRect safe, WindowShape shape) {
    const SurfaceRect area = emptyRect(safe) ? wholeSurface(surface) : safe;
    if (shape == WindowShape::Fill || emptyRect(area)) return area;
    // Whole pixels of the largest 4:3 box: the side that binds is taken whole,
    // the other rounded to the nearest pixel and kept within the area.
    const long long byWidth = static_cast<long long>(area.width) * kKeptShapeHeight;
    const long long byHeight = static_cast<long long>(area.height) * kKeptShapeWidth;
    int width = area.width, height = area.height;
    if (byWidth > byHeight) {
        width = std::clamp(static_cast<int>(std::lround(area.height * double{kKeptShapeWidth} / kKeptShapeHeight)), 1,
                           area.width);
    } else if (byWidth < byHeight) {
        height = std::clamp(static_cast<int>(std::lround(area.width * double{kKeptShapeHeight} / kKeptShapeWidth)), 1,
                            area.height);
    }
    return {area.left + (area.width - width) / 2, area.top + (area.height - height) / 2, width, height};
}

void useWindowShape(WindowShape shape) {
    HostSession& s = session();
    if (s.started && shape != s.shape) {
        eng::log("window shape: the game runs in its window already; the shape is chosen before the start; ignored");
        return;
    }
    s.shape = shape;
}

WindowShape windowShape() { return session().shape; }

bool surfaceSafeArea(SurfaceRect safe, const char* entry) {
    HostSession& s = session();
    if (emptyRect(safe) || safe.left < 0 || safe.top < 0) {
        eng::log("%s: a safe area of %s; ignored", entry, rectText(safe).c_str());
        return false;
    }
    if (s.hasSurface && !insideSurface(safe, s.fit.surface)) {
        eng::log("%s: a safe area of %s reaches outside the %gx%g surface; ignored", entry, rectText(safe).c_str(),
                 static_cast<double>(s.fit.surface.width), static_cast<double>(s.fit.surface.height));
        return false;
    }
    s.safe = safe;
    if (s.started) refit(s, s.fit.surface);
    return true;
}

SurfaceRect safeArea() {
    const HostSession& s = session();
    if (!s.hasSurface) return s.safe;
    return safeOn(s, s.fit.surface);
}

std::string assetFolderProblem(const std::filesystem::path& folder) {
    // With the error code a failed lookup does not throw; it counts as not a folder.
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return {};
    return "\"" + folder.string() + "\" is not a folder";
}

void useAssetFolder(const std::filesystem::path& folder) { eng::assets().setRoot(folder); }

void useAssetFiles(const std::filesystem::path& folder, std::shared_ptr<const eng::FileSource> files) {
    eng::assets().setRoot(folder, std::move(files));
}

void useDataFolder(const std::filesystem::path& folder) {
    eng::setSettings(folder.empty() ? eng::Settings() : eng::Settings(folder));
}

const SurfaceFit& surfaceFit() { return session().fit; }

bool gameStarted() { return session().started; }

bool startGame(int width, int height) {
    HostSession& s = session();
    if (s.started) return true;
    if (const std::string problem = windowSizeProblem(width, height); !problem.empty()) {
        eng::log("%s; not started", problem.c_str());
        return false;
    }
    eng::View::shared().setFrameSize(sizeOf(width, height));
    s.fit = fitWindow(sizeOf(width, height), sizeOf(width, height));
    s.hasSurface = true;
    s.delegate = std::make_unique<app::AppDelegate>();
    s.started = true;
    s.delegate->run();
    return true;
}

// The window a game started on a width x height surface gets now.
SurfaceRect firstWindow(const HostSession& s, int width, int height) {
    const eng::Size surface = sizeOf(width, height);
    return windowPlace(surface, safeOn(s, surface), s.shape);
}

std::string surfaceProblem(int width, int height) {
    if (!gameStarted()) {
        const SurfaceRect window =
            width > 0 && height > 0 ? firstWindow(session(), width, height) : SurfaceRect{0, 0, width, height};
        const std::string problem = windowSizeProblem(window.width, window.height);
        if (problem.empty()) return {};
        return problem + "; the game does not start (a surface of up to " + std::to_string(kLargestWindowSide) + "x" +
               std::to_string(kLargestWindowSide) + " points starts it)";
    }
    const std::string surface = "a surface of " + std::to_string(width) + "x" + std::to_string(height);
    if (width <= 0 || height <= 0) return surface + "; ignored";
    if (width > kLargestSurfaceSide || height > kLargestSurfaceSide)
        return surface + " is larger than " + std::to_string(kLargestSurfaceSide) + " pixels a side; ignored";
    return {};
}

bool surfaceSized(int width, int height, const char* entry) {
    if (const std::string problem = surfaceProblem(width, height); !problem.empty()) {
        eng::log("%s: %s", entry, problem.c_str());
        return gameStarted();
    }
    HostSession& s = session();
    const eng::Size surface = sizeOf(width, height);
    if (!s.started) {
        if (!emptyRect(s.safe) && !insideSurface(s.safe, surface)) {
            eng::log("%s: the safe area %s lies outside the %dx%d surface; the whole surface is used", entry,
                     rectText(s.safe).c_str(), width, height);
            s.safe = {};
        }
        const SurfaceRect window = firstWindow(s, width, height);
        if (!startGame(window.width, window.height)) return false;
        s.fit = fitWindowIn(s.fit.window, surface, window);
        return true;
    }
    if (surface != s.fit.surface && !insideSurface(s.safe, surface)) s.safe = {};
    refit(s, surface);
    return true;
}

bool hostFrame(double seconds, const char* entry) {
    if (!std::isfinite(seconds) || seconds < 0) {
        eng::log("%s: a frame of %f s; ignored", entry, seconds);
        return false;
    }
    HostSession& s = session();
    if (!s.started) {
        if (!s.toldNotStarted) {
            eng::log("%s: the game has not started (no surface took); frames are ignored until it does", entry);
            s.toldNotStarted = true;
        }
        return false;
    }
    // The excess is dropped, not carried over: a 3 s stall advances the game by 0.25 s.
    eng::director().runFrame(std::min(seconds, kLongestFrameStep));
    return true;
}

namespace {

// Whether a touch at this surface point lies outside the window's box (never
// so while the window is the whole surface: every point then is the game's own).
bool outsideWindow(const SurfaceFit& fit, double x, double y) {
    if (fit.identity()) return false;
    return x < fit.left || y < fit.top || x >= fit.left + fit.width || y >= fit.top + fit.height;
}

// Whether the touch goes to the game: one that began on the surround is no
// finger on the game, from its start to its end.
bool reachesGame(HostSession& s, eng::TouchPhase phase, const HostTouch& t) {
    const bool ends = phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Cancelled;
    if (phase == eng::TouchPhase::Began) {
        const bool outside = outsideWindow(s.fit, t.x, t.y);
        if (outside) s.outsideTouches.insert(t.id);
        else s.outsideTouches.erase(t.id);
        return !outside;
    }
    if (!s.outsideTouches.count(t.id)) return true;
    if (ends) s.outsideTouches.erase(t.id);
    return false;
}

}  // namespace

bool hostTouches(eng::TouchPhase phase, std::span<const HostTouch> touches, const char* entry) {
    std::vector<eng::Touch> views;
    views.reserve(touches.size());
    HostSession& s = session();
    for (const HostTouch& t : touches) {
        if (!std::isfinite(t.x) || !std::isfinite(t.y) || !withinFloats(s.fit, t.x, t.y)) {
            eng::log("%s: touch %d is not at a finite point of the game's view; ignored", entry, t.id);
            return false;
        }
    }
    for (const HostTouch& t : touches) {
        if (reachesGame(s, phase, t)) views.push_back({t.id, s.fit.surfaceToView(t.x, t.y)});
    }
    if (views.empty() && !touches.empty()) return false;
    eng::director().touches(phase, views);
    return true;
}

void hostBackKey() { eng::director().backKey(); }

void hostBackground() { eng::enterBackground(); }

void hostForeground() { eng::enterForeground(); }

std::optional<std::string> runningSceneName() {
    if (const eng::Scene* scene = eng::director().runningScene()) return scene->name();
    return std::nullopt;
}

std::string sceneDump() { return eng::dumpSceneJson(eng::director()); }

void resetProcess() {
    // The delegate leaves before the services it registered with are remade.
    session().delegate.reset();
    eng::resetServices();
    shell::resetGameState();
}

}  // namespace app
