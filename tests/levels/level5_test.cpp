// Level 5, the office: what is its own in its layout and its tasks, played
// through the real touch path. What every level does alike is in levels_test.cpp.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shell/game_state.hpp"
#include "levels/level5/level5_rows.hpp"
#include "levels/level_tables.hpp"
#include "menus/HelloWorld.hpp"
#include "menus/Select_Levels.hpp"
#include "support/level_checks.hpp"

namespace {

using namespace level5;
using eng::Vec2;

constexpr int kFullScore = 290;
constexpr int kEffectZ = 10;
constexpr const char* kNextButton = "level complete_next_btn.png";

// What finishing each drag item shows, in design units, in the order of the
// office's selection test.
struct DragTask {
    const char* label;
    int row;
    int target;           // the marker it must be carried onto
    const char* effect;   // the particle effect that plays
    Vec2 effectAt;        // where it plays
    int copy;             // the placed copy that appears; 0: nothing appears
};

// clang-format off
const DragTask kDragTasks[] = {
    {"bottal",        18, 45, "Right_click.plist", {50, 177},  0},
    {"first paper1",  19, 45, "Right_click.plist", {50, 177},  0},
    {"second paper1", 20, 45, "Right_click.plist", {50, 177},  0},
    {"third paper1",  21, 45, "Right_click.plist", {50, 177},  0},
    {"fourth paper1", 22, 45, "Right_click.plist", {50, 177},  0},
    {"banana1",       23, 45, "Right_click.plist", {50, 177},  0},
    {"banana2",       24, 45, "Right_click.plist", {50, 177},  0},
    {"tin",           25, 45, "Right_click.plist", {50, 177},  0},
    {"paper2",        27, 45, "Right_click.plist", {50, 177},  0},
    {"recycle",       26, 45, "Right_click.plist", {50, 177},  0},
    {"book1",         28, 46, "Stars.plist",       {799, 370}, 55},  // the one effect at its copy, not its marker
    {"fileblue",      31, 47, "Stars.plist",       {144, 407}, 56},
    {"first file1",   29, 48, "Stars.plist",       {510, 564}, 57},  // both file1 items go to the file marker
    {"second file1",  30, 48, "Stars.plist",       {510, 564}, 58},
    {"watch2",        32, 49, "Stars.plist",       {226, 411}, 59},
    {"penstand",      33, 50, "Stars.plist",       {664, 388}, 60},
    {"punch",         34, 51, "Stars.plist",       {389, 426}, 61},
    {"cutter",        35, 52, "Stars.plist",       {775, 515}, 0},   // vanishes at the box
    {"teacup",        38, 53, "Stars.plist",       {632, 361}, 64},
    {"pen",           40, 52, "Stars.plist",       {775, 515}, 0},   // vanishes at the box
    {"stapler",       41, 52, "Stars.plist",       {775, 515}, 0},   // vanishes at the box
    {"tea&cup",       42, 54, "Stars.plist",       {756, 415}, 66},
    {"coke",          43, 45, "Right_click.plist", {50, 177},  0},
};

struct TapTask {
    const char* label;
    int row;
    int found;
};
const TapTask kTapTasks[] = {{"certy", 36, 62}, {"photoframe", 37, 63}, {"phone1", kPhone1, 65}};

const int kWaterPatches[] = {15, 16, 17};
// clang-format on

class Office : public LevelPlay {
protected:
    level::LevelScreen& office() const { return level(); }
    Vec2 design(Vec2 p) const { return office().design(p.x, p.y); }

    // Carries the row's item to `to` and lets go there.
    void dropOnto(int row, Vec2 to) {
        carry(row, to, 8);
        up(to);
    }

    // Rubs with the brush, already picked up, until `patch` is wiped away (or clearly never will be).
    void wipe(int patch, Vec2 finger) {
        rubUntilWiped(patch, finger);
        EXPECT_EQ(at(patch), kOffScreen) << "patch row " << patch;
    }

    // Of the placed copies and found markers, exactly `shown` are visible.
    void expectShownCopies(const std::set<int>& shown) const {
        for (int row = kFirstCopy; row <= kLastRow; ++row) {
            EXPECT_EQ(node(row).visible(), shown.count(row) == 1) << "row " << row;
        }
    }

