/*
 * Plays a seeded random run against the real game and reports what broke, if anything did. Each
 * turn of the main loop takes a snapshot of the game, lets the dice choose a gesture from it, and
 * sends that gesture's inputs one by one; the watch is asked for its verdict after each input and
 * again after each frame. Log lines and scene starts reach the watch through callbacks set at
 * launch. A problem ends up as text in the report's failure field, which stops the loop. The
 * program entry prints the seed, runs the monkey and, on failure, prints a command that replays
 * the run.
 */
#include "monkey/monkey.hpp"

#include <deque>
#include <memory>
#include <ostream>
#include <random>

#include "app/host_api.hpp"
#include "shell/game_state.hpp"
#include "coordinates.hpp"
#include "engine/audio.hpp"
#include "monkey/gestures.hpp"
#include "monkey/watch.hpp"
#include "runner.hpp"
#include "script_run.hpp"

namespace host {
namespace {

using namespace monkey;

// Both limits bound a rolling window that drops its oldest entry. After 40 events the list holds
// events 25 to 40.
constexpr std::size_t kEventsRemembered = 16;
constexpr std::size_t kLinesRemembered = 12;
// Now and then a run starts with few hints left, so the no-hint popup is met too.
constexpr double kFewHintsChance = 0.25;
// Both ends are included in the draw, so a run with few hints starts with 0, 1, 2 or 3.
constexpr int kFewestHints = 0;
constexpr int kMostOfFewHints = 3;

// The callbacks given to the runner and to the scene watcher hold this object's address, so it
// can't be copied. The runner must also go before the members its log callback writes to, and
// recentLog_, declared after runner_, would be destroyed first; the destructor avoids that by
// calling shutDown.
class Monkey {
public:
    explicit Monkey(const MonkeyConfig& config) : config_(config), dice_(config.seed) {}
    ~Monkey() { shutDown(); }
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    MonkeyReport run();

private:
    void launch();
    void shutDown();
    Moment moment() const;
    // Each returns false when something broke.
    bool play(const Gesture& gesture);
    bool deliver(const Input& input);
    void touch(eng::TouchPhase phase, const std::vector<Finger>& fingers);
    bool frames(int count);
    bool verdict(const std::string& problem);
    void remember(const Input& input);

