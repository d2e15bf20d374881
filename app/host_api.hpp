#pragma once
// The game's one door for every host, in plain C++ (no JNI, no SDL, no web
// types): each function below is one thing a host can do, and the rules
// every host gets live behind them, so no host calls the director itself.
//
//   the asset and data folders   useAssetFolder (or useAssetFiles) / useDataFolder
//   start with a surface size    startGame / surfaceSized
//   a frame of N seconds         hostFrame
//   touches of a phase           hostTouches
//   the back key                 hostBackKey
//   background and foreground    hostBackground / hostForeground
//   a new or the same surface    surfaceSized, then adoptCurrentContext
//   the running scene            runningSceneName
//   the scene dump               sceneDump
//   the window's shape           useWindowShape (before the start)
//   the surface's safe area      surfaceSafeArea
//
// The rules: a frame is at most kLongestFrameStep long and is ignored before
// the start; the game starts only in a window windowSizeProblem accepts and
// keeps that first window's size for good (the first surface's safe area,
// or the largest 4:3 box of it when the host keeps the shape); a later
// surface of another size shows the window scaled to fit and centred in the
// safe area, the rest of the surface covered by the running screen's
// background, and touches on it are mapped through the same fit (a touch
// outside the window reaches nothing); an event of
// touches with a point that is not finite is refused whole. "Started" is a
// plain state of this door, set by the start and cleared by resetProcess.
//
// Every call runs on the thread that drives the game; the threading rule of
// a host that has several (the phone's rendering thread) is the host's own.
//
// A new host that draws through the engine's GL ES renderer links the
// native_drawing library and, with its own GL ES 2.0 (or WebGL 1) context
// current: the asset folder (useAssetFolder) first, then
// surfaceSized(w, h) and adoptCurrentContext() whenever its surface is made
// or changes size, hostFrame(seconds) once a frame (the frame is drawn into
// the context as it runs), and the input calls as they come. A host that
// draws by itself calls the same functions and builds frames from the
// director (eng::Director::buildFrame) into surfaceFit's box.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/application.hpp"
#include "engine/audio.hpp"
#include "engine/file_source.hpp"
#include "engine/renderer.hpp"
#include "engine/settings.hpp"
#include "engine/geometry.hpp"
#include "engine/input_router.hpp"