    eng::Button* completionButton(const std::string& picture) const {
        const eng::Menu* menu = office().endPopup().completionMenu;
        if (!menu) return nullptr;
        for (const auto& child : menu->children()) {
            if (*child->picture() == picture) return static_cast<eng::Button*>(child.get());
        }
        return nullptr;
    }

    // Every task of the running level through the touch path, as quickly as
    // a player could, then the 3 s until the completion popup.
    void playToCompletionPopup() {
        const level::LevelDefinition& d = office().definition();
        for (const level::DragItem& item : d.dragItems) dropOnto(item.row, at(item.target));
        for (const level::TapItem& item : d.tapItems) tap(grab(item.row));
        for (int patch : d.brush.patches) {
            const Vec2 finger = aiming::rubFinger(office(), patch);
            down(grab(d.brush.row));
            wipe(patch, finger);
            up(finger);
        }
        wait(3.1);
    }
};

// --- the room as set-up builds it ---------------------------------------------------

// Only the copies and found markers start hidden, and only the markers lie behind the background.
TEST_F(Office, OnlyTheCopiesStartHiddenAndOnlyTheMarkersLieBehindTheBackground) {
    const level::LevelScreen& screen = openLevel(5);
    const level::Layout& table = screen.definition().layout;
    const auto rows = allRows(table.firstRun, table.secondRun);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kLastRow));
    for (const level::LayoutRow& row : rows) {
        SCOPED_TRACE("row " + std::to_string(row.row));
        EXPECT_EQ(row.start == level::Start::Hidden, row.row >= kFirstCopy);
        EXPECT_EQ(row.z == -1, row.row >= kContactMarker && row.row < kFirstCopy);
        EXPECT_EQ(node(row.row).visible(), row.row < kFirstCopy);
    }
}

// --- a whole game ----------------------------------------------------------------------

// Each drag item's effect and copy where the office's plan puts them.
TEST_F(Office, EachDragItemShowsItsEffectAndCopyWhereThePlanSays) {
    level::LevelScreen& screen = openLevel(5);
    int expected = 0;
    std::set<int> shown;
    for (const DragTask& task : kDragTasks) {
        SCOPED_TRACE(task.label);
        ASSERT_EQ(dragItem(screen.definition(), task.row).target, task.target);
        dropOnto(task.row, at(task.target));
        expected += 10;
        EXPECT_EQ(screen.score(), expected);
        EXPECT_EQ(node(task.row).opacity(), 0);
        expectNewestParticle(office(), task.effect, design(task.effectAt), kEffectZ);
        if (task.copy != 0) shown.insert(task.copy);
        expectShownCopies(shown);
    }
    for (const TapTask& task : kTapTasks) {
        SCOPED_TRACE(task.label);
        tap(grab(task.row));
        expected += 10;
        EXPECT_EQ(screen.score(), expected);
        shown.insert(task.found);
        expectShownCopies(shown);
    }
    for (int patch : kWaterPatches) {
        SCOPED_TRACE("water row " + std::to_string(patch));
        const Vec2 where = at(patch);
        const Vec2 finger = aiming::rubFinger(screen, patch);
        down(grab(kBrush));
        wipe(patch, finger);
        expected += 10;
        EXPECT_EQ(screen.score(), expected);
        expectNewestParticle(office(), "Brush Clean.plist", where, kEffectZ);
        up(finger);
    }
    EXPECT_EQ(screen.score(), kFullScore);
}

// --- the office's own cases -------------------------------------------------------------------

TEST_F(Office, TouchingPhone1TakesTheSelectionAndNothingEverMovesIt) {
    const level::LevelScreen& screen = openLevel(5);
    const Vec2 phone = at(kPhone1);
    // A placed item keeps its flag after the touch-up.
    dropOnto(28, at(46));
    ASSERT_TRUE(screen.isSelected(28));

    const Vec2 point = grab(kPhone1);
    down(point);
    EXPECT_FALSE(screen.isSelected(28));
    EXPECT_TRUE(screen.isSelected(kPhone1));
    EXPECT_EQ(screen.score(), 20);  // book1, and phone1 found by the same touch
    EXPECT_TRUE(node(65).visible());
    for (Vec2 p : {Vec2{300, 300}, Vec2{50, 177}, Vec2{775, 515}}) move(p);
    up({775, 515});
    wait(0.6);
    EXPECT_EQ(at(kPhone1), phone);
    EXPECT_EQ(at(28), design({143, 412}));
    EXPECT_EQ(screen.score(), 20);

    // Touched again, after the cutter has been put in the box, it only takes
    // the selection: there is no second find.
    dropOnto(35, at(52));
    ASSERT_TRUE(screen.isSelected(35));
    tap(point);
    EXPECT_FALSE(screen.isSelected(35));
    EXPECT_TRUE(screen.isSelected(kPhone1));
    EXPECT_EQ(screen.score(), 30);
    EXPECT_EQ(at(kPhone1), phone);
}

