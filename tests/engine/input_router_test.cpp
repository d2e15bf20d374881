// The router keeps to one finger: the first finger down is followed until it
// lifts or is cancelled, and no other finger's event reaches a layer or a
// menu meanwhile.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "button_menu.hpp"
#include "engine/director.hpp"

namespace {

// A layer that writes down each set it hears: "began 0", "moved 0 3", ...
struct SetRecorder : eng::Layer {
    std::vector<std::string> heard;
    SetRecorder() { setTouchEnabled(true); }
    void onTouchesBegan(std::span<const eng::Touch> t) override { note("began", t); }
    void onTouchesMoved(std::span<const eng::Touch> t) override { note("moved", t); }
    void onTouchesEnded(std::span<const eng::Touch> t) override { note("ended", t); }
    void onTouchesCancelled(std::span<const eng::Touch> t) override { note("cancelled", t); }
    void note(const char* what, std::span<const eng::Touch> touches) {
        std::string line = what;
        for (const eng::Touch& t : touches) line += " " + std::to_string(t.id);
        heard.push_back(line);
    }
};

// One event: a phase and the ids of its touches (each at its own point).
struct Event {
    eng::TouchPhase phase;
    std::vector<int> ids;
};

constexpr auto B = eng::TouchPhase::Began;
constexpr auto M = eng::TouchPhase::Moved;
constexpr auto E = eng::TouchPhase::Ended;
constexpr auto C = eng::TouchPhase::Cancelled;

class FollowedFinger : public ::testing::Test {
protected:
    void SetUp() override {
        eng::director().reset();
        eng::View::shared().setFrameSize({1024, 768});
        eng::director().setView(&eng::View::shared());
        layer_ = show("S");
    }
    void TearDown() override { eng::director().reset(); }

    SetRecorder* show(const char* name) {
        auto scene = eng::Scene::create(name);
        SetRecorder* layer = scene->addChild(std::make_unique<SetRecorder>());
        eng::director().runWithScene(std::move(scene));
        return layer;
    }
    // Each finger id at a point of its own (a window point, origin at the lower left).
    static eng::Touch finger(int id, float x = -1, float y = -1) {
        if (x < 0) x = 600 + 10.0f * static_cast<float>(id);
        if (y < 0) y = 600;
        return {id, {x, 768 - y}};
    }
    static void send(const Event& e) {
        std::vector<eng::Touch> touches;
        for (int id : e.ids) touches.push_back(finger(id));
        eng::director().touches(e.phase, touches);
    }
    static void send(eng::TouchPhase phase, std::initializer_list<eng::Touch> touches) {
        eng::director().touches(phase, std::vector<eng::Touch>(touches));
    }
    // A menu with one 100 x 100 button centred on (x, y) of the window.
    eng::Button* addButton(float x, float y, std::function<void()> click) {
        test_support::ButtonMenu made = test_support::menuWithButton(x, y, std::move(click));
        layer_->addChild(std::move(made.menu), 1);
        return made.button;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::director().runFrame(1.0 / 60);
    }

