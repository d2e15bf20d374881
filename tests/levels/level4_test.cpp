// Level 4 (the yard) played through the real touch path.
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Screen.hpp"
#include "levels/level4/level4_tables.hpp"
#include "support/game_fixture.hpp"

namespace {

using level::LayoutRow;

constexpr int kDuster = 5;
constexpr int kFlower = 22;
constexpr int kGrass1 = 23;
constexpr int kGrass2 = 24;
constexpr int kGrass3 = 25;
constexpr int kGrass4 = 26;
constexpr int kDustbinTarget = 37;
constexpr int kBasketTarget = 38;
constexpr int kContactMarker = 39;
constexpr int kParkingPlace = 40;
constexpr int kFullScore = 280;

// Where a layout row's node must stand on a window of the given size.
eng::Vec2 expectedPosition(const level::Place& p, eng::Size window) {
    switch (p.at) {
        case level::At::WindowCentre: return {window.width / 2, window.height / 2};
        case level::At::Screen: return {p.x, p.y};
        case level::At::Design: break;
    }
    return {p.x * window.width / 1024, p.y * window.height / 768};
}

std::vector<LayoutRow> allRows() {
    std::vector<LayoutRow> rows(level4::firstRun().begin(), level4::firstRun().end());
    rows.insert(rows.end(), level4::secondRun().begin(), level4::secondRun().end());
    return rows;
}

// The particle effect added last to the level screen, if any.
const eng::Node* newestParticle(const eng::Node& screen) {
    const eng::Node* newest = nullptr;
    for (const auto& child : screen.children()) {
        if (std::string(child->kind()) != "particle") continue;
        if (!newest || child->orderAdded() > newest->orderAdded()) newest = child.get();
    }
    return newest;
}

class Level4 : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        s_ = &openLevel(4);
    }

    eng::Node& node(int row) const { return *s_->node(row); }
    eng::Vec2 at(int row) const { return node(row).position(); }

    eng::Vec2 grab(int row) const {
        const auto p = grabPoint(*s_, row);
        if (!p) ADD_FAILURE() << "no point selects row " << row;
        return p.value_or(at(row));
    }

    const level::DragItem& item(int row) const {
        for (const auto& d : s_->definition().dragItems) {
            if (d.row == row) return d;
        }
        throw std::runtime_error("no drag item in row " + std::to_string(row));
    }

    // Touch-down on the object and carry it to `to` along a line, finger kept down.
    void carry(int row, eng::Vec2 to, int steps = 10) {
        const eng::Vec2 from = grab(row);
        down(from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
    }

    // Lift the finger and let the carried object glide home.
    void release(eng::Vec2 at) {
        up(at);
        wait(0.6);
    }

    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> files;
        for (const auto& c : audioCalls()) {
            if (c.op == eng::AudioOp::EffectPlay) files.push_back(c.file);
        }
        return files;
    }

    // Where a node stands in drawing order among the screen's children.
    std::size_t drawIndex(int row) const {
        const auto& children = s_->children();
        const auto it = std::find_if(children.begin(), children.end(),
                                     [&](const auto& c) { return c.get() == &node(row); });
        return static_cast<std::size_t>(it - children.begin());
    }

    level::LevelScreen* s_ = nullptr;
};

// --- the layout ----------------------------------------------------------------------