TEST_F(Office, OneMoveWipesTwoVanishedPatchesAndScoresBoth) {
    const level::LevelScreen& screen = openLevel(5);
    const eng::Rect first = node(15).boundingBox();
    const eng::Rect second = node(16).boundingBox();
    // The contact marker halfway between the two puddles, where both reach it.
    const Vec2 contact{(first.maxX() + second.minX()) / 2,
                       (std::max(first.minY(), second.minY()) + std::min(first.maxY(), second.maxY())) / 2};
    const Vec2 finger = contact + (aiming::rubFinger(screen, 15) - at(15));

    down(grab(kBrush));
    for (int step = 0; step < 51; ++step) move({finger.x + static_cast<float>(step % 2), finger.y});
    ASSERT_TRUE(node(kContactMarker).boundingBox().intersects(first));
    ASSERT_TRUE(node(kContactMarker).boundingBox().intersects(second));
    EXPECT_EQ(node(15).opacity(), 0);
    EXPECT_EQ(node(16).opacity(), 0);
    EXPECT_EQ(screen.score(), 0);

    move(finger);
    EXPECT_EQ(screen.score(), 20);
    EXPECT_EQ(at(15), kOffScreen);
    EXPECT_EQ(at(16), kOffScreen);
    EXPECT_EQ(node(17).opacity(), 255);
    up(finger);
}

TEST_F(Office, CompletionPopupHasNoNextButtonAndItsThreeButtonsWork) {
    openLevel(5);
    playToCompletionPopup();
    struct Expected {
        const char* picture;
        float x;
    };
    const Expected kButtons[] = {{"Comp_level.png", 325}, {"level complete_replay.png", 520}, {"complete_fb_btn.png", 700}};
    ASSERT_NE(office().endPopup().completionMenu, nullptr);
    EXPECT_EQ(office().endPopup().completionMenu->children().size(), 3u);
    EXPECT_EQ(completionButton(kNextButton), nullptr);
    for (const Expected& b : kButtons) {
        SCOPED_TRACE(b.picture);
        const eng::Button* button = completionButton(b.picture);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->position(), design({b.x, 235}));
    }

    tap(design({700, 235}));
    EXPECT_EQ(std::count(hostCommands_.begin(), hostCommands_.end(), "share"), 1);

    tap(design({520, 235}));
    wait(1.1);
    ASSERT_EQ(sceneName(), "Level_Screen_5");
    EXPECT_EQ(office().score(), 0);

    playToCompletionPopup();
    tap(design({325, 235}));
    wait(0.6);
    EXPECT_EQ(sceneName(), "Select_Levels");
}

TEST_F(Office, AllFiveLevelsPlayFromTheLevelSelectionThroughTheNextButtons) {
    start();
    tap(screen<HelloWorld>()->playButton()->position());
    wait(1.6);
    ASSERT_EQ(sceneName(), "Select_Levels");
    tap(screen<Select_Levels>()->row(4)->position());  // the level 1 button, then the four tips pages
    wait(0.4);
    for (int page = 1; page <= 4; ++page) {
        tap(screen<Select_Levels>()->skipButton()->position());
        wait(1.0);
    }
    wait(0.2);

    for (int number = 1; number <= 5; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        ASSERT_EQ(sceneName(), "Level_Screen_" + std::to_string(number));
        playToCompletionPopup();
        ASSERT_EQ(office().score(), office().definition().fullScore);
        ASSERT_NE(office().endPopup().completionMenu, nullptr);
        const eng::Button* next = completionButton(kNextButton);
        if (number == 5) {
            EXPECT_EQ(next, nullptr);
            break;
        }
        ASSERT_NE(next, nullptr);
        tap(next->position());
        wait(1.1);
    }
}

}  // namespace
