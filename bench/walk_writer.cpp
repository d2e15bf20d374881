// Writes the scripted walk that the memory figure is taken on: from the main
// menu through every task of all five levels, each won and left by its
// completion popup, and home, where the back key ends the game. It plays the
// walk here first, through the same touch path, so each point it writes is
// one that works; run it again when a layout or a picture size changes.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "bench_scenes.hpp"
#include "engine/director.hpp"
#include "levels/level_tables.hpp"

namespace {

using bench::Hand;

// Window points of the menus' buttons at 1024 x 768.
constexpr eng::Vec2 kMainMenuPlay{902, 295};
constexpr eng::Vec2 kLevelOneButton{210, 395};
constexpr eng::Vec2 kTipsSkip{516, 143};
constexpr int kTipPages = 4;
constexpr eng::Vec2 kNextLevel{590, 235};
constexpr eng::Vec2 kLastLevelSelection{325, 235};
// The completion popup opens 3 s after the win.
constexpr double kUntilCompletionPopup = 4;

// A screenshot draws the screen, so every picture shown on the way is decoded
// and kept by the renderer, as it is on a phone that draws every frame.
void screenshot(Hand& hand, const std::string& name) { hand.runnerOnly("screenshot walk_" + name + ".png"); }

std::string sceneName() {
    const eng::Scene* scene = eng::director().runningScene();
    return scene ? scene->name() : "(none)";
}

void expectScene(const std::string& name) {
    if (sceneName() != name) throw std::runtime_error("expected " + name + " on screen, found " + sceneName());
}

void toLevelOne(Hand& hand) {
    hand.note("The main menu, once its entrance moves have ended; its Play button.");
    hand.wait(1);
    screenshot(hand, "main_menu");
    hand.tap(kMainMenuPlay);
    hand.wait(2);
    expectScene("Select_Levels");
    screenshot(hand, "level_selection");
    hand.note("Level 1 starts with four tip pages, paged with the skip button.");
    hand.tap(kLevelOneButton);
    hand.wait(0.5);
    for (int page = 1; page <= kTipPages; ++page) {
        screenshot(hand, "tip_page_" + std::to_string(page));
        hand.tap(kTipsSkip);
        hand.wait(page < kTipPages ? 1 : 1.5);
    }
}

const char* taskWord(bench::Task::Kind kind) {
    switch (kind) {
        case bench::Task::Kind::Drag: return "carry";
        case bench::Task::Kind::Tap: return "put right";
        case bench::Task::Kind::Rub: return "rub away";
    }
    return "";
}

void winLevel(bench::GameSession& session, Hand& hand, int number) {
    const std::string screenName = "Level_Screen_" + std::to_string(number);
    expectScene(screenName);
    level::LevelScreen& screen = *session.level();
    screenshot(hand, "level_" + std::to_string(number));
    hand.note("Level " + std::to_string(number) + ": every task.");
    for (const bench::Task& task : bench::tasksOf(screen.definition())) {
        hand.note(std::string(taskWord(task.kind)) + ": " + *screen.node(task.row)->picture());
        if (!bench::playTask(screen, hand, task))
            throw std::runtime_error(screenName + ": row " + std::to_string(task.row) + " could not be done");
    }
    hand.wait(kUntilCompletionPopup);
    if (!screen.endPopup().completionMenu) throw std::runtime_error(screenName + ": no completion popup");
    screenshot(hand, "level_" + std::to_string(number) + "_complete");
}

std::string writeWalk() {
    std::ostringstream script;
    script << "# The walk through all five levels that the memory figure is taken on,\n"
              "# played headless on a 1024 x 768 window (points from the lower left).\n"
              "# Written by walk_writer, which played it first; do not edit by hand.\n";
    bench::GameSession session(REPO_ASSETS_DIR);
    Hand hand;
    hand.writeTo(&script);
    session.start();
    toLevelOne(hand);
    for (int number = 1; number <= levels::kLevelCount; ++number) {
        winLevel(session, hand, number);
        if (number < levels::kLevelCount) {
            hand.note("The completion popup's next button.");
            hand.tap(kNextLevel);
            hand.wait(1.5);
        }
    }
    hand.note("The last level's completion popup leads to the level selection;");
    hand.note("the back key goes home from there, and on the main menu ends the game.");
    hand.tap(kLastLevelSelection);
    hand.wait(1.5);
    expectScene("Select_Levels");
    screenshot(hand, "level_selection_again");
    hand.back();
    hand.wait(1);
    expectScene("HelloWorld");
    hand.back();
    if (!eng::director().hasEnded()) throw std::runtime_error("the game did not end");
    return script.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: walk_writer SCRIPT_FILE\n";
        return 2;
    }
    try {
        const std::string walk = writeWalk();
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out << walk;
        if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "walk_writer: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