    MonkeyConfig config_;
    Dice dice_;
    Watch watch_;
    std::unique_ptr<Runner> runner_;
    MonkeyReport report_;
    std::deque<std::string> recent_;
    std::deque<std::string> recentLog_;
};

// Plays until the event budget is spent or a failure is recorded. The dice and the watch outlive a
// relaunch, so the random sequence continues and screens, wins and game overs add up over all
// launches.
MonkeyReport Monkey::run() {
    launch();
    while (report_.events < config_.events && report_.failure.empty()) {
        // A game that has ended is replaced before the next snapshot is taken. The relaunch itself
        // doesn't count as an event.
        if (runner_->ended()) {
            shutDown();
            launch();
        }
        // The result can be ignored because a failure is already in report_, where the loop
        // condition reads it. Only delivered inputs move the event count, so an empty gesture
        // brings the run no nearer its end.
        play(nextGesture(moment(), dice_));
    }
    report_.screens = watch_.screensVisited();
    report_.levelsWon = watch_.levelsWon();
    report_.gameOvers = watch_.gameOvers();
    // Copied before shutDown, so lines logged while the game is torn down don't push out those
    // that led to the failure.
    report_.lastEvents.assign(recent_.begin(), recent_.end());
    report_.lastLogLines.assign(recentLog_.begin(), recentLog_.end());
    shutDown();
    return report_;
}

// The order matters: the log and scene callbacks are in place before start, so the first scene is
// heard, and the watch takes its baseline last, after the hint count may have been replaced.
void Monkey::launch() {
    RunnerConfig config;
    config.width = config_.width;
    config.height = config_.height;
    config.assets = config_.assets;
    // Settings stay in memory: a monkey must not overwrite a player's stored hints.
    runner_ = std::make_unique<Runner>(config, [this](const std::string& line) {
        watch_.heard(line);
        recentLog_.push_back(line);
        if (recentLog_.size() > kLinesRemembered) recentLog_.pop_front();
    });
    app::watchScenes([this](const std::string& name) { watch_.sceneStarted(name); });
    runner_->start();
    // Drawn from the run's own dice, so a replay starts with the same hint count.
    if (dice_.chance(kFewHintsChance)) HINTS = dice_.between(kFewestHints, kMostOfFewHints);
    watch_.launched(app::gameWindow());
    ++report_.launches;
}

// Does nothing without a runner, so run and the destructor can both call it. The runner goes
// first, then the state that belongs to the process, so that the next launch in this process
// starts afresh.
void Monkey::shutDown() {
    if (!runner_) return;
    runner_.reset();
    app::resetProcess();
    app::useAudio(nullptr);
    app::watchAudio({});
}

// With no running scene the sight keeps its defaults: no boxes, no level and touches off.
Moment Monkey::moment() const {
    Moment now;
    now.window = app::gameWindow();
    now.inTransition = app::inTransition();
    if (const eng::Scene* scene = app::runningScene()) now.sight = look(*scene, now.window);
    return now;
}

// Running out of events or the game ending counts as success, and the rest of the gesture is
// dropped. With 5 events left, a drag of 12 inputs sends its first 5 and leaves the finger down;
// cutting there makes a short run an exact prefix of a longer one.
bool Monkey::play(const Gesture& gesture) {
    for (const Input& input : gesture) {
        if (report_.events >= config_.events || runner_->ended()) return true;
        if (!deliver(input)) return false;
    }
    return true;
}

// The event is counted and remembered before it is sent, so a failure it causes carries its number
// and finds it last in the list. The first check comes before any frame, which tells a fault of
// the input itself from one that shows up while frames run.
bool Monkey::deliver(const Input& input) {
    ++report_.events;
    remember(input);
    switch (input.kind) {
        case InputKind::Down:
            touch(eng::TouchPhase::Began, input.fingers);
            break;
        case InputKind::Move:
            touch(eng::TouchPhase::Moved, input.fingers);
            break;
        case InputKind::Up:
            touch(eng::TouchPhase::Ended, input.fingers);
            break;
        case InputKind::Cancel:
            touch(eng::TouchPhase::Cancelled, input.fingers);
            break;
        case InputKind::Back:
            app::hostBackKey();
            break;
        case InputKind::Background:
            app::hostBackground();
            break;
        case InputKind::Foreground:
            app::hostForeground();
            break;
        case InputKind::Reinit:
            app::surfaceSized(input.width, input.height, "reinit");
            break;
        case InputKind::Wait:
            break;
    }
    if (!verdict(watch_.check())) return false;
    const bool lifted = input.kind == InputKind::Up || input.kind == InputKind::Cancel;
    // Only a lifted or cancelled touch can leave an object wrongly selected, and it is checked
    // before frames can change the state.
    if (lifted && !verdict(watch_.checkReleased())) return false;
    if (!frames(input.frames)) return false;
    if (config_.afterEvent) config_.afterEvent(report_.events);
    return true;
}

void Monkey::touch(eng::TouchPhase phase, const std::vector<Finger>& fingers) {
    // The monkey aims at points of the game's window; a host hands the game
    // points of its surface, which after a reinit of another size differ.
    const float height = app::gameWindow().height;
    std::vector<app::HostTouch> touches;
    for (const Finger& f : fingers) {
        app::HostTouch t{f.id};
        app::surfaceFit().viewToSurface(windowToView(f.at, height), t.x, t.y);
        touches.push_back(t);
    }
    // All fingers go in one call, so the game gets them as one set and not as separate touches.
    app::hostTouches(phase, touches);
}

// Frames run singly so that a rule broken for just one frame is still caught. A count of 0 runs
// none, and the loop stops early if the game ends.
bool Monkey::frames(int count) {
    for (int i = 0; i < count && !runner_->ended(); ++i) {
        runner_->runFrames(1);
        ++report_.frames;
        if (!verdict(watch_.check())) return false;
    }
    return true;
}

// An empty text means the rule held. Otherwise it is stored with the event, the frame and the
// scene; the frame number counts from the start of the run, not of the launch.
bool Monkey::verdict(const std::string& problem) {
    if (problem.empty()) return true;
    const eng::Scene* scene = app::runningScene();
    report_.failure = "after event " + std::to_string(report_.events) + " (frame " + std::to_string(report_.frames) +
                      ", on " + (scene ? scene->name() : std::string("no scene")) + "): " + problem;
    return false;
}

void Monkey::remember(const Input& input) {
    recent_.push_back(std::to_string(report_.events) + ": " + describe(input));
    if (recent_.size() > kEventsRemembered) recent_.pop_front();
}

// The first draw fills the upper 32 bits and the second the lower. Everything random after this
// comes from the seeded dice, so printing this value is enough to replay a run.
std::uint64_t freshSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

MonkeyReport runMonkey(const MonkeyConfig& config) { return Monkey(config).run(); }

// The screens come from a set, so their names are listed in sorted order, not in the order
// visited.
std::string summaryLine(const MonkeyReport& report) {
    std::string screens;
    for (const std::string& s : report.screens) screens += (screens.empty() ? "" : " ") + s;
    return "monkey: events " + std::to_string(report.events) + ", frames " + std::to_string(report.frames) +
           ", screens visited " + std::to_string(report.screens.size()) + " of " +
           std::to_string(screenCount()) + " (" + screens + "), levels won " +
           std::to_string(report.levelsWon) + ", game overs " + std::to_string(report.gameOvers) + ", launches " +
           std::to_string(report.launches);
}

int runMonkeyProgram(const Options& options, std::ostream& out, std::ostream& err) {
    MonkeyConfig config;
    config.events = options.monkeyEvents;
    config.seed = options.seedGiven ? options.seed : freshSeed();
    config.width = options.width;
    config.height = options.height;
    config.assets = assetFolder(options);
    if (const std::string problem = assetFolderProblem(config.assets); !problem.empty()) {
        err << "tidyrooms: " << problem << "\n";
        return 2;
    }
    // The seed comes first, so that even a run that crashes can be replayed.
    out << "monkey: seed " << config.seed << " (" << config.events << " events on " << config.width << "x"
        << config.height << ")" << std::endl;
    const MonkeyReport report = runMonkey(config);
    if (!report.failure.empty()) {
        out << "monkey: broken " << report.failure << "\n";
        out << "monkey: the last events:\n";
        for (const std::string& e : report.lastEvents) out << "  " << e << "\n";
        out << "monkey: the game's last log lines:\n";
        for (const std::string& line : report.lastLogLines) out << "  " << line << "\n";
        // The replay asks for the number of events sent, not the number wanted: a run of 1000 that
        // breaks at event 37 is replayed with 37, and the failing event is its last. The size is
        // repeated because it too decides what the monkey sees.
        out << "monkey: replay with: tidyrooms --headless --monkey " << report.events << " --seed " << config.seed
            << " --size " << config.width << "x" << config.height;
        if (!options.assets.empty()) out << " --assets " << options.assets.string();
        out << "\n";
    }
    out << summaryLine(report) << std::endl;
    return report.failure.empty() ? 0 : 1;
}

}  // namespace host