    SetRecorder* layer_ = nullptr;
};

TEST_F(FollowedFinger, OnlyTheFirstFingerDownReachesTheScreen) {
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"a second finger's whole life goes by unheard while the first is down",
         {{B, {0}}, {B, {1}}, {M, {1}}, {M, {0, 1}}, {E, {1}}, {M, {0}}, {E, {0}}},
         {"began 0", "moved 0", "moved 0", "ended 0"}},
        {"the followed finger lifting first does not hand the follow to the finger still down",
         {{B, {0}}, {B, {1}}, {E, {0}}, {M, {1}}, {E, {1}}},
         {"began 0", "ended 0"}},
        {"a new touch once the followed one lifted is followed, though another is still down",
         {{B, {0}}, {B, {1}}, {E, {0}}, {B, {2}}, {M, {1, 2}}, {E, {2}}, {M, {1}}, {E, {1}}},
         {"began 0", "ended 0", "began 2", "moved 2", "ended 2"}},
        {"a cancelled followed finger is heard as cancelled, and the next touch is followed",
         {{B, {0}}, {B, {1}}, {C, {0}}, {M, {1}}, {B, {2}}, {E, {2}}, {E, {1}}},
         {"began 0", "cancelled 0", "began 2", "ended 2"}},
        {"a cancel of every finger reaches the screen as the followed one's",
         {{B, {4}}, {B, {5}}, {M, {5, 4}}, {C, {5, 4}}, {B, {5}}, {E, {5}}},
         {"began 4", "moved 4", "cancelled 4", "began 5", "ended 5"}},
        {"of fingers landing in one set the first is followed",
         {{B, {3, 2}}, {M, {2, 3}}, {E, {2}}, {M, {3}}, {E, {3}}},
         {"began 3", "moved 3", "moved 3", "ended 3"}},
        {"a finger's id used again after it lifted is a new finger",
         {{B, {0}}, {B, {1}}, {E, {1}}, {E, {0}}, {B, {1}}, {M, {1}}, {E, {1}}},
         {"began 0", "ended 0", "began 1", "moved 1", "ended 1"}},
        {"the followed id beginning again (its end was lost) is followed anew",
         {{B, {0}}, {B, {1}}, {B, {0}}, {E, {0}}},
         {"began 0", "began 0", "ended 0"}},
        {"a touch whose beginning was never seen is followed while no other is",
         {{M, {6}}, {B, {7}}, {E, {6}}, {E, {7}}},
         {"moved 6", "ended 6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::director().reset();
        eng::View::shared().setFrameSize({1024, 768});
        eng::director().setView(&eng::View::shared());
        layer_ = show("S");
        for (const Event& e : c.events) send(e);
        EXPECT_EQ(layer_->heard, c.heard);
        EXPECT_EQ(eng::director().followedTouch(), std::nullopt) << "every finger is up";
    }
}

TEST_F(FollowedFinger, AMenuHearsOnlyTheFollowedFinger) {
    int clicks = 0;
    eng::Button* button = addButton(200, 200, [&] { ++clicks; });

    // The first finger rests away from the button: a second one cannot press it.
    send(B, {finger(0)});
    send(B, {finger(1, 200, 200)});
    EXPECT_FALSE(button->selected());
    send(E, {finger(1, 200, 200)});
    EXPECT_EQ(clicks, 0);
    send(E, {finger(0)});

    // The first finger presses the button: a second one neither lets it go nor clicks it.
    send(B, {finger(2, 200, 200)});
    ASSERT_TRUE(button->selected());
    send(B, {finger(3, 200, 200)});
    send(M, {finger(3, 700, 700), finger(2, 210, 210)});
    send(E, {finger(3, 700, 700)});
    EXPECT_TRUE(button->selected()) << "the followed finger is still over the button";
    EXPECT_EQ(clicks, 0);
    send(E, {finger(2, 210, 210)});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(layer_->heard, (std::vector<std::string>{"began 0", "ended 0"}))
        << "the layer heard the finger away from the button; the button took the other followed one";
}

TEST_F(FollowedFinger, TheFollowedFingerLiftedDuringATransitionFreesTheFollow) {
    send(B, {finger(0)});
    auto next = eng::Scene::create("T");
    SetRecorder* nextLayer = next->addChild(std::make_unique<SetRecorder>());
    eng::director().replaceScene(std::move(next), eng::Transition::slideInFromRight(0.5));
    frames(2);
    ASSERT_TRUE(eng::director().inTransition());
    send(B, {finger(1)});
    send(E, {finger(0)});  // heard by nobody, but no longer followed
    frames(40);
    ASSERT_FALSE(eng::director().inTransition());
    send(M, {finger(1)});
    send(E, {finger(1)});
    send(B, {finger(9)});
    send(E, {finger(9)});
    EXPECT_EQ(nextLayer->heard, (std::vector<std::string>{"began 9", "ended 9"}));
}

TEST_F(FollowedFinger, ASceneChangeKeepsTheFollowedFingerForTheNewScene) {
    int clicks = 0;
    addButton(200, 200, [&] { ++clicks; });
    send(B, {finger(0, 200, 200)});  // claimed by the button
    eng::director().replaceScene(eng::Scene::create("T"));
    frames(1);
    SetRecorder* nextLayer = eng::director().runningScene()->addChild(std::make_unique<SetRecorder>());
    send(B, {finger(1)});
    send(M, {finger(1), finger(0)});
    send(E, {finger(1)});
    send(E, {finger(0)});
    EXPECT_EQ(clicks, 0) << "the old scene's claim is forgotten";
    EXPECT_EQ(nextLayer->heard, (std::vector<std::string>{"moved 0", "ended 0"}));
}

// However many fingers go down beside the followed one and are never lifted
// (their ends lost), the router remembers a bounded number of them.
TEST_F(FollowedFinger, FingersWhoseEndsWereLostAreForgottenOldestFirst) {
    send(B, {finger(0)});
    const int others = static_cast<int>(eng::InputRouter::kMostOtherFingers) + 1;
    for (int id = 1; id <= others; ++id) send(B, {finger(id)});
    send(E, {finger(0)});
    send(M, {finger(2)});  // still remembered: it is in the middle of its own gesture
    send(M, {finger(1)});  // forgotten: taken for a touch the router never saw begin
    EXPECT_EQ(layer_->heard, (std::vector<std::string>{"began 0", "ended 0", "moved 1"}));
}

}  // namespace
