#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/director.hpp"

namespace {

// A layer that writes down what reaches it.
struct Recorder : eng::Layer {
    std::vector<std::string>* events = nullptr;
    std::string tag;
    void onTouchesBegan(std::span<const eng::Touch> t) override { note("began", t); }
    void onTouchesMoved(std::span<const eng::Touch> t) override { note("moved", t); }
    void onTouchesEnded(std::span<const eng::Touch> t) override { note("ended", t); }
    void onBackKey() override { events->push_back(tag + " back"); }
    void note(const char* what, std::span<const eng::Touch> t) {
        events->push_back(tag + " " + what + " " + std::to_string(t.size()));
    }
};

struct DirectorTest : ::testing::Test {
    void SetUp() override {
        eng::director().reset();
        eng::View::shared().setFrameSize({1024, 768});
        eng::director().setView(&eng::View::shared());
        eng::director().setSceneListener([this](const std::string& n) { running.push_back(n); });
    }
    void TearDown() override { eng::director().reset(); }

    std::unique_ptr<eng::Scene> makeScene(const std::string& name, Recorder** out = nullptr) {
        auto scene = eng::Scene::create(name);
        auto layer = std::make_unique<Recorder>();
        layer->events = &events;
        layer->tag = name;
        layer->setTouchEnabled(true);
        layer->setBackKeyEnabled(true);
        Recorder* raw = scene->addChild(std::move(layer));
        if (out) *out = raw;
        return scene;
    }
    // A menu with one 100 x 100 button centred on (x, y) of the window.
    eng::Button* addButton(eng::Node& parent, float x, float y, std::function<void()> click, int z = 0) {
        auto menu = eng::Menu::create();
        auto button = eng::Button::create("b.png", "b_down.png", std::move(click));
        button->setScaleX(100.0f / button->contentSize().width);
        button->setScaleY(100.0f / button->contentSize().height);
        button->setPosition(x, y);
        eng::Button* raw = menu->addButton(std::move(button));
        menuOf[raw] = parent.addChild(std::move(menu), z);
        return raw;
    }
    static eng::Touch at(float x, float y, int id = 0) { return {id, {x, 768 - y}}; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::director().runFrame(1.0 / 60);
    }
    void press(eng::Touch t) {
        eng::director().touchesBegan({&t, 1});
        eng::director().touchesEnded({&t, 1});
    }
    std::string sceneName() const { return eng::director().runningScene()->name(); }

    std::vector<std::string> events;
    std::vector<std::string> running;
    std::map<eng::Button*, eng::Menu*> menuOf;
};

}  // namespace

TEST_F(DirectorTest, ConvertsViewPointsToSceneCoordinates) {
    EXPECT_EQ(eng::director().convertToGL({10, 0}), (eng::Vec2{10, 768}));
    EXPECT_EQ(eng::director().convertToGL({10, 768}), (eng::Vec2{10, 0}));
}

TEST_F(DirectorTest, SceneChangeFromAButtonTakesEffectAtTheNextFrame) {
    Recorder* first = nullptr;
    auto scene = makeScene("First", &first);
    bool afterReplaceStillAlive = false;
    addButton(*first, 500, 400, [&] {
        eng::director().replaceScene(makeScene("Second"));
        // The code that asked goes on with its own scene intact.
        afterReplaceStillAlive = first->tag == "First" && eng::director().runningScene()->name() == "First";
    });
    eng::director().runWithScene(std::move(scene));
    press(at(500, 400));
    EXPECT_TRUE(afterReplaceStillAlive);
    EXPECT_EQ(sceneName(), "First");
    EXPECT_TRUE(events.empty()) << "a touch claimed by a menu reaches no layer";
    frames(1);
    EXPECT_EQ(sceneName(), "Second");
    EXPECT_EQ(running, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(DirectorTest, TransitionRunsTheIncomingSceneAndFreezesTheOutgoingOne) {
    eng::director().runWithScene(makeScene("Old"));
    eng::Node* oldMover = eng::director().runningScene()->addChild(std::make_unique<eng::Node>());
    oldMover->runAction(eng::moveTo(1, {100, 0}));
    auto incoming = makeScene("New");
    eng::Node* newMover = incoming->addChild(std::make_unique<eng::Node>());
    newMover->runAction(eng::moveTo(1, {100, 0}));
    eng::director().replaceScene(std::move(incoming), eng::Transition::slideInFromRight(1));
    frames(30);
    EXPECT_TRUE(eng::director().inTransition());
    EXPECT_EQ(sceneName(), "New");
    EXPECT_FLOAT_EQ(newMover->position().x, 50) << "it runs from the frame that starts the transition";
    EXPECT_EQ(oldMover->position().x, 0);
    auto t = at(10, 10);
    eng::director().touchesBegan({&t, 1});
    eng::director().backKey();  // cuts the transition short
    EXPECT_FALSE(eng::director().inTransition());
    EXPECT_EQ(events, (std::vector<std::string>{"New back"})) << "no touch during the transition";
}

TEST_F(DirectorTest, SceneChangeDuringATransitionCutsItShortAndGoesOnWithTheNewest) {
    eng::director().runWithScene(makeScene("A"));
    eng::director().replaceScene(makeScene("B"), eng::Transition::fade(1));
    frames(10);
    eng::director().replaceScene(makeScene("C"), eng::Transition::rotateAndZoom(1));
    eng::director().replaceScene(makeScene("D"), eng::Transition::slideInFromLeft(0.5f));
    frames(1);
    EXPECT_EQ(sceneName(), "D");
    EXPECT_TRUE(eng::director().inTransition());
    frames(30);
    EXPECT_FALSE(eng::director().inTransition());
    EXPECT_EQ(running, (std::vector<std::string>{"A", "B", "D"})) << "C was replaced before it ever ran";
    auto t = at(1, 1);
    eng::director().touchesBegan({&t, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"D began 1"}));
}

TEST_F(DirectorTest, MenusClaimTouchesOnTheirButtonsAndClickOnRelease) {
    Recorder* layer = nullptr;
    eng::director().runWithScene(makeScene("S", &layer));
    int clicks = 0;
    eng::Button* b = addButton(*layer, 200, 200, [&] { ++clicks; });

    auto on = at(200, 200), off = at(600, 600);
    eng::director().touchesBegan({&on, 1});
    EXPECT_TRUE(b->selected());
    eng::director().touchesMoved({&off, 1});
    EXPECT_FALSE(b->selected()) << "the finger left the button";
    eng::director().touchesEnded({&off, 1});
    EXPECT_EQ(clicks, 0);
    press(at(249, 151));  // on the edge of the box
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events.empty());
    press(off);
    EXPECT_EQ(events, (std::vector<std::string>{"S began 1", "S ended 1"}));
}

