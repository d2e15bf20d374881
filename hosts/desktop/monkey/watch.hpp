#pragma once
// What must always hold while the game runs, checked by the monkey after
// every input and every frame. The watch hears the log and the scene changes
// and reads the running scene; a check returns what broke, in words.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"

namespace level {
class LevelScreen;
struct LevelDefinition;
}  // namespace level

namespace host::monkey {

// How many screens the game has: the two menus and every level.
int screenCount();

class Watch {
public:
    // A new process: the game state starts afresh on a window of this size.
    void launched(eng::Size window);
    // A scene became the running one.
    void sceneStarted(const std::string& name);
    // A line the game wrote to the log.
    void heard(std::string_view line);

    // Everything that must hold now; empty when it all does.
    std::string check();
    // After a touch-up: no object the touch-up sends home may stay selected
    // unless it is done. Empty when that holds.
    std::string checkReleased();

    const std::set<std::string>& screensVisited() const { return screens_; }
    int levelsWon() const { return won_; }
    int gameOvers() const { return gameOvers_; }

private:
    std::string checkGame();
    std::string checkScene();
    std::string checkLevel(const level::LevelScreen& level);
    std::string checkScore(const level::LevelScreen& level);
    std::string checkTouches(const level::LevelScreen& level);
    std::string checkEnd(const level::LevelScreen& level);
    // What stays the same for every screen of one level: its task rows and selectable rows.
    void learn(const level::LevelScreen& level);
    bool isDone(const level::LevelScreen& level, int row) const;

    eng::Size window_{};
    std::set<std::string> screens_;
    std::string scene_;
    int won_ = 0;
    int gameOvers_ = 0;
    int lastHints_ = 0;
    // The level screen on now: what it scored, heard and showed so far.
    int lastScore_ = 0;
    int scoreLines_ = 0;
    int lastScoreLine_ = 0;
    bool touchUpHeard_ = false;
    std::vector<char> done_;                          // by row: whether its task was done at the last check
    const level::LevelDefinition* learnt_ = nullptr;  // the level the rows below are of
    std::vector<int> taskRows_;                       // drag items and tap items, sorted
    std::vector<int> selectable_;
    // What the level screen showed of its end, to see that each comes once.
    const void* celebration_ = nullptr;
    const void* completionMenu_ = nullptr;
    const void* gameOverMenu_ = nullptr;
    int endedAt_ = -1;    // elapsed seconds when the first end popup came up
    std::string broken_;  // what a log line broke, reported by the next check
};

}  // namespace host::monkey
