#include "app/host_api.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

#include "app/AppDelegate.hpp"
#include "app/game_state.hpp"
#include "engine/application.hpp"
#include "engine/assets.hpp"
#include "engine/director.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"

namespace app {
namespace {

// What the door knows of the one game a process runs; it lives as long as
// the process, and resetProcess puts it back as it was at the start.
struct HostSession {
    std::unique_ptr<app::AppDelegate> delegate;
    bool started = false;
    bool toldNotStarted = false;  // the one log line for frames before the start
    SurfaceFit fit;
};

HostSession& session() {
    static HostSession theSession;
    return theSession;
}

eng::Size sizeOf(int width, int height) { return {static_cast<float>(width), static_cast<float>(height)}; }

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
    if (window.width <= 0 || window.height <= 0 || surface.width <= 0 || surface.height <= 0) return fit;
    const double scale = std::min(static_cast<double>(surface.width) / window.width,
                                  static_cast<double>(surface.height) / window.height);
    const auto side = [](double length, float limit) {
        return static_cast<int>(std::clamp(std::lround(length), 1L, static_cast<long>(limit)));
    };
    fit.width = side(window.width * scale, surface.width);
    fit.height = side(window.height * scale, surface.height);
    fit.left = (static_cast<int>(surface.width) - fit.width) / 2;
    fit.top = (static_cast<int>(surface.height) - fit.height) / 2;
    return fit;
}

std::string assetFolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return {};
    return "\"" + folder.string() + "\" is not a folder";
}

void useAssetFolder(const std::filesystem::path& folder) { eng::assets().setRoot(folder); }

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
    s.delegate = std::make_unique<app::AppDelegate>();
    s.started = true;
    s.delegate->run();
    return true;
}

std::string surfaceProblem(int width, int height) {
    if (!gameStarted()) {
        const std::string problem = windowSizeProblem(width, height);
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
    if (!s.started) return startGame(width, height);
    s.fit = fitWindow(s.fit.window, sizeOf(width, height));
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
    eng::director().runFrame(std::min(seconds, kLongestFrameStep));
    return true;
}

bool hostTouches(eng::TouchPhase phase, std::span<const HostTouch> touches, const char* entry) {
    std::vector<eng::Touch> views;
    views.reserve(touches.size());
    const SurfaceFit& fit = surfaceFit();
    for (const HostTouch& t : touches) {
        if (!std::isfinite(t.x) || !std::isfinite(t.y) || !withinFloats(fit, t.x, t.y)) {
            eng::log("%s: touch %d is not at a finite point of the game's view; ignored", entry, t.id);
            return false;
        }
        views.push_back({t.id, fit.surfaceToView(t.x, t.y)});
    }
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
    eng::director().reset();
    HostSession& s = session();
    s.delegate.reset();
    s = HostSession{};
    app::resetGameState();
}

}  // namespace app