TEST_F(DirectorTest, MenusAnswerWhilePausedAndWithTheLayerOffButNotWhenScaledToZero) {
    Recorder* layer = nullptr;
    eng::director().runWithScene(makeScene("S", &layer));
    int clicks = 0;
    eng::Button* b = addButton(*layer, 200, 200, [&] { ++clicks; }, 200);
    layer->setTouchEnabled(false);
    eng::director().pause();
    press(at(200, 200));
    EXPECT_EQ(clicks, 1);
    menuOf[b]->setScale(0);  // a closed popup
    press(at(200, 200));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events.empty()) << "the layer's touches are off";
}

TEST_F(DirectorTest, TopmostMenuWinsAndATouchGoesToEveryLayerAsOneSet) {
    Recorder* layer = nullptr;
    eng::director().runWithScene(makeScene("S", &layer));
    std::string hit;
    addButton(*layer, 300, 300, [&] { hit += "low "; }, 200);
    addButton(*layer, 300, 300, [&] { hit += "high "; }, 205);
    press(at(300, 300));
    EXPECT_EQ(hit, "high ");
    eng::Touch two[] = {at(10, 10, 1), at(20, 20, 2)};
    eng::director().touchesBegan(two);
    EXPECT_EQ(events, (std::vector<std::string>{"S began 2"}));
}

TEST_F(DirectorTest, EndReleasesTheSceneAfterTheCallbackThatAskedAndStopsFrames) {
    Recorder* layer = nullptr;
    eng::director().runWithScene(makeScene("S", &layer));
    bool ended = false;
    eng::director().setEndListener([&] { ended = true; });
    addButton(*layer, 100, 100, [&] { eng::director().end(); });
    press(at(100, 100));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(eng::director().hasEnded());
    frames(1);
    EXPECT_EQ(eng::director().runningScene(), nullptr);
    eng::director().backKey();
    EXPECT_TRUE(events.empty());
}

TEST_F(DirectorTest, FrameListsVisibleNodesInPaintingOrderWithTransitionOffsets) {
    auto scene = eng::Scene::create("S");
    auto back = eng::Sprite::create("bg.png");
    back->setPosition(512, 384);
    scene->addChild(std::move(back));
    auto hidden = eng::Sprite::create("hidden.png");
    hidden->setVisible(false);
    scene->addChild(std::move(hidden), 5);
    auto marker = eng::Sprite::create("marker.png");
    scene->addChild(std::move(marker), -1);
    eng::director().runWithScene(std::move(scene));
    eng::Frame frame;
    eng::director().buildFrame(frame);
    ASSERT_EQ(frame.items.size(), 2u);
    EXPECT_EQ(frame.items[0].texture->name, "marker.png");
    EXPECT_EQ(frame.items[1].texture->name, "bg.png");

    auto next = eng::Scene::create("T");
    auto s = eng::Sprite::create("x.png");
    s->setPosition(100, 100);
    next->addChild(std::move(s));
    eng::director().replaceScene(std::move(next), eng::Transition::slideInFromRight(1));
    frames(30);
    eng::director().buildFrame(frame);
    ASSERT_EQ(frame.items.size(), 3u);
    EXPECT_NEAR(frame.items[2].centre.x, 100 + 0.5f * 1024, 1.0f) << "the incoming scene halfway in";
}
