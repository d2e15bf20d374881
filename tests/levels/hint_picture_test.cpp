// The hint pictures are drawn from the levels' tables: every glowing home,
// badge, ring and sparkling outline must lie where the level's set-up really
// puts the thing it marks, on the 1024 x 768 window the hint is drawn for (the
// hint picture covers the window, so its points are the room's). The room
// pictures draw their silhouettes at the same homes.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets.hpp"
#include "hint_scene.hpp"
#include "levels/level_tables.hpp"
#include "support/game_fixture.hpp"

namespace {

hints::PictureSizes listedSizes() {
    std::ifstream in(std::string(ASSETS_DIR) + "/placeholders.tsv");
    std::ostringstream text;
    text << in.rdbuf();
    return eng::parsePlaceholderTable(text.str(), "placeholders.tsv");
}

class HintPicture : public GameFixture, public ::testing::WithParamInterface<int> {
protected:
    // The marked box against the node of the row, as set-up built it.
    void expectOver(const hints::Box& marked, int row, const char* what) {
        const eng::Node* node = level().node(row);
        ASSERT_NE(node, nullptr) << what << " row " << row;
        const eng::Rect box = node->boundingBox();
        EXPECT_NEAR(marked.centre.x, box.x + box.width / 2, 0.5f) << what << " row " << row;
        EXPECT_NEAR(marked.centre.y, box.y + box.height / 2, 0.5f) << what << " row " << row;
        EXPECT_NEAR(marked.size.width, box.width, 0.5f) << what << " row " << row;
        EXPECT_NEAR(marked.size.height, box.height, 0.5f) << what << " row " << row;
    }
};

const level::LevelDefinition& definitionOf(int number) {
    const level::LevelDefinition* levels[] = {&level1::definition(), &level2::definition(), &level3::definition(),
                                              &level4::definition(), &level5::definition()};
    return *levels[number - 1];
}

TEST_P(HintPicture, MarksEachThingWhereTheLevelPutsIt) {
    openLevel(GetParam());
    wait(1.0);  // entrance moves have ended
    const auto& definition = definitionOf(GetParam());
    std::vector<std::string> problems;
    const hints::HintScene scene = hints::hintScene(definition, listedSizes(), problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(scene.picture, definition.values.hintPicture);

    std::size_t putAway = 0, litter = 0;
    for (const level::DragItem& item : definition.dragItems) {
        SCOPED_TRACE("drag item of row " + std::to_string(item.row));
        if (item.outcome == level::Outcome::Litter) {
            ASSERT_LT(litter, scene.litter.size()) << "a bin badge for each piece of litter";
            expectOver(scene.litter[litter++], item.row, "a bin badge");
            ASSERT_TRUE(scene.dustbin.has_value());
            expectOver(*scene.dustbin, item.target, "the dustbin's glow");
            continue;
        }
        ASSERT_LT(putAway, scene.homes.size()) << "a home for each put-away item";
        expectOver(scene.putAwayItems[putAway], item.row, "a star badge");
        if (item.copy != 0) {
            expectOver(scene.homes[putAway].box, item.copy, "a glowing home");
            const eng::Node* copy = level().node(item.copy);
            ASSERT_NE(copy, nullptr);
            EXPECT_FALSE(copy->visible()) << "the home shows a copy the level has not shown yet";
        } else {
            // Without a placed copy the item itself belongs on its target marker.
            const hints::Box onTarget = scene.homes[putAway].box;
            const eng::Rect target = level().node(item.target)->boundingBox();
            const eng::Rect itself = level().node(item.row)->boundingBox();
            EXPECT_NEAR(onTarget.centre.x, target.x + target.width / 2, 0.5f);
            EXPECT_NEAR(onTarget.centre.y, target.y + target.height / 2, 0.5f);
            EXPECT_NEAR(onTarget.size.width, itself.width, 0.5f);
            EXPECT_NEAR(onTarget.size.height, itself.height, 0.5f);
        }
        ++putAway;
    }
    EXPECT_EQ(putAway, scene.homes.size());
    EXPECT_EQ(putAway, scene.putAwayItems.size());
    EXPECT_EQ(litter, scene.litter.size());
    ASSERT_EQ(scene.taps.size(), definition.tapItems.size());
    for (std::size_t i = 0; i < scene.taps.size(); ++i) expectOver(scene.taps[i], definition.tapItems[i].row, "a tap ring");
    ASSERT_EQ(scene.dustPatches.size(), definition.brush.patches.size());
    for (std::size_t i = 0; i < scene.dustPatches.size(); ++i) {
        expectOver(scene.dustPatches[i], definition.brush.patches[i], "a brush stroke");
    }
    expectOver(scene.brush, definition.brush.row, "the brush");
}

INSTANTIATE_TEST_SUITE_P(Levels, HintPicture, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
