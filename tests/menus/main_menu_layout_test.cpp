// The main menu as it is built: its twelve nodes in order, their entrance
// moves of 0.8 s to the design positions, their scales, and the title pulse,
// on windows of several sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "menus/menu_fixture.hpp"

namespace {

using namespace menutest;

// Picks the scale the rows are held to. AsTitle rows are checked by axes at launch like the ByAxes
// ones, but are left out of the scale check at 1.8 s, because by then their pulse is changing
// them.
enum class Scaled { ByAxes, UniformlyBySy, AsTitle };

struct MenuNode {
    const char* kind;
    const char* shows;
    std::optional<eng::Vec2> start;  // a design position; none: the window centre
    // No entrance means the node must stay where it started: endOf then gives the start, so the
    // later position checks also prove that it has not moved.
    std::optional<eng::Vec2> entrance;
    Scaled scaled = Scaled::ByAxes;
};

// clang-format off
const MenuNode kMenu[] = {
    {"sprite",   "main_Bg2.png",     std::nullopt,       std::nullopt},
    {"sprite",   "main_Sky.png",     std::nullopt,       std::nullopt},
    {"sprite",   "main_Bg.png",      std::nullopt,       std::nullopt},
    {"particle", "Tree_dust.plist",  eng::Vec2{512, 384}, std::nullopt,          Scaled::UniformlyBySy},
    {"sprite",   "main_title1.png",  eng::Vec2{-80, 300}, eng::Vec2{175, 300},   Scaled::AsTitle},
    {"sprite",   "main_title2.png",  eng::Vec2{1100, 219}, eng::Vec2{325, 219},  Scaled::AsTitle},
    {"sprite",   "main_title3.png",  eng::Vec2{405, -80}, eng::Vec2{405, 110},   Scaled::AsTitle},
    {"sprite",   "main_frames.png",  eng::Vec2{902, 800}, eng::Vec2{902, 302}},
    {"sprite",   "main_play.png",    eng::Vec2{1100, 295}, eng::Vec2{902, 295}},
    {"sprite",   "main_frames.png",  eng::Vec2{902, -80}, eng::Vec2{902, 128}},
    {"sprite",   "main_more.png",    eng::Vec2{1100, 115}, eng::Vec2{902, 115}},
    {"sprite",   "Sound_On.png",     eng::Vec2{1100, 630}, eng::Vec2{960, 630}},
};
// clang-format on

class MainMenuLayout : public MenuFixture, public ::testing::WithParamInterface<Window> {
protected:
    eng::Vec2 startOf(const MenuNode& n) const { return n.start ? design(n.start->x, n.start->y) : windowCentre(); }
    eng::Vec2 endOf(const MenuNode& n) const { return n.entrance ? design(n.entrance->x, n.entrance->y) : startOf(n); }
};

// Walks the table three times against the same node pointers: before any frame is asked for,
// around the end of the 0.8 s move, and a second later to catch a node that overshoots or drifts.
TEST_P(MainMenuLayout, EveryNodeEndsAtItsDesignPositionAfterItsEntranceMove) {
    launch(GetParam());
    const auto nodes = layerChildren();
    // Both lists are indexed by the same i below, so a different count has to stop the test here.
    ASSERT_EQ(nodes.size(), std::size(kMenu));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(std::string("row ") + std::to_string(i + 1) + " " + kMenu[i].shows);
        EXPECT_EQ(std::string(nodes[i]->kind()), kMenu[i].kind);
        ASSERT_NE(nodes[i]->picture(), nullptr);
        EXPECT_EQ(*nodes[i]->picture(), kMenu[i].shows);
        EXPECT_EQ(nodes[i]->zOrder(), 0);
        expectAt(*nodes[i], startOf(kMenu[i]));
        if (kMenu[i].scaled == Scaled::UniformlyBySy) {
            expectScale(*nodes[i], sy(), sy());
        } else {
            // Titles take this branch too: at 1280x720 they start at 1.25 by 0.9375 and only
            // become uniform as the pulse runs.
            expectScale(*nodes[i], sx(), sy());
        }
    }

    // 0.8 s is 48 frames, so this stops after 47. The shortest move, Sound_On.png from x 1100 to
    // 960, would at constant speed still have 140 / 48, about 2.9 points, to go at the design
    // size, well over the 1 point asked for.
    frames(framesFor(0.8) - 1);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!kMenu[i].entrance) continue;
        const eng::Vec2 p = nodes[i]->position(), end = endOf(kMenu[i]);
        EXPECT_GT(std::hypot(p.x - end.x, p.y - end.y), 1.0f) << kMenu[i].shows << " arrived before 0.8 s";
    }

    frames(1);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(std::string("at 0.8 s: row ") + std::to_string(i + 1) + " " + kMenu[i].shows);
        expectAt(*nodes[i], endOf(kMenu[i]));
    }

    wait(1.0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(std::string("at 1.8 s: row ") + std::to_string(i + 1) + " " + kMenu[i].shows);
        expectAt(*nodes[i], endOf(kMenu[i]));
        if (kMenu[i].scaled == Scaled::ByAxes) expectScale(*nodes[i], sx(), sy());
        if (kMenu[i].scaled == Scaled::UniformlyBySy) expectScale(*nodes[i], sy(), sy());
    }
}

TEST_P(MainMenuLayout, TitlesPulseBetweenTheAbsoluteScalesOnePointOneAndOne) {
    launch(GetParam());
    const auto nodes = layerChildren();
    ASSERT_EQ(nodes.size(), std::size(kMenu));
    // Indices 4 to 6 are the AsTitle rows of kMenu and must follow it if rows are added or moved.
    // No frames have been asked for since launch, so the pulse is counted from 0.
    expectTitlePulse({nodes[4], nodes[5], nodes[6]});
}

INSTANTIATE_TEST_SUITE_P(Windows, MainMenuLayout, ::testing::ValuesIn(kWindows), windowName);

}  // namespace