class Level4Layout : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(Level4Layout, EveryNodeIsBuiltAsItsRowSays) {
    const int k = GetParam();
    const eng::Size window{1024.0f * k, 768.0f * k};
    const level::LevelScreen& s = openLevel(4, 1024 * k, 768 * k);
    for (const LayoutRow& row : allRows()) {
        SCOPED_TRACE(row.row);
        const eng::Node* n = s.node(row.row);
        ASSERT_NE(n, nullptr);
        ASSERT_NE(n->picture(), nullptr);
        EXPECT_EQ(*n->picture(), row.picture);
        EXPECT_EQ(n->position(), expectedPosition(row.place, window));
        EXPECT_EQ(n->zOrder(), row.z);
        EXPECT_FLOAT_EQ(n->scaleX(), row.scale * static_cast<float>(k));
        EXPECT_FLOAT_EQ(n->scaleY(), row.scale * static_cast<float>(k));
        EXPECT_EQ(n->visible(), row.start == level::Start::Shown);
        EXPECT_EQ(n->opacity(), 255);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Level4Layout, ::testing::Values(1, 2));

TEST_F(Level4, RowsAreBuiltInOrderAroundTheHeadsUpDisplay) {
    const auto first = level4::firstRun();
    const auto second = level4::secondRun();
    int previous = -1;
    for (const LayoutRow& row : allRows()) {
        EXPECT_GT(node(row.row).orderAdded(), previous) << "row " << row.row;
        previous = node(row.row).orderAdded();
    }
    EXPECT_GT(s_->hud().bar->orderAdded(), node(first.back().row).orderAdded());
    EXPECT_LT(s_->hud().hintButton->orderAdded(), node(second.front().row).orderAdded());
    EXPECT_GT(s_->hud().hintCountLabel->orderAdded(), node(second.back().row).orderAdded());
}

TEST_F(Level4, RightAfterSetUpOnlyTheYardAndItsObjectsShow) {
    for (int row = 1; row <= 40; ++row) EXPECT_TRUE(node(row).visible()) << "row " << row;
    for (int row = 41; row <= 51; ++row) EXPECT_FALSE(node(row).visible()) << "row " << row;
    EXPECT_EQ(at(kContactMarker), app::kOffScreenPoint);
    EXPECT_FLOAT_EQ(node(kDustbinTarget).boundingBox().width, 0.3f * 200);
    EXPECT_FLOAT_EQ(node(kBasketTarget).boundingBox().width, 0.5f * 160);
}

TEST_F(Level4, TheYardIsThreeLayersAndTheFruitLiesBetweenTheBasketsBackAndFront) {
    EXPECT_LT(drawIndex(1), drawIndex(2));
    EXPECT_LT(drawIndex(2), drawIndex(3));
    EXPECT_LT(drawIndex(3), drawIndex(4)) << "the layers lie under every object";
    constexpr int kBasketFront = 6, kBasketBack = 7, kBasketMiddle = 8;
    for (int copy = 41; copy <= 50; ++copy) {
        EXPECT_LT(drawIndex(kBasketBack), drawIndex(copy)) << "row " << copy;
        EXPECT_LT(drawIndex(copy), drawIndex(kBasketMiddle)) << "row " << copy;
    }
    EXPECT_LT(drawIndex(kBasketMiddle), drawIndex(kBasketFront));
    EXPECT_LT(drawIndex(kBasketFront), drawIndex(kDuster));
}

// --- the whole level -------------------------------------------------------------------

TEST_F(Level4, PlaysThroughToTheFullScoreAndCompletes) {
    int expected = 0;
    auto scored = [&](const char* task) {
        expected += 10;
        EXPECT_EQ(s_->score(), expected) << task;
        EXPECT_EQ(countLogged("you win"), 0) << task;
    };

    for (int patch : {kGrass1, kGrass2, kGrass3, kGrass4}) {
        SCOPED_TRACE(patch);
        down(grab(kDuster));
        const eng::Vec2 rub = rubPoint(*s_, patch);
        for (int i = 0; i < 51; ++i) move(rub);
        EXPECT_EQ(node(patch).opacity(), 0);
        EXPECT_EQ(s_->score(), expected) << "a faded patch scores only on the next rub";
        move(rub);
        scored("grass");
        EXPECT_EQ(at(patch), app::kOffScreenPoint);
        release(rub);
    }

    const auto items = s_->definition().dragItems;
    for (const level::DragItem& d : items) {
        SCOPED_TRACE(d.row);
        carry(d.row, at(d.target));
        scored("drag item");
        EXPECT_EQ(node(d.row).opacity(), 0);
        move(at(d.target));  // a placed item carried on scores nothing more
        EXPECT_EQ(s_->score(), expected);
        if (&d != &items.back()) release(at(d.target));
    }

    EXPECT_EQ(s_->score(), kFullScore);
    up(at(items.back().target));
    EXPECT_EQ(countLogged("you win"), 1);
    frames(1);
    ASSERT_NE(s_->celebration(), nullptr);
    EXPECT_EQ(*s_->celebration()->picture(), "Full Clean.plist");

    wait(2.9);
    EXPECT_EQ(s_->endPopup().completionMenu, nullptr);
    wait(0.2);
    ASSERT_NE(s_->endPopup().completionMenu, nullptr);
    EXPECT_EQ(s_->endPopup().stars.size(), 3u);
    EXPECT_EQ(*s_->endPopup().scoreLabel->text(), "280");
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", s_->elapsedSeconds() / 60 % 60, s_->elapsedSeconds() % 60);
    EXPECT_EQ(*s_->endPopup().timeLabel->text(), clock);
    EXPECT_EQ(s_->score(), kFullScore);
}

// --- what each target accepts ---------------------------------------------------------------

TEST_F(Level4, AnItemOverAnotherKindsTargetScoresNothingAndGlidesHome) {
    struct Case {
        int item;
        int target;
        const char* what;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {9,  kDustbinTarget, "banana over the dustbin"},
        {36, kDustbinTarget, "yellow1 over the dustbin"},
        {27, kDustbinTarget, "the car over the dustbin"},
        {10, kBasketTarget,  "jug over the basket"},
        {kFlower, kBasketTarget, "flower over the basket"},
        {27, kBasketTarget,  "the car over the basket"},
        {28, kParkingPlace,  "apple1 over the parking place"},
        {20, kParkingPlace,  "paper over the parking place"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // One move straight onto the marker: a longer way could cross the item's own target.
        carry(c.item, at(c.target), 1);
        ASSERT_TRUE(node(c.item).boundingBox().intersects(node(c.target).boundingBox()));
        EXPECT_EQ(node(c.item).opacity(), 255);
        release(at(c.target));
        EXPECT_EQ(at(c.item), expectedPosition(item(c.item).home, s_->windowSize()));
        EXPECT_FALSE(s_->isSelected(c.item));
    }
    EXPECT_EQ(s_->score(), 0);
    for (int copy = 41; copy <= 51; ++copy) EXPECT_FALSE(node(copy).visible()) << "row " << copy;
}

TEST_F(Level4, TheFlowerGlidesHomeEightUnitsAboveWhereItStarted) {
    EXPECT_EQ(at(kFlower), (eng::Vec2{214, 335}));
    carry(kFlower, {500, 600});
    release({500, 600});
    EXPECT_EQ(at(kFlower), (eng::Vec2{214, 343}));
    // Placed, it rests there too, invisible.
    carry(kFlower, at(kDustbinTarget));
    EXPECT_EQ(s_->score(), 10);
    release(at(kDustbinTarget));
    EXPECT_EQ(at(kFlower), (eng::Vec2{214, 343}));
}

// --- what a placement shows ---------------------------------------------------------------------

TEST_F(Level4, EachKindOfPlacementShowsItsCopyParticleAndSound) {
    struct Case {
        int item;
        int copy;  // 0: none
        const char* copyPicture;
        eng::Vec2 copyAt;
        const char* particle;
        eng::Vec2 particleAt;
        int particleZ;
        const char* sound;
    };
    // apple2, yellow2 and yellow1 show the other picture in the basket.
    // clang-format off
    const Case kCases[] = {
        {9,  50, "Level_4_Obj_banana.png",  {102, 278}, "Stars.plist",       {102, 278}, 98, "Tap2.wav"},
        {29, 42, "Level_4_Obj_apple1.png",  {82, 288},  "Stars.plist",       {82, 288},  98, "Tap2.wav"},
        {35, 46, "Level_4_Obj_yellow1.png", {125, 302}, "Stars.plist",       {125, 302}, 98, "Tap2.wav"},
        {36, 47, "Level_4_Obj_yellow2.png", {83, 307},  "Stars.plist",       {83, 307},  98, "Tap2.wav"},
        {27, 51, "Level_4_Obj_car.png",     {210, 445}, "Stars.plist",       {210, 445}, 10, "Tap2.wav"},
        {10, 0,  nullptr,                   {},         "Right_click.plist", {821, 200}, 10, "Recycle.wav"},
        {kFlower, 0, nullptr,               {},         "Right_click.plist", {821, 200}, 10, "Recycle.wav"},
    };
    // clang-format on
    int expected = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.item);
        clearRecords();
        carry(c.item, at(item(c.item).target));
        expected += 10;
        EXPECT_EQ(s_->score(), expected);
        if (c.copy != 0) {
            EXPECT_TRUE(node(c.copy).visible());
            EXPECT_EQ(*node(c.copy).picture(), c.copyPicture);
            EXPECT_EQ(at(c.copy), c.copyAt);
        }
        const eng::Node* effect = newestParticle(*s_);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(*effect->picture(), c.particle);
        EXPECT_EQ(effect->position(), c.particleAt);
        EXPECT_EQ(effect->zOrder(), c.particleZ);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{c.sound});
        release(at(item(c.item).target));
    }
}

