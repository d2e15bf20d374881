/*
 * Holds the rules the game must keep and names the first one found broken. Log lines and scene
 * starts arrive as they happen and feed tallies; the check then compares those tallies with the
 * live game, going from game-wide settings to the running scene to the level. An empty text means
 * that all is well. Since a log callback can't return a verdict, a problem found there is kept
 * until the next check. The launch baseline must be set before the first check, and the tallies of
 * a level start again with each scene.
 */
#include "monkey/watch.hpp"

#include <algorithm>
#include <charconv>

#include "app/host_api.hpp"
#include "shell/Screen.hpp"
#include "shell/game_state.hpp"
#include "level/LevelScreen.hpp"
#include "levels/level_tables.hpp"
#include "menus/HelloWorld.hpp"
#include "menus/Select_Levels.hpp"

namespace host::monkey {
namespace {

using level::LevelScreen;

// These texts must match what the game logs and the key it stores hints under; the log lines are
// matched at their start only.
constexpr std::string_view kScoreLine = "score is ";
constexpr std::string_view kTouchUpLine = "X==>";
constexpr const char* kHintsSetting = "get_Hints";

std::string str(int n) { return std::to_string(n); }

// The screen is the scene's first child. Gives null for a scene without children or whose first
// child is no layer.
eng::Layer* screenLayer(const eng::Scene& scene) {
    if (scene.children().empty()) return nullptr;
    return dynamic_cast<eng::Layer*>(scene.children().front().get());
}

// Null when no scene runs or when the running screen is a menu.
LevelScreen* runningLevel() {
    const eng::Scene* scene = app::runningScene();
    return scene ? dynamic_cast<LevelScreen*>(screenLayer(*scene)) : nullptr;
}

// Whether the layer of a scene with this name is the screen the name says.
bool layerMatches(const std::string& name, const eng::Layer* layer) {
    // Casting a null layer gives null, so a scene without a layer matches no name.
    if (name == "HelloWorld") return dynamic_cast<const HelloWorld*>(layer) != nullptr;
    if (name == "Select_Levels") return dynamic_cast<const Select_Levels*>(layer) != nullptr;
    auto* level = dynamic_cast<const LevelScreen*>(layer);
    return level && name == level->definition().values.className;
}

bool isOneOfTheScreens(const std::string& name) {
    if (name == "HelloWorld" || name == "Select_Levels") return true;
    for (int n = 1; n <= levels::kLevelCount; ++n) {
        if (name == levels::definitionOf(n).values.className) return true;
    }
    return false;
}

bool up(const eng::Node* node) { return node && node->reachable(); }

// A popup whose buttons can take the game on: the pause or no-hint popup, or an end popup.
bool popupUp(const LevelScreen& level) {
    return up(level.popup().menu) || up(level.endPopup().completionMenu) || up(level.endPopup().gameOverMenu);
}

// Nothing covers both no node and the node already known.
enum class Seen { Nothing, First, Again };

// Remembers the first node that `now` is; a different one later is seen again.
Seen seenOnce(const void*& seen, const void* now) {
    // The first node stays remembered even after it is gone. The sequence null, A, A, null, B
    // gives Nothing, First, Nothing, Nothing, Again. The pointers are only compared, so a node
    // that has been destroyed does no harm here.
    if (!now || now == seen) return Seen::Nothing;
    if (seen) return Seen::Again;
    seen = now;
    return Seen::First;
}

}  // namespace

int screenCount() { return 2 + levels::kLevelCount; }

// Called at each score check but rebuilds its lists only when the definition is another one.
void Watch::learn(const LevelScreen& level) {
    const level::LevelDefinition& d = level.definition();
    if (learnt_ == &d) return;
    learnt_ = &d;
    taskRows_.clear();
    for (const level::DragItem& item : d.dragItems) taskRows_.push_back(item.row);
    for (const level::TapItem& item : d.tapItems) taskRows_.push_back(item.row);
    std::sort(taskRows_.begin(), taskRows_.end());
    // A row listed as both a drag and a tap item is one task: 5, 2, 5 becomes 2, 5. The sorted
    // order is also what the binary search in isDone relies on.
    taskRows_.erase(std::unique(taskRows_.begin(), taskRows_.end()), taskRows_.end());
    selectable_.clear();
    for (const level::Step& s : d.order.down) {
        // Collects each row once from the steps of a touch-down, leaving out taps. These are the
        // rows of which at most one may be selected at a time.
        if (s.op != level::Op::Tap && std::find(selectable_.begin(), selectable_.end(), s.row) == selectable_.end()) {
            selectable_.push_back(s.row);
        }
    }
}

// A drag item or tap item is done once its opacity is 1 or less; a dust
// patch once it has been sent to the off-screen point.
bool Watch::isDone(const LevelScreen& level, int row) const {
    // Needs learn to have run for this level, since a row not among the task rows is taken for a
    // patch. The row must have a node.
    const eng::Node* node = level.node(row);
    if (std::binary_search(taskRows_.begin(), taskRows_.end(), row)) return node->opacity() <= 1;
    return node->position() == shell::kOffScreenPoint;
}

// Sets what later checks compare with: the window must keep this size, and the hints may only fall
// from this count.
void Watch::launched(eng::Size window) {
    window_ = window;
    lastHints_ = HINTS;
}

// Clears what belongs to one playing of a level, so that starting the same level again may begin
// at score 0 with its tasks undone. The screens visited, the wins and the game overs are kept for
// the whole run, as is a problem already found.
void Watch::sceneStarted(const std::string& name) {
    scene_ = name;
    screens_.insert(name);
    lastScore_ = 0;
    scoreLines_ = 0;
    lastScoreLine_ = 0;
    touchUpHeard_ = false;
    done_.clear();
    completionMenu_ = nullptr;
    gameOverMenu_ = nullptr;
    celebration_ = nullptr;
    endedAt_ = -1;
}

void Watch::heard(std::string_view line) {
    // Noted here and used up by checkReleased after the touch.
    if (line.starts_with(kTouchUpLine)) touchUpHeard_ = true;
    if (!line.starts_with(kScoreLine)) return;
    // Stays 0 when no number follows the prefix, which then fails the step test below.
    int score = 0;
    const std::string_view digits = line.substr(kScoreLine.size());
    std::from_chars(digits.data(), digits.data() + digits.size(), score);
    if (!runningLevel() && broken_.empty()) broken_ = "\"" + std::string(line) + "\" was logged outside a level";
    // Each line must be exactly one task above the last. If a task were worth 10, then 10, 20, 30
    // would pass, while 10, 30 or 10, 10 would be reported. Only the first problem is kept, as
    // later ones may just follow from it.
    if (score != lastScoreLine_ + level::kPointsPerTask && broken_.empty()) {
        broken_ = "the score went from " + str(lastScoreLine_) + " to " + str(score) + " in one step";
    }
    ++scoreLines_;
    lastScoreLine_ = score;
}

// Goes from the general to the particular and stops at the first problem. Once the game has ended
// only the game-wide rules apply, because the scene rules demand a running scene.
std::string Watch::check() {
    if (!broken_.empty()) return broken_;
    if (auto problem = checkGame(); !problem.empty()) return problem;
    if (app::gameEnded()) return {};
    if (auto problem = checkScene(); !problem.empty()) return problem;
    if (LevelScreen* level = runningLevel()) return checkLevel(*level);
    return {};
}

std::string Watch::checkGame() {
    if (MUSIC != 0 && MUSIC != 1) return "MUSIC is " + str(MUSIC);
    if (HINTS < 0) return "HINTS is " + str(HINTS);
    // The baseline follows the count down: 3 to 2 is fine, but 2 back to 3 within one launch is
    // reported.
    if (HINTS > lastHints_) return "HINTS went up from " + str(lastHints_) + " to " + str(HINTS);
    lastHints_ = HINTS;
    // With nothing stored there is nothing to compare.
    if (auto stored = app::storedSetting(kHintsSetting); stored && *stored != HINTS) {
        return "the stored hint count is " + str(*stored) + " but HINTS is " + str(HINTS);
    }
    const eng::Size now = app::gameWindow();
    // Holds through a reinit too: the surface may change size, but the game's window may not.
    if (now != window_) {
        return "the window size changed from " + str(static_cast<int>(window_.width)) + "x" +
               str(static_cast<int>(window_.height)) + " to " + str(static_cast<int>(now.width)) + "x" +
               str(static_cast<int>(now.height));
    }
    return {};
}

std::string Watch::checkScene() {
    const eng::Scene* scene = app::runningScene();
    if (!scene) return "no scene is running";
    const std::string& name = scene->name();
    if (!isOneOfTheScreens(name)) return "the running scene \"" + name + "\" is none of the seven screens";
    // Ties the start callback to the live scene; if they differ, the tallies would belong to
    // another screen.
    if (name != scene_) return "the running scene is " + name + " but the last scene started was " + scene_;
    const eng::Layer* layer = screenLayer(*scene);
    if (!layerMatches(name, layer)) return "the scene " + name + " does not hold its screen";
    // A paused game is stuck unless a reachable popup menu can take it on, so a pause on a menu
    // screen or during a transition is a fault.
    if (app::gamePaused()) {
        const LevelScreen* level = dynamic_cast<const LevelScreen*>(layer);
        if (app::inTransition()) return "the director is paused during a transition to " + name;
        if (!level || !popupUp(*level))
            return "the director is paused on " + name + " with no popup that can resume it";
    }
    return {};
}

std::string Watch::checkLevel(const LevelScreen& level) {
    if (auto problem = checkScore(level); !problem.empty()) return problem;
    if (auto problem = checkTouches(level); !problem.empty()) return problem;
    return checkEnd(level);
}

// Reaches the score by three ways that must agree: the level's own number, the count of score
// lines since the scene started, and the tasks found done on the nodes.
std::string Watch::checkScore(const LevelScreen& level) {
    learn(level);
    const level::LevelDefinition& d = level.definition();
    const int full = d.fullScore;
    const int tasks = static_cast<int>(taskRows_.size() + d.brush.patches.size());
    if (tasks * level::kPointsPerTask != full) {
        return "the level has " + str(tasks) + " tasks but its full score is " + str(full);
    }
    const int score = level.score();
    if (score % level::kPointsPerTask != 0 || score < 0 || score > full) {
        return "the score is " + str(score) + ", not a multiple of " + str(level::kPointsPerTask) + " from 0 to " +
               str(full);
    }
    if (score < lastScore_) return "the score went down from " + str(lastScore_) + " to " + str(score);
    lastScore_ = score;
    if (score != scoreLines_ * level::kPointsPerTask) {
        return "the score is " + str(score) + " after " + str(scoreLines_) + " \"score is\" lines";
    }
    int done = 0;
    auto countRow = [&](int row) -> std::string {
        const auto at = static_cast<std::size_t>(row);
        // The flags are indexed by row number and grow on demand: row 7 with an empty list makes 8
        // entries, all not done.
        if (done_.size() <= at) done_.resize(at + 1, 0);
        const bool now = isDone(level, row);
        // A task may go from open to done but not back within one scene.
        if (done_[at] && !now) return "the task of row " + str(row) + " came undone";
        done_[at] = now;
        done += now;
        return {};
    };
    for (int row : taskRows_) {
        if (auto problem = countRow(row); !problem.empty()) return problem;
    }
    for (int row : d.brush.patches) {
        if (auto problem = countRow(row); !problem.empty()) return problem;
    }
    if (score != done * level::kPointsPerTask) {
        return "the score is " + str(score) + " with " + str(done) + " tasks done";
    }
    const auto selected =
        std::count_if(selectable_.begin(), selectable_.end(), [&](int row) { return level.isSelected(row); });
    if (selected > 1) return str(static_cast<int>(selected)) + " objects are selected at once";
    return {};
}

std::string Watch::checkTouches(const LevelScreen& level) {
    if (level.touchEnabled()) {
        // From the celebration on, a level takes no touches: only its popup's buttons.
        if (level.celebration()) return "the touches of " + scene_ + " are on while it is completing";
        return {};
    }
    // Touches are off only while something will turn them on again or lead out.
    for (const char* pending : {"hideHint", "complete_paricals", "Complete"}) {
        // A pending callback with one of these names accounts for the touches being off, so the
        // names must match those the level schedules.
        if (level.isScheduled(pending)) return {};
    }
    if (popupUp(level)) return {};
    return "the touches of " + scene_ + " are off and nothing will turn them on or lead out";
}

std::string Watch::checkEnd(const LevelScreen& level) {
    const int elapsed = level.elapsedSeconds();
    // Reading exactly the limit is allowed.
    if (elapsed > level::kTimeLimitSeconds) return "the clock reads " + str(elapsed) + " s, past the time limit";
    const level::EndPopup& end = level.endPopup();
    // Each of these comes once in a level's life: a second one is a second win or a second end.
    const Seen celebration = seenOnce(celebration_, level.celebration());
    // All three are looked up before any is judged, so each first sighting is recorded whichever
    // problem is reported.
    const Seen completion = seenOnce(completionMenu_, end.completionMenu);
    const Seen gameOver = seenOnce(gameOverMenu_, end.gameOverMenu);
    if (celebration == Seen::Again) return "the celebration came a second time";
    if (completion == Seen::Again) return "the completion popup came a second time";
    if (gameOver == Seen::Again) return "the game-over popup came a second time";
    // Adds one only at the first sighting, so a popup that stays up for 100 frames is still one
    // win.
    won_ += completion == Seen::First;
    gameOvers_ += gameOver == Seen::First;
    if (!end.completionMenu && !end.gameOverMenu) return {};
    // The first check that finds an end popup fixes the clock's reading, and every later one in
    // this scene must find the same.
    if (endedAt_ < 0) endedAt_ = elapsed;
    if (elapsed != endedAt_) {
        return "the clock went on from " + str(endedAt_) + " s to " + str(elapsed) + " s after the level ended";
    }
    return {};
}

std::string Watch::checkReleased() {
    if (!touchUpHeard_) return {};
    // Cleared before the level test, so a touch-up heard on a level that has since gone isn't
    // charged to the next one.
    touchUpHeard_ = false;
    const LevelScreen* level = runningLevel();
    if (!level) return {};
    for (const level::Step& s : level->definition().order.up) {
        // A row may stay selected only if its opacity is 0; any other selection must be gone once
        // the touch has ended.
        if (level->isSelected(s.row) && level->node(s.row)->opacity() != 0) {
            return "row " + str(s.row) + " is still selected after a touch-up, and it is not done";
        }
    }
    return {};
}

}  // namespace host::monkey
