// Start-up: the first renderer initialisation builds the main menu as the
// first scene, with its set-up lines and music in order; later calls change
// nothing at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host_api.hpp"
#include "shell/game_state.hpp"
#include "engine/application.hpp"
#include "menus/menu_fixture.hpp"

namespace {

using namespace menutest;

class Launch : public MenuFixture, public ::testing::WithParamInterface<Window> {};

TEST_P(Launch, MainMenuIsTheFirstSceneWithNoTransitionAndItsSetUpInOrder) {
    const Window w = GetParam();
    launch(w);

    const float sx = static_cast<float>(w.width) * (1.0f / 1024);
    const float sy = static_cast<float>(w.height) / 768;
    const std::vector<std::string> expected = {
        "log " + formatted("Width=%f", w.width),
        "log " + formatted("Height=%f", w.height),
        "log " + formatted("scaleFactorx==%f", sx),
        "log " + formatted("scaleFactory==%f", sy),
        "audio effects-resume",
        "audio music-resume",
        "audio music-play Start.mp3 loop",
        "scene HelloWorld",
    };
    EXPECT_EQ(timeline_, expected);

    // The menu is on screen before the entry returns, at once.
    EXPECT_EQ(sceneName(), "HelloWorld");
    EXPECT_EQ(eng::director().transition(), nullptr);
    EXPECT_EQ(eng::director().windowSize(), (eng::Size{static_cast<float>(w.width), static_cast<float>(w.height)}));
    EXPECT_NE(eng::Application::shared(), nullptr);
    EXPECT_TRUE(mainMenu().touchEnabled());
    EXPECT_TRUE(mainMenu().backKeyEnabled());

    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(HINTS, 10000000);
    EXPECT_EQ(eng::audio().musicState(), eng::MusicState::Playing);
    EXPECT_EQ(eng::audio().currentMusic(), "Start.mp3");
    EXPECT_EQ(eng::audio().musicStarts(), 1);

    frames(1);
    EXPECT_EQ(eng::director().transition(), nullptr);
    EXPECT_EQ(scenes_, std::vector<std::string>{"HelloWorld"});
}

INSTANTIATE_TEST_SUITE_P(Windows, Launch, ::testing::ValuesIn(kWindows), windowName);

// --- a second renderer initialisation --------------------------------------------

class RepeatedRendererInit : public MenuFixture, public ::testing::WithParamInterface<Window> {};

TEST_P(RepeatedRendererInit, ChangesNothing) {
    launch({1024, 768});
    wait(0.4);  // half-way through the entrance moves
    eng::Scene* scene = eng::director().runningScene();
    const eng::Application* application = eng::Application::shared();
    const eng::Node* play = mainMenu().playButton();
    const eng::Vec2 playHalfWay = play->position();
    const auto children = layerChildren().size();
    clearRecords();

    app::startGame(GetParam().width, GetParam().height);

    EXPECT_TRUE(timeline_.empty()) << "first: " << timeline_.front();
    EXPECT_EQ(eng::director().windowSize(), (eng::Size{1024, 768}));
    EXPECT_EQ(eng::director().runningScene(), scene);
    EXPECT_EQ(eng::Application::shared(), application);
    EXPECT_EQ(layerChildren().size(), children);
    expectAt(*play, playHalfWay);

    // The menu carries on where it was: its entrance moves end on time, at
    // their places on the first window, and the music is never restarted.
    wait(0.4);
    expectAt(*play, design(902, 295));
    EXPECT_TRUE(timeline_.empty()) << "first: " << timeline_.front();
    EXPECT_EQ(eng::audio().musicStarts(), 1);
    EXPECT_EQ(eng::audio().musicState(), eng::MusicState::Playing);
}

const Window kLaterSurfaces[] = {{1024, 768}, {2048, 1536}, {640, 480}, {0, 0}};

INSTANTIATE_TEST_SUITE_P(Surfaces, RepeatedRendererInit, ::testing::ValuesIn(kLaterSurfaces), windowName);

}  // namespace