// --- the duster ------------------------------------------------------------------------------------

TEST_F(Level4, TheContactMarkerFollowsFiftyUnitsOfTheSwappedDivisorBelowTheFinger) {
    down(grab(kDuster));
    move({600, 600});
    // 50 x 768 / 1024 = 37.5 points below the finger.
    EXPECT_EQ(at(kContactMarker), (eng::Vec2{600, 562.5f}));
    EXPECT_EQ(at(kDuster), (eng::Vec2{600, 600}));
    release({600, 600});
    EXPECT_EQ(at(kDuster), (eng::Vec2{65, 189}));
    EXPECT_EQ(at(kContactMarker), (eng::Vec2{600, 562.5f})) << "the marker stays where the last move left it";
}

TEST_F(Level4, TwoFadedPatchesUnderTheMarkerAreCleanedOnePerEventEarlierFirst) {
    // A marker centre between grass 2 and grass 3 whose 40 x 40 box meets both.
    const eng::Rect g2 = node(kGrass2).boundingBox();
    const eng::Rect g3 = node(kGrass3).boundingBox();
    const eng::Vec2 marker{(g2.maxX() + g3.minX()) / 2, (g2.maxY() + g3.minY()) / 2};
    const eng::Vec2 finger{marker.x, marker.y + 37.5f};

    down(grab(kDuster));
    for (int i = 0; i < 51; ++i) move(finger);
    ASSERT_TRUE(node(kContactMarker).boundingBox().intersects(g2));
    ASSERT_TRUE(node(kContactMarker).boundingBox().intersects(g3));
    EXPECT_EQ(node(kGrass2).opacity(), 0);
    EXPECT_EQ(node(kGrass3).opacity(), 0);
    EXPECT_EQ(s_->score(), 0);

    const eng::Vec2 grass2At = at(kGrass2);
    clearRecords();
    move(finger);
    EXPECT_EQ(s_->score(), 10);
    EXPECT_EQ(at(kGrass2), app::kOffScreenPoint);
    EXPECT_NE(at(kGrass3), app::kOffScreenPoint) << "the cleaning ends the event";
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Recycle.wav"});
    const eng::Node* effect = newestParticle(*s_);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(*effect->picture(), "Brush Clean.plist");
    EXPECT_EQ(effect->position(), grass2At);
    EXPECT_EQ(effect->zOrder(), 10);

    move(finger);
    EXPECT_EQ(s_->score(), 20);
    EXPECT_EQ(at(kGrass3), app::kOffScreenPoint);
    move(finger);
    EXPECT_EQ(s_->score(), 20);
}

}  // namespace
