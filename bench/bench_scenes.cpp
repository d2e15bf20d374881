/*
 * Brings a level into the states to be measured by working it with a simulated hand, and counts
 * what the running scene then holds. enterMidPlay opens the level and returns its screen;
 * pauseAndResume and scoreEveryTask take such a screen and a hand and carry it further. countScene
 * takes no screen but asks the global director, so it counts whatever scene is running at the
 * time.
 */
#include "bench_scenes.hpp"

#include <stdexcept>
#include <string>

#include "engine/director.hpp"
#include "engine/node.hpp"
#include "picture_folder.hpp"

namespace bench {
namespace {

constexpr double kFirstTick = 1.0;      // the level clock's first second
constexpr int kEffectFrames = 10;       // the effect and the pop-up are under way, neither is over
constexpr double kPopupSettle = 0.1;

// Looks only at the menu's direct children and gives null when none shows the picture. A button
// met on the way must have a picture, as it is dereferenced.
eng::Button* buttonShowing(const eng::Menu& menu, const std::string& picture) {
    for (const auto& child : menu.children()) {
        auto* button = dynamic_cast<eng::Button*>(child.get());
        if (button && *button->picture() == picture) return button;
    }
    return nullptr;
}

}  // namespace

const std::filesystem::path& pictureFolder() {
    // Made once, on the first call. If the making throws, the static stays unset and the next call
    // tries again.
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made = BENCH_PICTURES_DIR;
        if (std::string error = preparePictureFolder(REPO_ASSETS_DIR, made); !error.empty())
            throw std::runtime_error(error);
        return made;
    }();
    return folder;
}

level::LevelScreen& enterMidPlay(GameSession& session, Hand& hand, int number) {
    level::LevelScreen& screen = session.openLevel(number);
    hand.wait(kFirstTick);
    std::optional<eng::Vec2> finger;
    const bool done = doTaskKeepingFingerDown(screen, hand, tasksOf(screen.definition()).front(), finger);
    // The finger is lifted before the result is tested, so a failed task does not leave it down
    // either.
    if (finger) hand.up(*finger);
    if (!done) throw std::runtime_error("level " + std::to_string(number) + ": its first task could not be done");
    session.frames(kEffectFrames);
    return screen;
}

bool pauseAndResume(level::LevelScreen& screen, Hand& hand, int times) {
    for (int i = 0; i < times; ++i) {
        hand.tap(screen.hud().pauseButton->position());
        if (!eng::director().isPaused() || !screen.popup().menu) return false;
        const eng::Button* play = buttonShowing(*screen.popup().menu, "pause_play.png");
        if (!play) return false;
        hand.tap(play->position());
        if (eng::director().isPaused()) return false;
    }
    hand.wait(kPopupSettle);
    return true;
}

bool scoreEveryTask(level::LevelScreen& screen, Hand& hand) {
    const std::vector<Task> tasks = tasksOf(screen.definition());
    // Stops before the last task, which is done below without lifting the finger.
    for (std::size_t i = 0; i + 1 < tasks.size(); ++i) {
        if (!playTask(screen, hand, tasks[i])) return false;
    }
    std::optional<eng::Vec2> finger;
    return doTaskKeepingFingerDown(screen, hand, tasks.back(), finger) &&
           screen.score() == screen.definition().fullScore;
}

SceneCounts countScene() {
    SceneCounts counts;
    const eng::Scene* scene = eng::director().runningScene();
    // With no running scene the counts stay 0.
    if (!scene) return counts;
    eng::forEachNode(*scene, [&counts](const eng::Node& n) {
        ++counts.nodes;
        if (n.hasTimedWork()) ++counts.timedNodes;
    });
    eng::Frame frame;
    eng::director().buildFrame(frame);
    counts.drawItems = frame.items.size();
    return counts;
}

}  // namespace bench
