/*
 * Checks a tidying level against its layout table and plays its tasks through touches, expecting
 * the score, popup, particle, sound and shown copies after each one. The free functions compare a
 * built screen with its rows or look things up in it, while the LevelPlay methods move a finger
 * and call those functions. A task helper reads the score first, clears the records, touches, then
 * hands over to expectTaskDone and liftAndSettle. shownCopies_ carries state from one task to the
 * next, so a copy has to be entered there before expectTaskDone compares visibility.
 */
#include "support/level_checks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

// --- points and boxes -----------------------------------------------------------

::testing::AssertionResult samePoint(eng::Vec2 actual, eng::Vec2 expected) {
    // Each axis has to be less than 0.001 off on its own. A NaN coordinate makes the comparison
    // false and so counts as a failure.
    if (std::abs(actual.x - expected.x) < 1e-3f && std::abs(actual.y - expected.y) < 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

// The rectangle starts at its lower corner: centre (100, 50) with size 20x10 gives x 90, y 45.
eng::Rect boxAround(eng::Vec2 centre, eng::Size size) {
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

// Takes the larger of the low edges and the smaller of the high edges on each axis: spans 0 to 10
// and 6 to 20 meet in 6 to 10, middle 8. Boxes that do not meet give the middle of the gap
// instead, a point in neither box, so callers need boxes that overlap.
eng::Vec2 middleOfOverlap(const eng::Rect& a, const eng::Rect& b) {
    return {(std::max(a.minX(), b.minX()) + std::min(a.maxX(), b.maxX())) / 2,
            (std::max(a.minY(), b.minY()) + std::min(a.maxY(), b.maxY())) / 2};
}

std::size_t drawIndex(const level::LevelScreen& screen, int row) {
    const auto& children = screen.children();
    // Only direct children are searched. A row whose node is not among them yields the number of
    // children, one past the last valid index.
    const auto it = std::find_if(children.begin(), children.end(),
                                 [&](const auto& c) { return c.get() == screen.node(row); });
    return static_cast<std::size_t>(it - children.begin());
}

// --- the layout -----------------------------------------------------------------

void PrintTo(const Window& w, std::ostream* out) { *out << w.width << "x" << w.height; }

std::string windowName(const ::testing::TestParamInfo<Window>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

std::vector<level::LayoutRow> allRows(std::span<const level::LayoutRow> first,
                                      std::span<const level::LayoutRow> second) {
    std::vector<level::LayoutRow> rows(first.begin(), first.end());
    rows.insert(rows.end(), second.begin(), second.end());
    return rows;
}

namespace {

eng::Vec2 expectedPosition(const level::Place& place, eng::Size window) {
    switch (place.at) {
        case level::At::WindowCentre: return {window.width / 2, window.height / 2};
        case level::At::Screen: return {place.x, place.y};
        case level::At::Design: break;
    }
    // Scales from the 1024x768 design to the window: (512, 384) becomes (1024, 768) in a 2048x1536
    // window. The result is compared exactly, so regrouping the multiplication and division could
    // fail a check by a rounding bit.
    return {place.x * window.width / 1024, place.y * window.height / 768};
}

void expectBuiltAsRowSays(const eng::Node& n, const level::LayoutRow& row, eng::Size window) {
    ASSERT_NE(n.picture(), nullptr);
    EXPECT_EQ(*n.picture(), row.picture);
    const eng::Vec2 expected = expectedPosition(row.place, window);
    EXPECT_EQ(n.position().x, expected.x);
    EXPECT_EQ(n.position().y, expected.y);
    EXPECT_EQ(n.zOrder(), row.z);
    const float sx = window.width / 1024, sy = window.height / 768;
    // A particle's x scale follows the window's height and leaves out the row's scale. In a
    // 2048x768 window with a row scale of 1, a particle is expected at 1 by 1 and any other look
    // at 2 by 1.
    EXPECT_FLOAT_EQ(n.scaleX(), row.look == level::Look::Particle ? sy : sx * row.scale);
    EXPECT_FLOAT_EQ(n.scaleY(), sy * row.scale);
    EXPECT_EQ(n.visible(), row.start == level::Start::Shown);
    EXPECT_EQ(n.opacity(), 255);
}

}  // namespace

void expectBuiltAsTableSays(const level::LevelScreen& screen, std::span<const level::LayoutRow> rows,
                            eng::Size window) {
    for (const level::LayoutRow& row : rows) {
        SCOPED_TRACE("row " + std::to_string(row.row));
        const eng::Node* n = screen.node(row.row);
        // A missing node ends the whole check here, so later rows go unexamined. A failed
        // assertion inside expectBuiltAsRowSays leaves only that helper, and the loop goes on.
        ASSERT_NE(n, nullptr);
        expectBuiltAsRowSays(*n, row, window);
    }
}

void expectNumberedInBuildOrder(std::span<const level::LayoutRow> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Row numbers start at 1, so index 0 must hold row 1. A gap, a repeat or a swap in the
        // table fails.
        EXPECT_EQ(rows[i].row, static_cast<int>(i) + 1) << "table row " << i + 1;
    }
}

void expectAddedInTableOrder(const level::LevelScreen& screen, std::span<const level::LayoutRow> rows) {
    // Starting below zero lets the first node have order 0. After that each order must be strictly
    // greater than the one before.
    int previous = -1;
    for (const level::LayoutRow& row : rows) {
        const eng::Node* n = screen.node(row.row);
        ASSERT_NE(n, nullptr) << "row " << row.row;
        EXPECT_GT(n->orderAdded(), previous) << "row " << row.row << " built out of table order";
        previous = n->orderAdded();
    }
}

void expectHudPicturesBetween(const level::LevelScreen& screen, int before, int after) {
    ASSERT_NE(screen.node(before), nullptr) << "row " << before;
    ASSERT_NE(screen.node(after), nullptr) << "row " << after;
    // Two HUD nodes stand for the group: the bar must come after row `before`, and the hint button
    // ahead of row `after`.
    EXPECT_GT(screen.hud().bar->orderAdded(), screen.node(before)->orderAdded());
    EXPECT_LT(screen.hud().hintButton->orderAdded(), screen.node(after)->orderAdded());
}

// --- what a task shows ----------------------------------------------------------

const eng::Node* newestParticle(const eng::Node& screen) {
    const eng::Node* newest = nullptr;
    for (const auto& child : screen.children()) {
        // Going through std::string compares the text of the kind, not the address of a literal.
        if (std::string(child->kind()) != "particle") continue;
        if (!newest || child->orderAdded() > newest->orderAdded()) newest = child.get();
    }
    return newest;
}

void expectNewestParticle(const eng::Node& screen, const std::string& file, eng::Vec2 at, int z) {
    const eng::Node* effect = newestParticle(screen);
    ASSERT_NE(effect, nullptr) << "no particle effect plays";
    EXPECT_EQ(*effect->picture(), file);
    EXPECT_EQ(effect->position().x, at.x);
    EXPECT_EQ(effect->position().y, at.y);
    EXPECT_EQ(effect->zOrder(), z);
}

std::string clockText(int elapsedSeconds) {
    char text[16];
    // Minutes wrap at the hour: 3725 s is 62 minutes and 5 seconds, shown as 02:05.
    std::snprintf(text, sizeof text, "%02d:%02d", elapsedSeconds / 60 % 60, elapsedSeconds % 60);
    return text;
}

// The pointer leads into the definition's own list, so it must not outlive the definition. Null
// means no drag item has that row.
const level::DragItem* findDragItem(const level::LevelDefinition& definition, int row) {
    for (const level::DragItem& item : definition.dragItems) {
        if (item.row == row) return &item;
    }
    return nullptr;
}

const level::DragItem& dragItem(const level::LevelDefinition& definition, int row) {
    const level::DragItem* item = findDragItem(definition, row);
    if (!item) throw std::runtime_error("no drag item in row " + std::to_string(row));
    return *item;
}

// --- playing a room -------------------------------------------------------------

eng::Vec2 LevelPlay::grab(int row) const {
    const auto p = aiming::grabPoint(level(), row);
    // The failure is recorded without stopping the test, which carries on from the row's own
    // position.
    if (!p) ADD_FAILURE() << "no point selects row " << row;
    return p.value_or(at(row));
}

void LevelPlay::carry(int row, eng::Vec2 to, int steps) { GameFixture::carry(grab(row), to, steps); }

void LevelPlay::release(eng::Vec2 finger) {
    up(finger);
    wait(0.6);
}

// The finger must already be down. It swings one unit sideways on alternate moves until the patch
// is off screen. A result of 60 can mean wiped on the last move or not wiped at all, and a patch
// already gone gives 0.
int LevelPlay::rubUntilWiped(int patch, eng::Vec2 finger) {
    int moves = 0;
    while (moves < 60 && at(patch) != kOffScreen) {
        move({finger.x + static_cast<float>(moves % 2), finger.y});
        ++moves;
    }
    return moves;
}

std::vector<std::string> LevelPlay::effectsPlayed() const {
    std::vector<std::string> files;
    for (const auto& c : audioCalls()) {
        if (c.op == eng::AudioOp::EffectPlay) files.push_back(c.file);
    }
    return files;
}

// Looks at the newest particle only, so call it before another effect starts. `before` is the
// score read ahead of the task.
void LevelPlay::expectTaskDone(int before, int popupZ, const char* particle, int particleZ, eng::Vec2 particleAt) {
    const auto& s = level();
    EXPECT_EQ(s.score(), before + 10);
    ASSERT_NE(s.latestScorePopup(), nullptr);
    EXPECT_EQ(s.latestScorePopup()->zOrder(), popupZ);
    expectNewestParticle(s, particle, particleAt, particleZ);
}

void LevelPlay::liftAndSettle(eng::Vec2 finger, int fullScore) {
    EXPECT_FALSE(logged("you win"));
    up(finger);
    // Read after the finger is up, so points given on release count towards the win.
    const bool won = level().score() == fullScore;
    EXPECT_EQ(countLogged("you win"), won ? 1 : 0);
    // Once won, the celebration comes with the next frame and the completion popup 3 s later.
    if (won) {
        frames(1);
    } else {
        wait(0.5);
    }
}

void LevelPlay::expectTaskDone(int before, int popupZ, const char* particle, int particleZ, eng::Vec2 particleAt,
                               const char* sound) {
    expectTaskDone(before, popupZ, particle, particleZ, particleAt);
    if (sound) {
        // The whole list is compared, so a second effect fails as well. The records must have been
        // cleared since the previous task.
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{sound});
    } else {
        EXPECT_TRUE(effectsPlayed().empty()) << "the task is silent in this level";
    }
    expectShownCopies();
}

void LevelPlay::placeOnTarget(const level::DragItem& item, int toyPopupZ) {
    SCOPED_TRACE("drag item, row " + std::to_string(item.row));
    const auto& s = level();
    const int before = s.score();
    const eng::Vec2 to = at(item.target);
    clearRecords();
    carry(item.row, to);
    EXPECT_EQ(node(item.row).opacity(), 0);
    if (item.outcome == level::Outcome::Litter) {
        expectTaskDone(before, 0, "Right_click.plist", 10, to, "Recycle.wav");
    } else {
        // Entered first because expectTaskDone ends by comparing every copy's visibility with this
        // list.
        if (item.copy != 0) shownCopies_.push_back(item.copy);
        const int placeRow = item.particleAt == level::ParticleAt::Copy && item.copy != 0 ? item.copy : item.target;
        const int popupZ = item.scoring == level::Scoring::IsScoreToy ? toyPopupZ : 0;
        expectTaskDone(before, popupZ, "Stars.plist", item.particleZ, at(placeRow), "Tap2.wav");
    }
    move(to);
    EXPECT_EQ(s.score(), before + 10) << "a placed item carried on scores nothing more";
    liftAndSettle(to, s.definition().fullScore);
    // The item that completes the level cannot be carried again. Only one frame has followed the
    // lift, which leaves the completion popup still to come.
    if (s.score() == s.definition().fullScore) return;
    carry(item.row, to);
    EXPECT_EQ(s.score(), before + 10) << "a placed item carried there again scores nothing";
    release(to);
}

void LevelPlay::touchTapItem(const level::TapItem& item, int toyPopupZ) {
    SCOPED_TRACE("tap item, row " + std::to_string(item.row));
    const auto& s = level();
    const int before = s.score();
    const eng::Vec2 p = grab(item.row);
    clearRecords();
    // A tap item is done on touch down, so everything is checked before the finger lifts.
    down(p);
    EXPECT_EQ(node(item.row).opacity(), 0);
    shownCopies_.push_back(item.foundMarker);
    expectTaskDone(before, toyPopupZ, "Stars.plist", 2, at(item.foundMarker), "Tap.wav");
    liftAndSettle(p, s.definition().fullScore);
    if (s.score() == s.definition().fullScore) return;
    tap(p);
    EXPECT_EQ(s.score(), before + 10) << "a tap item found already does nothing";
}

void LevelPlay::rubPatch(int patch) {
    SCOPED_TRACE("dust patch, row " + std::to_string(patch));
    const auto& s = level();
    const level::LevelValues& values = s.definition().values;
    const int before = s.score();
    // Kept now because the patch is moved off screen when it scores, while the particle is
    // expected where it lay.
    const eng::Vec2 patchAt = at(patch);
    const eng::Vec2 finger = aiming::rubFinger(s, patch);
    down(grab(s.definition().brush.row));
    // Cleared after the brush is picked up, so sounds from that touch do not count against the
    // task.
    clearRecords();
    for (int i = 0; i < 51; ++i) move({finger.x + static_cast<float>(i % 2), finger.y});
    EXPECT_EQ(node(patch).opacity(), 0);
    EXPECT_EQ(s.score(), before) << "a faded patch scores only on the next rub";
    // Move 51 (i = 50) ended on this same point, so the scoring rub needs no change of position.
    move(finger);
    EXPECT_EQ(at(patch), kOffScreen);
    const bool recycles = values.afterClean == level::AfterClean::RecycleThenEndMove;
    expectTaskDone(before, 0, values.cleanParticle, 10, patchAt, recycles ? "Recycle.wav" : nullptr);
    liftAndSettle(finger, s.definition().fullScore);
}

// `skipped` is a row number, and one found in none of the three lists leaves nothing out.
void LevelPlay::playAllTasksBut(int toyPopupZ, int skipped) {
    const level::LevelDefinition& d = level().definition();
    for (const level::DragItem& item : d.dragItems) {
        if (item.row != skipped) placeOnTarget(item, toyPopupZ);
    }
    for (const level::TapItem& item : d.tapItems) {
        if (item.row != skipped) touchTapItem(item, toyPopupZ);
    }
    for (int patch : d.brush.patches) {
        if (patch != skipped) rubPatch(patch);
    }
}

void LevelPlay::expectShownCopies() const {
    const level::LevelDefinition& d = level().definition();
    std::vector<int> rows;
    for (const level::DragItem& item : d.dragItems) {
        if (item.copy != 0) rows.push_back(item.copy);
    }
    for (const level::TapItem& item : d.tapItems) rows.push_back(item.foundMarker);
    // Checked both ways: a listed copy must be visible and an unlisted one hidden.
    for (int row : rows) {
        const bool shown = std::find(shownCopies_.begin(), shownCopies_.end(), row) != shownCopies_.end();
        EXPECT_EQ(node(row).visible(), shown) << "row " << row;
    }
}

void LevelPlay::expectFullCleanCelebration() const {
    ASSERT_NE(level().celebration(), nullptr);
    EXPECT_EQ(*level().celebration()->picture(), "Full Clean.plist");
}

void LevelPlay::expectCompletionPopupAfterThreeSeconds(const char* scoreText) {
    const auto& s = level();
    // Call this straight after the winning lift. The two waits bracket the 3 s mark, at 2.9 s and
    // 3.1 s, and a longer delay beforehand would let the popup appear too early for the first
    // check.
    wait(2.9);
    EXPECT_EQ(s.endPopup().completionMenu, nullptr) << "the popup must wait 3 s";
    wait(0.2);
    ASSERT_NE(s.endPopup().completionMenu, nullptr);
    EXPECT_EQ(s.endPopup().stars.size(), 3u);
    EXPECT_EQ(*s.endPopup().scoreLabel->text(), scoreText);
    EXPECT_EQ(*s.endPopup().timeLabel->text(), clockText(s.elapsedSeconds()));
}