namespace app {

inline constexpr const char* kAppName = "tidyrooms";

// The largest window side the game accepts. Screens park what they hide at
// the raw window point (10000, 10000); the largest node parked there, a hint
// picture as large as the window, must stay out of sight and out of reach of
// a finger, which holds while 10000 - side / 2 > side, that is below 6,666
// points. 4096 covers every phone and tablet screen with room to spare.
inline constexpr int kLargestWindowSide = 4096;

// Why a window of width x height cannot hold the game, or "" when it can.
std::string windowSizeProblem(int width, int height);

// The longest step one host frame may take, in seconds. A host that stalls
// without pausing the game (a rendering thread blocked by a dialog or a
// debugger, a device that slept) would otherwise hand over the whole stall
// in one frame: the level clock would leap towards its limit and every
// pending delay would fire at once. A quarter of a second is the longest
// hitch after which the game still visibly goes on from where it was; the
// steps of any working host (1/60 s, 1/30 s) pass unchanged.
inline constexpr double kLongestFrameStep = 0.25;

// Why the stored settings cannot live in `folder`, or "" when they can: it
// must be an existing folder in which the process can create a file.
std::string dataFolderProblem(const std::filesystem::path& folder);

// ---- The folders --------------------------------------------------------

// Why `folder` cannot be the asset folder (it is no folder), or "".
std::string assetFolderProblem(const std::filesystem::path& folder);

// Pictures, sounds, particle definitions and the font are read from
// `folder` from now on (the caller checked it with assetFolderProblem).
void useAssetFolder(const std::filesystem::path& folder);

// The same, the folder read through `files`: a phone's packed files, named
// by their packed paths ("game"), which a host opens the sounds by too.
void useAssetFiles(const std::filesystem::path& folder, std::shared_ptr<const eng::FileSource> files);

// The stored settings live in `folder` (dataFolderProblem checked it), or,
// given an empty path, in memory only.
void useDataFolder(const std::filesystem::path& folder);

// ---- What the host hands over -----------------------------------------
// Each stays the host's for the process: resetProcess keeps it, so a reset
// game plays on the same sound, commands, settings and log.

// The host's sound: the game's music and effects play through it; none: silence.
void useAudio(std::unique_ptr<eng::AudioBackend> audio);
// Where the game's host commands go ("more", "share", the advertisement
// request); none: each is written to the log.
void useHostCommands(std::unique_ptr<eng::HostBridge> commands);
// Stored settings the host read by itself (a page's own store); a host with
// a folder names it with useDataFolder instead.
void useSettings(eng::Settings settings);
// Where the log's lines go; none: standard output (a phone's log there).
void useLog(std::function<void(std::string_view line)> sink);

// ---- What a host may watch -------------------------------------------------
// For traces and checks. Each replaces the one before; none stops watching.

// Every call the game makes to the audio, as it makes it.
void watchAudio(std::function<void(const eng::AudioCall& call)> watcher);
// Every value the stored settings write, key and value, as they are flushed.
void watchSettings(std::function<void(const std::string& key, int value)> watcher);
// The name of each scene as it goes on screen. A reset stops it.
void watchScenes(std::function<void(const std::string& name)> watcher);
// The game's end (the main menu's back key). A reset stops it.
void watchTheEnd(std::function<void()> watcher);

// ---- Starting and the surface ------------------------------------------

// Starts the game in a window of width x height points, which is also the
// surface's size until surfaceSized says otherwise: the view's frame size is
// set, the application delegate made and run, and the main menu built. A
// size windowSizeProblem refuses is logged and starts nothing; once the game
// runs a later call does nothing. Returns whether the game runs afterwards.
bool startGame(int width, int height);

// Whether a start took (and no resetProcess came since).
bool gameStarted();

// The largest surface side taken once the game runs, in pixels: eight times
// a 4K screen's width, more than any display, and small enough that the
// fit's sizes and offsets are exact in float and int.
inline constexpr int kLargestSurfaceSide = 32768;

// Why a surface of width x height pixels cannot be taken now, or "": before
// the start it must be a window the game takes; once the game runs any
// surface with both sides from 1 to kLargestSurfaceSide will do.
std::string surfaceProblem(int width, int height);

// The host's drawing surface is width x height pixels: a new surface, or the
// same one at a new size. Before the start it starts the game in a window of
// that size (startGame). Once the game runs its window keeps its first size,
// and this surface shows it fitted (surfaceFit). A surface surfaceProblem
// refuses is logged (naming `entry`, the host's name for the call) and
// changes nothing. Returns whether the game runs afterwards.
bool surfaceSized(int width, int height, const char* entry = "surface");

// Where the game's window lies on the host's surface: the largest box of
// the window's shape that fits, centred, in whole surface pixels. A host
// that draws through the engine gets it applied; one that draws by itself
// (the desktop's screenshots) draws into it.
struct SurfaceFit {
    eng::Size window;   // the game's window, in points
    eng::Size surface;  // the host's surface, in pixels
    int left = 0;       // the box's left edge, pixels from the surface's left
    int top = 0;        // the box's top edge, pixels from the surface's top
    int width = 0;      // the box's size in pixels
    int height = 0;

    // The box's lower edge, pixels from the surface's bottom (GL's viewport origin).
    int bottom() const { return static_cast<int>(surface.height) - top - height; }
    // Whether the box is the whole surface at one pixel a point.
    bool identity() const;
    // A surface point (pixels, origin at the top left) as a view point of
    // the game (points, origin at the top left), and back. The two are
    // exact inverses for every float view point: a host aiming at a point
    // of the game lands on it.
    eng::Vec2 surfaceToView(double x, double y) const;
    void viewToSurface(eng::Vec2 view, double& x, double& y) const;
};

// How a window of `window` points is shown on a surface of `surface` pixels.
SurfaceFit fitWindow(eng::Size window, eng::Size surface);

// A rectangle of the surface, in surface pixels with the origin at the top left.
struct SurfaceRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const SurfaceRect&) const = default;
};

// How a window of `window` points is shown within `area` of a surface of
// `surface` pixels: the largest box of the window's shape that fits, centred
// in the area (the whole surface when the area is empty).
SurfaceFit fitWindowIn(eng::Size window, eng::Size surface, SurfaceRect area);

// ---- The window's shape and the safe area ------------------------------

// What the game's window is made of the first surface.
enum class WindowShape {
    Fill,  // the window is the safe area: the game stretches to the surface's shape
    Keep,  // the window is the largest 4:3 box within the safe area, centred
};

// The shape the next start makes the window in (Fill until a host says
// otherwise; resetProcess puts it back). It decides the window the game
// starts in; once the game runs the window keeps its size whatever the
// shape, so a later call is logged and changes nothing.
void useWindowShape(WindowShape shape);
WindowShape windowShape();

// The window a game started on this surface gets with this safe area and
// shape, in surface pixels (one pixel a point): the whole area for Fill, the
// largest 4:3 box of it, centred, for Keep. An empty area is the whole surface.
SurfaceRect windowPlace(eng::Size surface, SurfaceRect safe, WindowShape shape);

