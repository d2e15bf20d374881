#include "support/level_checks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

// --- points and boxes -----------------------------------------------------------

::testing::AssertionResult samePoint(eng::Vec2 actual, eng::Vec2 expected) {
    if (std::abs(actual.x - expected.x) < 1e-3f && std::abs(actual.y - expected.y) < 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

eng::Rect boxAround(eng::Vec2 centre, eng::Size size) {
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

eng::Vec2 middleOfOverlap(const eng::Rect& a, const eng::Rect& b) {
    return {(std::max(a.minX(), b.minX()) + std::min(a.maxX(), b.maxX())) / 2,
            (std::max(a.minY(), b.minY()) + std::min(a.maxY(), b.maxY())) / 2};
}

std::size_t drawIndex(const level::LevelScreen& screen, int row) {
    const auto& children = screen.children();
    const auto it = std::find_if(children.begin(), children.end(),
                                 [&](const auto& c) { return c.get() == screen.node(row); });
    return static_cast<std::size_t>(it - children.begin());
}

// --- the layout -----------------------------------------------------------------

std::string windowName(const ::testing::TestParamInfo<Window>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

std::vector<level::LayoutRow> allRows(std::span<const level::LayoutRow> first,
                                      std::span<const level::LayoutRow> second) {
    std::vector<level::LayoutRow> rows(first.begin(), first.end());
    rows.insert(rows.end(), second.begin(), second.end());
    return rows;
}

eng::Vec2 expectedPosition(const level::Place& place, eng::Size window) {
    switch (place.at) {
        case level::At::WindowCentre: return {window.width / 2, window.height / 2};
        case level::At::Screen: return {place.x, place.y};
        case level::At::Design: break;
    }
    return {place.x * window.width / 1024, place.y * window.height / 768};
}

namespace {

void expectBuiltAsRowSays(const eng::Node& n, const level::LayoutRow& row, eng::Size window) {
    ASSERT_NE(n.picture(), nullptr);
    EXPECT_EQ(*n.picture(), row.picture);
    const eng::Vec2 expected = expectedPosition(row.place, window);
    EXPECT_EQ(n.position().x, expected.x);
    EXPECT_EQ(n.position().y, expected.y);
    EXPECT_EQ(n.zOrder(), row.z);
    const float sx = window.width / 1024, sy = window.height / 768;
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
        ASSERT_NE(n, nullptr);
        expectBuiltAsRowSays(*n, row, window);
    }
}

void expectNumberedInBuildOrder(std::span<const level::LayoutRow> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].row, static_cast<int>(i) + 1) << "table row " << i + 1;
    }
}

void expectAddedInTableOrder(const level::LevelScreen& screen, std::span<const level::LayoutRow> rows) {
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
    EXPECT_GT(screen.hud().bar->orderAdded(), screen.node(before)->orderAdded());
    EXPECT_LT(screen.hud().hintButton->orderAdded(), screen.node(after)->orderAdded());
}

// --- what a task shows ----------------------------------------------------------

const eng::Node* newestParticle(const eng::Node& screen) {
    const eng::Node* newest = nullptr;
    for (const auto& child : screen.children()) {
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
    std::snprintf(text, sizeof text, "%02d:%02d", elapsedSeconds / 60 % 60, elapsedSeconds % 60);
    return text;
}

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
    const auto p = level::grabPoint(level(), row);
    if (!p) ADD_FAILURE() << "no point selects row " << row;
    return p.value_or(at(row));
}

void LevelPlay::carry(int row, eng::Vec2 to, int steps) { GameFixture::carry(grab(row), to, steps); }

void LevelPlay::release(eng::Vec2 finger) {
    up(finger);
    wait(0.6);
}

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
    EXPECT_EQ(countLogged("you win"), level().score() == fullScore ? 1 : 0);
    wait(0.5);
}

void LevelPlay::rubAway(int brush, int patch, const char* particle, int fullScore) {
    SCOPED_TRACE("dust patch, row " + std::to_string(patch));
    const int before = level().score();
    const eng::Vec2 patchAt = at(patch);
    const eng::Vec2 finger = level::rubFinger(level(), patch);
    down(grab(brush));
    EXPECT_EQ(rubUntilWiped(patch, finger), 52);
    expectTaskDone(before, 0, particle, 10, patchAt);
    liftAndSettle(finger, fullScore);
}

void LevelPlay::expectScored(const char* task) {
    expectedScore_ += 10;
    EXPECT_EQ(level().score(), expectedScore_) << task;
    EXPECT_EQ(countLogged("you win"), 0) << task;
}

void LevelPlay::wipeInPlaythrough(int brush, int patch, const char* task) {
    down(grab(brush));
    const eng::Vec2 finger = level::rubFinger(level(), patch);
    for (int i = 0; i < 51; ++i) move(finger);
    EXPECT_EQ(node(patch).opacity(), 0);
    EXPECT_EQ(level().score(), expectedScore_) << "a faded patch scores only on the next rub";
    move(finger);
    expectScored(task);
    EXPECT_EQ(at(patch), kOffScreen);
    release(finger);
}

void LevelPlay::placeEveryDragItemToTheWin(int fullScore, const char* scoreText) {
    const auto& s = level();
    const auto items = s.definition().dragItems;
    for (const level::DragItem& item : items) {
        SCOPED_TRACE(item.row);
        carry(item.row, at(item.target));
        expectScored("drag item");
        EXPECT_EQ(node(item.row).opacity(), 0);
        move(at(item.target));  // a placed item carried on scores nothing more
        EXPECT_EQ(s.score(), expectedScore_);
        if (&item != &items.back()) release(at(item.target));
    }

    EXPECT_EQ(s.score(), fullScore);
    up(at(items.back().target));
    EXPECT_EQ(countLogged("you win"), 1);
    frames(1);
    ASSERT_NO_FATAL_FAILURE(expectFullCleanCelebration());
    ASSERT_NO_FATAL_FAILURE(expectCompletionPopupAfterThreeSeconds(scoreText));
    EXPECT_EQ(s.score(), fullScore);
}

void LevelPlay::expectFullCleanCelebration() const {
    ASSERT_NE(level().celebration(), nullptr);
    EXPECT_EQ(*level().celebration()->picture(), "Full Clean.plist");
}

void LevelPlay::expectThreeStarPopupAtThreeSeconds(int menuZ, const char* scoreText) {
    const auto& s = level();
    EXPECT_FALSE(s.touchEnabled());
    EXPECT_EQ(s.endPopup().completionMenu, nullptr);

    wait(3);
    ASSERT_NE(s.endPopup().completionMenu, nullptr);
    EXPECT_EQ(s.endPopup().completionMenu->zOrder(), menuZ);
    EXPECT_EQ(s.endPopup().stars.size(), 3u);
    EXPECT_EQ(*s.endPopup().scoreLabel->text(), scoreText);
    EXPECT_EQ(*s.endPopup().timeLabel->text(), *s.hud().timeLabel->text());
    EXPECT_LE(s.elapsedSeconds(), 99);
}

void LevelPlay::expectCompletionPopupAfterThreeSeconds(const char* scoreText) {
    const auto& s = level();
    wait(2.9);
    EXPECT_EQ(s.endPopup().completionMenu, nullptr) << "the popup must wait 3 s";
    wait(0.2);
    ASSERT_NE(s.endPopup().completionMenu, nullptr);
    EXPECT_EQ(s.endPopup().stars.size(), 3u);
    EXPECT_EQ(*s.endPopup().scoreLabel->text(), scoreText);
    EXPECT_EQ(*s.endPopup().timeLabel->text(), clockText(s.elapsedSeconds()));
}
