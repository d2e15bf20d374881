// The hint pictures are drawn from the levels' tables: every arrow, ring and
// stroke must lie where the level's set-up really puts the thing it marks,
// on the 1024 x 768 window the hint is drawn for (the hint picture covers
// the window, so its points are the room's).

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

    ASSERT_EQ(scene.arrows.size(), definition.dragItems.size()) << "an arrow for each drag item";
    for (std::size_t i = 0; i < scene.arrows.size(); ++i) {
        const level::DragItem& item = definition.dragItems[i];
        expectOver(scene.arrows[i].from, item.row, "the arrow's item");
        expectOver(scene.arrows[i].to, item.target, "the arrow's target");
        EXPECT_EQ(scene.arrows[i].kind == hints::ArrowKind::Litter, item.outcome == level::Outcome::Litter);
    }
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
