// What every level does the same way, on both window sizes: its scene as
// set-up builds it against the level's record, its rows in table order around
// the heads-up display, a whole game played through the touch path to the
// completion popup, and drag items dropped on another item's marker. Each
// level's own cases are in its own file.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "shell/game_state.hpp"
#include "levels/level1/level1_rows.hpp"
#include "levels/level2/level2_rows.hpp"
#include "levels/level3/level3_rows.hpp"
#include "levels/level4/level4_rows.hpp"
#include "levels/level5/level5_rows.hpp"
#include "levels/level_tables.hpp"
#include "support/level_checks.hpp"
#include "support/scene_record.hpp"

namespace {

using eng::Vec2;

// A drag item over a marker that is not its own.
struct WrongDrop {
    int item;
    int marker;
};

struct LevelCase {
    int number;
    std::size_t rows;   // rows of its layout table
    int firstRunEnd;    // the last row built before the heads-up display's pictures
    int fullScore;      // the figure the level gives: 10 points a task
    int completionMenuZ;
    int toyPopupZ;      // the z of the isScoreToy pop-up
    int dustbinMarker;  // 0.3 of its 200 x 200 picture
    Vec2 dustbinAt;     // its design position
    int contactMarker;
    std::optional<Vec2> contactStart;  // its design position; none: the off-screen point
    std::vector<WrongDrop> wrongDrops;
};

// clang-format off
const LevelCase kLevels[] = {
    {1, 80, 58, 360, 205, 500, level1::kDustbin, {67, 200}, level1::kContactMarker, std::nullopt, {
        {level1::kBotal, level1::kDustbin}, {level1::kToy6, level1::kDrumPlace}, {level1::kBotal, level1::kCupBoard},
        {level1::kDrum, level1::kToyBox}, {level1::kBotal, level1::kStall}, {level1::kFirstLRed, level1::kCupBox},
        {level1::kCup, level1::kCupBox}, {level1::kBol, level1::kStall}}},
    {2, 81, 44, 310, 200, 0, level2::kDustbin, {93, 214}, level2::kContactMarker, std::nullopt, {
        {level2::kPlate1, level2::kDustbin}, {level2::kPaper1, level2::kPlateStack}, {level2::kCuptea, level2::kKnifeStand},
        {level2::kDoyo, 49}, {level2::kCuptea, 50}, {level2::kKitli, 51}, {level2::kTagaru, 52}, {level2::kPlate3, 53},
        {level2::kKap, 54}, {level2::kBottal, 55}, {level2::kMirchi, 56}, {level2::kTomato, 57},
        {level2::kPlate2, level2::kBasket}}},
    {3, 48, 33, 280, 200, 0, level3::kDustbinTarget, {55, 165}, level3::kContactMarker, Vec2{273, 536}, {
        {33, level3::kDustbinTarget},  // guitar
        {32, level3::kDustbinTarget},  // watch
        {7, level3::kKitchsTarget},    // recycle1
        {28, level3::kKitchsTarget},   // calander
        {28, 36},                      // calander over the guitar's target
        {26, 37},                      // medicin over the calander's
        {28, 38}}},                    // calander over the medicin's
    {4, 51, 36, 280, 200, 0, level4::kDustbinTarget, {821, 200}, level4::kContactMarker, std::nullopt, {
        {9, level4::kDustbinTarget},   // banana
        {36, level4::kDustbinTarget},  // yellow1
        {27, level4::kDustbinTarget},  // the car
        {10, level4::kBasketTarget},   // jug
        {level4::kFlower, level4::kBasketTarget},
        {27, level4::kBasketTarget},
        {28, level4::kParkingPlace},   // apple1
        {20, level4::kParkingPlace}}}, // paper
    {5, 66, 43, 290, 200, 0, level5::kDustbin, {50, 177}, level5::kContactMarker, std::nullopt, {
        {28, level5::kDustbin},        // book1
        {31, 46},                      // fileblue on book1's marker
        {32, 47},                      // watch2 on fileblue's
        {35, 48},                      // cutter on the file marker
        {34, 49},                      // punch on watch2's
        {38, 50},                      // teacup on the penstand's
        {33, 51},                      // penstand on the punch's
        {25, 52},                      // tin on the box
        {33, 53},                      // penstand on the teacup's
        {41, 54}}},                    // stapler on tea&cup's
};
// clang-format on

void PrintTo(const LevelCase& c, std::ostream* out) { *out << "level " << c.number; }

const Window kWindowSizes[] = {{1024, 768}, {2048, 1536}};

class EveryLevel : public LevelPlay, public ::testing::WithParamInterface<std::tuple<LevelCase, Window>> {
protected:
    const LevelCase& levelCase() const { return std::get<0>(GetParam()); }
    level::LevelScreen& open() {
        const Window w = std::get<1>(GetParam());
        return openLevel(levelCase().number, w.width, w.height);
    }
};

std::string caseName(const ::testing::TestParamInfo<EveryLevel::ParamType>& info) {
    const Window w = std::get<1>(info.param);
    return "Level" + std::to_string(std::get<0>(info.param).number) + "_" + std::to_string(w.width) + "x" +
           std::to_string(w.height);
}

// --- the layout -------------------------------------------------------------------

TEST_P(EveryLevel, ItsLevelSceneIsBuiltAsItsRecordSays) {
    const level::LevelScreen& s = open();
    const record::SceneRecord built = record::recordOf(s);
    const auto file = record::recordFile(built.level, built.width, built.height);
    if (record::writingRecords()) {
        // A record is made only from a scene whose every row is as its table row says.
        const level::Layout& layout = s.definition().layout;
        expectBuiltAsTableSays(s, allRows(layout.firstRun, layout.secondRun), s.windowSize());
        if (HasFailure()) return;
        record::writeRecord(file, built);
    }
    record::SceneRecord recorded;
    ASSERT_TRUE(record::readRecord(file, recorded));
    record::expectSameScene(built, recorded);
}

TEST_P(EveryLevel, RowsAreNumberedAndBuiltInOrderAroundTheHeadsUpDisplay) {
    const level::LevelScreen& s = open();
    const level::Layout& layout = s.definition().layout;
    const auto rows = allRows(layout.firstRun, layout.secondRun);
    ASSERT_EQ(rows.size(), levelCase().rows);
    expectNumberedInBuildOrder(rows);
    expectAddedInTableOrder(s, rows);
    EXPECT_EQ(layout.firstRun.back().row, levelCase().firstRunEnd);
    // The heads-up display's pictures come between the two runs, its labels after both.
    expectHudPicturesBetween(s, levelCase().firstRunEnd, levelCase().firstRunEnd + 1);
    EXPECT_GT(s.hud().hintCountLabel->orderAdded(), s.node(rows.back().row)->orderAdded());
}

TEST_P(EveryLevel, TheDustbinAndContactMarkersKeepTheirSpecialPlacesAndScales) {
    const level::LevelScreen& s = open();
    const LevelCase& c = levelCase();
    const float sx = s.windowSize().width / 1024, sy = s.windowSize().height / 768;
    const eng::Rect dustbin = s.node(c.dustbinMarker)->boundingBox();
    EXPECT_TRUE(samePoint(dustbin.centre(), {c.dustbinAt.x * sx, c.dustbinAt.y * sy}));
    EXPECT_TRUE(samePoint({dustbin.width, dustbin.height}, {60 * sx, 60 * sy}));
    // Unless the level says otherwise, the contact marker starts far outside every window, in raw points.
    const Vec2 contact = c.contactStart ? Vec2{c.contactStart->x * sx, c.contactStart->y * sy} : kOffScreen;
    EXPECT_TRUE(samePoint(s.node(c.contactMarker)->position(), contact));
    EXPECT_TRUE(samePoint(s.node(1)->position(), {s.windowSize().width / 2, s.windowSize().height / 2}));
}

// --- a whole game -------------------------------------------------------------------

TEST_P(EveryLevel, PlayedToTheFullScoreItCompletesWithThreeStars) {
    const level::LevelScreen& s = open();
    const int fullScore = levelCase().fullScore;
    EXPECT_EQ(s.definition().fullScore, fullScore) << "the full score derived from the task tables";
    playAllTasksBut(levelCase().toyPopupZ);
    EXPECT_EQ(s.score(), fullScore);
    EXPECT_EQ(countLogged("you win"), 1);
    ASSERT_NO_FATAL_FAILURE(expectFullCleanCelebration());
    EXPECT_FALSE(s.touchEnabled());
    ASSERT_NO_FATAL_FAILURE(expectCompletionPopupAfterThreeSeconds(std::to_string(fullScore).c_str()));
    EXPECT_EQ(s.endPopup().completionMenu->zOrder(), levelCase().completionMenuZ);
    EXPECT_EQ(*s.endPopup().timeLabel->text(), *s.hud().timeLabel->text());
    EXPECT_LE(s.elapsedSeconds(), 99);
    EXPECT_EQ(SCORE, fullScore);

    // Nothing scores after the end.
    const auto& taps = s.definition().tapItems;
    tap(at(taps.empty() ? s.definition().dragItems.front().row : taps.front().row));
    EXPECT_EQ(s.score(), fullScore);
    EXPECT_EQ(countLogged("you win"), 1);
}

// --- drops on the wrong marker ------------------------------------------------------------

// Where the item's box, centred there, lies over the marker and clear of its
// own target (some markers are close enough together for one item to meet both).
std::optional<Vec2> overOnly(const eng::Rect& marker, const eng::Rect& own, eng::Size item) {
    const Vec2 directions[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
    for (int step = 0; step <= 80; ++step) {
        for (Vec2 dir : directions) {
            const Vec2 p = marker.centre() + dir * static_cast<float>(step);
            const eng::Rect box = boxAround(p, item);
            if (box.intersects(marker) && !box.intersects(own)) return p;
        }
    }
    return std::nullopt;
}

// Nothing is placed, and the item glides back to its home.
TEST_P(EveryLevel, AnItemDroppedOnAnotherItemsMarkerScoresNothingAndGoesHome) {
    const level::LevelScreen& s = open();
    for (const WrongDrop& drop : levelCase().wrongDrops) {
        SCOPED_TRACE("item " + std::to_string(drop.item) + " on marker " + std::to_string(drop.marker));
        const level::DragItem& item = dragItem(s.definition(), drop.item);
        ASSERT_NE(item.target, drop.marker);
        const eng::Rect box = node(drop.item).boundingBox();
        const auto over = overOnly(node(drop.marker).boundingBox(), node(item.target).boundingBox(),
                                   {box.width, box.height});
        ASSERT_TRUE(over.has_value()) << "the item cannot lie on the marker without meeting its own";

        // One move straight there: a longer way could cross the item's own target.
        carry(drop.item, *over, 1);
        ASSERT_TRUE(node(drop.item).boundingBox().intersects(node(drop.marker).boundingBox()));
        EXPECT_EQ(node(drop.item).opacity(), 255);
        release(*over);
        EXPECT_EQ(s.score(), 0);
        EXPECT_TRUE(samePoint(at(drop.item), s.place(level::homeOf(s.definition(), drop.item))));
        EXPECT_FALSE(s.isSelected(drop.item));
    }
    expectShownCopies();
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Combine(::testing::ValuesIn(kLevels), ::testing::ValuesIn(kWindowSizes)),
                         caseName);

}  // namespace
