#pragma once
// What the tests of the five rooms check in the same way: a room's layout
// table against the nodes it built, the newest particle effect, points and
// boxes on the window, and the moves of a player carrying, releasing and
// rubbing, through the real touch path of GameFixture.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "support/game_fixture.hpp"

// The point far outside every window, in raw window points: where the
// contact marker starts and where a wiped-away patch goes.
inline constexpr eng::Vec2 kOffScreen{10000, 10000};

// --- points and boxes -----------------------------------------------------------

// Equal to a thousandth of a point.
::testing::AssertionResult samePoint(eng::Vec2 actual, eng::Vec2 expected);
eng::Rect boxAround(eng::Vec2 centre, eng::Size size);
// The middle of the part two boxes share (they must meet).
eng::Vec2 middleOfOverlap(const eng::Rect& a, const eng::Rect& b);
// Position of a row's node in the drawing order: a lower index is drawn below.
std::size_t drawIndex(const level::LevelScreen& screen, int row);

// --- the layout -----------------------------------------------------------------

// A window size to build a room at, named "1024x768" in the test's name.
struct Window {
    int width;
    int height;
};
std::string windowName(const ::testing::TestParamInfo<Window>& info);
void PrintTo(const Window& w, std::ostream* out);

// A room's layout table: both runs, in build order.
std::vector<level::LayoutRow> allRows(std::span<const level::LayoutRow> first,
                                      std::span<const level::LayoutRow> second);
// Every row's node as its row says on a window of this size: its picture,
// position, z-order, scale (a particle effect takes one uniform scale, the
// window's vertical one), visibility, and full opacity.
void expectBuiltAsTableSays(const level::LevelScreen& screen, std::span<const level::LayoutRow> rows,
                            eng::Size window);
// The rows are numbered 1, 2, 3, ... in build order: one row per table row.
void expectNumberedInBuildOrder(std::span<const level::LayoutRow> rows);
// Each row's node was added after the one before it.
void expectAddedInTableOrder(const level::LevelScreen& screen, std::span<const level::LayoutRow> rows);
// The heads-up display's pictures were built after row `before` and before row `after`.
void expectHudPicturesBetween(const level::LevelScreen& screen, int before, int after);

// --- what a task shows ----------------------------------------------------------

// The particle effect added last to the screen (each task adds its own), if any.
const eng::Node* newestParticle(const eng::Node& screen);
void expectNewestParticle(const eng::Node& screen, const std::string& file, eng::Vec2 at, int z);
// The clock as the heads-up display and the end popups write it: "mm:ss".
std::string clockText(int elapsedSeconds);

// The drag item of a layout row, or nullptr when the row has none.
const level::DragItem* findDragItem(const level::LevelDefinition& definition, int row);
// The same for a row the test knows to be a drag item; any other row throws.
const level::DragItem& dragItem(const level::LevelDefinition& definition, int row);

// --- playing a room -------------------------------------------------------------

// A room's tests: the running level screen played through the touch path.
class LevelPlay : public GameFixture {
protected:
    eng::Node& node(int row) const { return *level().node(row); }
    eng::Vec2 at(int row) const { return node(row).position(); }
    // A point that selects (or taps) the row; the test fails when there is none.
    eng::Vec2 grab(int row) const;

    // Touch-down on the row's object and carry it to `to` along a line, the finger kept down.
    void carry(int row, eng::Vec2 to, int steps = 10);
    // Lift the finger and let a carried object glide home.
    void release(eng::Vec2 finger);
    // Moves the brush, already picked up, to and fro by one point around
    // `finger` until `patch` is wiped away (60 moves at the most); returns the moves made.
    int rubUntilWiped(int patch, eng::Vec2 finger);
    // The files of the sound effects played since the last clearRecords().
    std::vector<std::string> effectsPlayed() const;

    // A task's checks, made right after the event that did it: exactly 10
    // more points than `before`, the pop-up at its z and the task's particle
    // effect where the task says.
    void expectTaskDone(int before, int popupZ, const char* particle, int particleZ, eng::Vec2 particleAt);
    // The touch-up after a task: the win comes with it only once the score is
    // full; then one frame brings the celebration, else the level settles for 0.5 s.
    void liftAndSettle(eng::Vec2 finger, int fullScore);

    // The tasks of the running level done one by one through the touch path,
    // each checked against what its task row says: exactly 10 points, the
    // pop-up at its z, its particle effect where and at the z the row says,
    // its sound, the placed copy or found marker shown (and no other), and
    // the win with the touch-up after the last task and no sooner.
    //
    // `toyPopupZ` is the z the level's isScoreToy pop-up must stand at.
    //
    // A drag item carried onto its target; carried on, and carried there
    // again once done, it scores nothing more.
    void placeOnTarget(const level::DragItem& item, int toyPopupZ);
    // A tap item touched; touched again, it does nothing.
    void touchTapItem(const level::TapItem& item, int toyPopupZ);
    // The brush picked up and rubbed with its contact marker on the patch:
    // 51 moves fade it without a score, the 52nd wipes it away.
    void rubPatch(int patch);
    // Every task of the level but the one of row `skipped` (0: none): the drag
    // items, then the tap items, then the dust patches, in table order.
    void playAllTasksBut(int toyPopupZ, int skipped = 0);
    // Of the placed copies and found markers, only those of the tasks done show.
    void expectShownCopies() const;

    // The celebration that plays once the score is full.
    void expectFullCleanCelebration() const;
    // The completion popup is not there 2.9 s after the win and is 0.2 s
    // later, with three stars, the score and the clock.
    void expectCompletionPopupAfterThreeSeconds(const char* scoreText);

private:
    // Checks the task just done by the touch in progress.
    void expectTaskDone(int before, int popupZ, const char* particle, int particleZ, eng::Vec2 particleAt,
                        const char* sound);
    std::vector<int> shownCopies_;
};