// The part of the surface that no display cutout or rounded corner hides
// (a phone's host hands it over from the system's insets): the game's
// window is placed within it, and the fill around the window covers the
// rest. The whole surface is the safe area until a host says otherwise.
//
// Given before the first surface, the rectangle waits for it: the start
// places the window within it if it lies inside that surface, else forgets
// it with a log line. Once there is a surface, a rectangle that is empty or
// reaches outside it is logged (naming `entry`) and refused, changing
// nothing; a taken one refits the running game's window at once. A later
// surface of another size keeps the safe area while it still lies inside
// that surface and otherwise forgets it (the host hands over the new
// surface's own next). Returns whether the rectangle was taken.
bool surfaceSafeArea(SurfaceRect safe, const char* entry = "safe area");

// The safe area in force: the whole surface unless a host gave one.
SurfaceRect safeArea();

// The fit of the game's window on the surface the host last gave (the
// identity before the start and while the surface has the window's size).
const SurfaceFit& surfaceFit();

// ---- Drawing through the engine's GL ES renderer -----------------------
// Defined where the GL ES renderer is built in (the native_drawing library:
// the phone's and the web's library); a host that draws by itself never
// calls them.

// What adoptCurrentContext found.
enum class ContextAdoption {
    Same,  // the context the renderer already drew in: everything is kept
    New,   // another context: the renderer makes its GL objects again
};

// The host made a GL ES 2.0 context current on this thread for its surface
// (call it after surfaceSized, whenever the host's surface was created). The
// renderer draws every later frame into that context, fitted as surfaceFit
// says. Whether the context is the same one is told by probing it: see
// app/drawing/native_drawing.cpp for why that is safe and when a host's own signal
// would be needed instead. Nothing happens before the game has started.
ContextAdoption adoptCurrentContext();

// Stops drawing and lets the renderer go, in the current context: for a
// clean shutdown and for tests.
void stopDrawing();

// ---- Time and input -----------------------------------------------------

// One frame of the host's, of `seconds`. A step that is not finite or is
// negative is logged (naming `entry`) and ignored; before the game has
// started the frame is ignored, and the first such frame says so in the log
// (a host whose start was refused goes on sending frames); a step longer
// than kLongestFrameStep is cut to it. Returns whether a frame ran.
bool hostFrame(double seconds, const char* entry = "frame");

// One touch as the host reports it: its id and its point on the surface, in
// pixels with the origin at the top left.
struct HostTouch {
    int id = 0;
    double x = 0;
    double y = 0;
};

// One event of touches of a phase. Each point is mapped through surfaceFit
// to the game's view. A touch that begins outside the window's box (on the
// surround) reaches nothing, and neither do its moves and its end, wherever
// they are; one that began inside goes on wherever it moves. An event with a
// point that is not finite, or that the fit maps beyond a float's range, is
// logged once (naming `entry`, the host's name for the call) and refused
// whole. Returns whether the event was delivered (not when every touch of it
// was on the surround).
bool hostTouches(eng::TouchPhase phase, std::span<const HostTouch> touches, const char* entry = "touches");

// The device's back key.
void hostBackKey();

// The application goes to the background (frames stop, sound pauses while
// it is on) and comes back (the time away never counts).
void hostBackground();
void hostForeground();

// ---- What a host may ask -----------------------------------------------

// The game's window in points (none before the start).
eng::Size gameWindow();
// Whether the game has ended (the main menu's back key), whether its frames
// run (not in the background), whether the director is paused (the pause
// popup), whether a transition between scenes runs.
bool gameEnded();
bool gameAnimating();
bool gamePaused();
bool inTransition();
// The scene on screen, to look at (the monkey reads what a child would see),
// or null before the start and after the end.
const eng::Scene* runningScene();
// A stored setting's value, or nothing when none is stored.
std::optional<int> storedSetting(const std::string& key);

// ---- A host that draws by itself ---------------------------------------

// The frame the game shows now, built at `frame.pixelsPerPoint`.
void buildFrame(eng::Frame& frame);
// The renderer the game draws each frame into as it runs (a window's, a
// test's), or none.
void drawWith(eng::Renderer* renderer);


// The name of the scene on screen (during a transition the incoming one), or
// nothing before the start and after the end.
std::optional<std::string> runningSceneName();

// The scene as JSON: time, scene, paused, window, root (engine/director.hpp).
std::string sceneDump();

// Back to the state of a new process: not started, no scene, no delegate, the
// surface forgotten, the global game state at its initial values. For tests
// and for a clean shutdown.
void resetProcess();

}  // namespace app
