/*
 * Drives the engine's one shared director the way a host would, with touches, back keys and
 * frames, and checks what scenes, menus, layers and the built frame make of them. The fixture
 * builds scenes around a recording layer, so most tests act, run a number of frames, then compare
 * the recorded strings with an exact list. Small node kinds defined between the tests show that
 * touch claiming and drawing also work for nodes the engine has no knowledge of. Time moves only
 * through the frames the tests run, 1/60 s each, so positions and transition progress can be
 * worked out exactly.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "button_menu.hpp"
#include "engine/assets.hpp"
#include "engine/director.hpp"
#include "engine/frame_builder.hpp"

namespace {

// A layer that writes down what reaches it.
struct Recorder : eng::Layer {
    // Null until makeScene() points it at the fixture's list. note() and onBackKey() use it
    // unchecked, so a Recorder made elsewhere must set it before input arrives.
    std::vector<std::string>* events = nullptr;
    std::vector<int> ids;  // of every touch that reached it
    std::string tag;
    void onTouchesBegan(std::span<const eng::Touch> t) override { note("began", t); }
    void onTouchesMoved(std::span<const eng::Touch> t) override { note("moved", t); }
    void onTouchesEnded(std::span<const eng::Touch> t) override { note("ended", t); }
    void onBackKey() override { events->push_back(tag + " back"); }
    // Writes one entry per call, not per touch: a set of two would read "S began 2". This is how
    // the tests tell one set from several calls. The ids go to a separate list that keeps growing
    // through all phases.
    void note(const char* what, std::span<const eng::Touch> t) {
        events->push_back(tag + " " + what + " " + std::to_string(t.size()));
        for (const eng::Touch& touch : t) ids.push_back(touch.id);
    }
};

struct DirectorTest : ::testing::Test {
    // The director outlives each test, so it is reset before use as well as after. The 1024 x 768
    // frame size is what at() and the expected transition offsets count on.
    void SetUp() override {
        eng::director().reset();
        eng::View::shared().setFrameSize({1024, 768});
        eng::director().setView(&eng::View::shared());
        eng::director().setSceneListener([this](const std::string& n) { running.push_back(n); });
    }
    // The scene listener captures this fixture and the recorders write into its lists, so the
    // director is reset while the fixture still exists.
    void TearDown() override { eng::director().reset(); }

    // The recorder's fields are filled in before the layer moves into the scene. The pointer
    // handed out through `out` is not owning: it is good only as long as the scene lives, which a
    // scene change or end() can cut short.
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
        // The helper places the button relative to the menu's parent, so (x, y) are window
        // coordinates only while that parent sits unscaled at the origin, as the tests' layers do.
        test_support::ButtonMenu made = test_support::menuWithButton(x, y, std::move(click));
        // Once the menu belongs to the parent, this map is the way back to it from the button, for
        // a test that wants to change the menu itself.
        menuOf[made.button] = parent.addChild(std::move(made.menu), z);
        return made.button;
    }
    // Takes scene coordinates, with y upwards, and gives the view point the director expects, with
    // y downwards: at(10, 10) is the view point (10, 758). The 768 must match the height set in
    // SetUp().
    static eng::Touch at(float x, float y, int id = 0) { return {id, {x, 768 - y}}; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::director().runFrame(1.0 / 60);
    }
    // No frame runs between the two phases or after them, so a scene change asked for by the click
    // is still pending when this returns.
    void press(eng::Touch t) {
        eng::director().touchesBegan({&t, 1});
        eng::director().touchesEnded({&t, 1});
    }
    // Needs a running scene. After end() and one more frame there is none, and this would go
    // through a null pointer.
    std::string sceneName() const { return eng::director().runningScene()->name(); }

    std::vector<std::string> events;
    // Names in the order the scenes became the running one. A scene that was asked for but
    // replaced in time leaves no entry.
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
    // The lambda goes on to read `first` after replaceScene(), which is the point of the test: if
    // the swap were made at once, the layer, the button and this very callback would be destroyed
    // while the click is still running.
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
    // 30 frames of 1/60 s are half of the one-second move, so the new node stands at 50 of 100.
    // The frame that makes the swap already counts as a full step, or it would be short of that.
    frames(30);
    EXPECT_TRUE(eng::director().inTransition());
    EXPECT_EQ(sceneName(), "New");
    EXPECT_FLOAT_EQ(newMover->position().x, 50) << "it runs from the frame that starts the transition";
    // Read while the transition still holds the outgoing scene. Once the transition is cut short
    // below, the pointer must not be used.
    EXPECT_EQ(oldMover->position().x, 0);
    auto t = at(10, 10);
    eng::director().touchesBegan({&t, 1});
    eng::director().backKey();  // cuts the transition short
    EXPECT_FALSE(eng::director().inTransition());
    // The key that ends the transition is not swallowed: it still reaches the incoming scene's
    // layer, and that one alone.
    EXPECT_EQ(events, (std::vector<std::string>{"New back"})) << "no touch during the transition";
}

TEST_F(DirectorTest, SceneChangeDuringATransitionCutsItShortAndGoesOnWithTheNewest) {
    eng::director().runWithScene(makeScene("A"));
    eng::director().replaceScene(makeScene("B"), eng::Transition::fade(1));
    frames(10);
    // Both requests fall between two frames, so the second takes the place of the first. The fade
    // to B, only 10 of its 60 frames old, is dropped at the next frame.
    eng::director().replaceScene(makeScene("C"), eng::Transition::rotateAndZoom(1));
    eng::director().replaceScene(makeScene("D"), eng::Transition::slideInFromLeft(0.5f));
    frames(1);
    EXPECT_EQ(sceneName(), "D");
    EXPECT_TRUE(eng::director().inTransition());
    // With the frame above this makes 31, just past the 30 that the half-second slide takes.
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

    // The button's box runs from 150 to 250 on both axes, which puts `off` well outside it.
    auto on = at(200, 200), off = at(600, 600);
    eng::director().touchesBegan({&on, 1});
    EXPECT_TRUE(b->selected());
    eng::director().touchesMoved({&off, 1});
    EXPECT_FALSE(b->selected()) << "the finger left the button";
    // Released outside the box: no click, and nothing for the layer either, because a claimed
    // touch stays with the menu wherever it goes. `events` is still empty further down for that
    // reason.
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
    // Only the layer's own touches are switched off. The menu is a child of that layer and must
    // keep answering, also while the director is paused.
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
    // Both touches lie outside the buttons' box of 250 to 350, so no menu claims them and the
    // layer is the one to answer.
    eng::Touch two[] = {at(10, 10, 1), at(20, 20, 2)};
    eng::director().touchesBegan(two);
    // Of two fingers landing together the screens follow the first alone.
    EXPECT_EQ(events, (std::vector<std::string>{"S began 1"}));
    EXPECT_EQ(layer->ids, (std::vector<int>{1}));
}

TEST_F(DirectorTest, EndReleasesTheSceneAfterTheCallbackThatAskedAndStopsFrames) {
    Recorder* layer = nullptr;
    eng::director().runWithScene(makeScene("S", &layer));
    bool ended = false;
    eng::director().setEndListener([&] { ended = true; });
    addButton(*layer, 100, 100, [&] { eng::director().end(); });
    press(at(100, 100));
    // The listener has already run here, before a frame has passed, while the scene itself is let
    // go only by the frame below. The button's callback belongs to that scene and must be able to
    // finish first.
    EXPECT_TRUE(ended);
    EXPECT_TRUE(eng::director().hasEnded());
    frames(1);
    EXPECT_EQ(eng::director().runningScene(), nullptr);
    // With no running scene left, the back key must be harmless and reach nobody.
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
    // Added last but with the lowest z, so it has to be painted first. The hidden sprite has the
    // highest z and must leave no item at all.
    scene->addChild(std::move(marker), -1);
    eng::director().runWithScene(std::move(scene));
    eng::Frame frame;
    eng::director().buildFrame(frame);
    ASSERT_EQ(frame.items.size(), 2u);
    EXPECT_EQ(frame.items[0].picture->name, "marker.png");
    EXPECT_EQ(frame.items[1].picture->name, "bg.png");

    auto next = eng::Scene::create("T");
    auto s = eng::Sprite::create("x.png");
    s->setPosition(100, 100);
    next->addChild(std::move(s));
    eng::director().replaceScene(std::move(next), eng::Transition::slideInFromRight(1));
    frames(30);
    // The same Frame is filled again. Three items, not five, show that the earlier contents are
    // replaced: the outgoing scene's two first, then the incoming sprite on top.
    eng::director().buildFrame(frame);
    ASSERT_EQ(frame.items.size(), 3u);
    // Half of the one-second slide leaves the incoming scene 512 to the right of its place, so the
    // sprite at 100 is drawn at 612.
    EXPECT_NEAR(frame.items[2].centre.x, 100 + 0.5f * 1024, 1.0f) << "the incoming scene halfway in";
}

// The button takes the followed touch; the other touch of the same events
// reaches no layer either.
TEST_F(DirectorTest, TouchesOfOneEventGoNeitherToAMenuNorToTheLayersButTheFollowedOne) {
    Recorder* layer = nullptr;
    eng::director().runWithScene(makeScene("S", &layer));
    int clicks = 0;
    eng::Button* b = addButton(*layer, 200, 200, [&] { ++clicks; });
    const auto onButton = at(200, 200, 1), elsewhere = at(600, 600, 2);

    const eng::Touch down[] = {onButton, elsewhere};
    eng::director().touches(eng::TouchPhase::Began, down);
    EXPECT_TRUE(b->selected());
    // Touch 1 slides off the button but keeps its claim, so coming back before the lift still
    // counts as a click.
    const eng::Touch away[] = {at(600, 200, 1), elsewhere};
    eng::director().touches(eng::TouchPhase::Moved, away);
    EXPECT_FALSE(b->selected());
    const eng::Touch up[] = {onButton, elsewhere};  // back on the button to lift
    eng::director().touches(eng::TouchPhase::Ended, up);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events.empty()) << "the claimed touch never reaches the layer, nor does the other finger";
    EXPECT_TRUE(layer->ids.empty());
}

TEST_F(DirectorTest, ACancelledTouchClicksNothingAndReachesLayersAsAnEnd) {
    Recorder* layer = nullptr;
    eng::director().runWithScene(makeScene("S", &layer));
    int clicks = 0;
    eng::Button* b = addButton(*layer, 200, 200, [&] { ++clicks; });
    const eng::Touch onButton = at(200, 200, 1), elsewhere = at(600, 600, 2);
    eng::director().touches(eng::TouchPhase::Began, {&onButton, 1});
    eng::director().touches(eng::TouchPhase::Cancelled, {&onButton, 1});
    EXPECT_FALSE(b->selected());
    EXPECT_EQ(clicks, 0);
    // The same finger reported once more after its cancel. Nobody holds a claim on it now, so it
    // goes to the layer and gives the first of the two "S ended 1" entries; the cancel of the
    // other touch gives the second.
    eng::director().touches(eng::TouchPhase::Ended, {&onButton, 1});
    EXPECT_EQ(clicks, 0) << "the claim went with the cancel";
    eng::director().touches(eng::TouchPhase::Cancelled, {&elsewhere, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"S ended 1", "S ended 1"}));
}

TEST_F(DirectorTest, AClickThatEndsTheGameIsTheLastTouchAnythingHears) {
    Recorder* layer = nullptr;
    eng::director().runWithScene(makeScene("S", &layer));
    addButton(*layer, 100, 100, [] { eng::director().end(); });
    const eng::Touch onButton = at(100, 100, 1), elsewhere = at(600, 600, 2);
    eng::director().touches(eng::TouchPhase::Began, {&onButton, 1});
    const eng::Touch up[] = {onButton, elsewhere};
    // end() runs in the middle of this call, from the click of touch 1, so the director has ended
    // before the call returns.
    eng::director().touches(eng::TouchPhase::Ended, up);
    EXPECT_TRUE(eng::director().hasEnded());
    EXPECT_TRUE(events.empty()) << "the unclaimed touch of the same event goes nowhere";
}

namespace {

// A kind of node the router does not know: it claims every touch that begins
// in its box and notes what it hears of it.
struct Pad : eng::Node, eng::TouchHandler {
    explicit Pad(eng::Size size) { setContentSize(size); }
    eng::TouchHandler* touchHandler() override { return this; }
    // Two opposite corners are mapped to the scene, so the box follows the node's position and
    // scale but suits only a node that is not turned. With a zero y scale both corners get the
    // same y and the box has no height.
    eng::TouchHandler* takerAt(eng::Vec2 p) override {
        const eng::Vec2 a = toScene({0, 0}), b = toScene({contentSize().width, contentSize().height});
        return eng::Rect{a.x, a.y, b.x - a.x, b.y - a.y}.contains(p) ? this : nullptr;
    }
    // The phase is used as the index into kNames, so the names must stay in the order of the
    // TouchPhase enumerators.
    void takenTouch(eng::TouchPhase phase, bool over) override {
        static const char* const kNames[] = {"began", "moved", "ended", "cancelled"};
        heard.push_back(std::string(kNames[static_cast<int>(phase)]) + (over ? " over" : " off"));
    }
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(DirectorTest, AnyShownNodeCanClaimTouchesTheWayAMenuDoes) {
    Recorder* layer = nullptr;
    eng::director().runWithScene(makeScene("S", &layer));
    eng::Button* button = addButton(*layer, 200, 200, [] {}, 1);
    auto addPad = [&](float x, int z) {
        Pad* pad = layer->addChild(std::make_unique<Pad>(eng::Size{100, 100}), z);
        pad->setPosition(x, 200);
        return pad;
    };
    Pad* overButton = addPad(200, 2);
    Pad* hidden = addPad(200, 3);
    // The highest z, and the touch at y 200 falls exactly on the line this pad collapses to, so it
    // would win if flattened nodes were still asked.
    hidden->setScaleY(0);
    Pad* other = addPad(700, 0);

    const eng::Touch down = at(200, 200, 7), out = at(400, 200, 7), again = at(700, 200, 7);
    eng::director().touches(eng::TouchPhase::Began, {&down, 1});
    EXPECT_FALSE(button->selected()) << "the topmost claimer wins";
    eng::director().touches(eng::TouchPhase::Moved, {&out, 1});
    eng::director().touches(eng::TouchPhase::Began, {&again, 1});  // the end of the first touch was lost
    eng::director().touches(eng::TouchPhase::Ended, {&again, 1});
    // The pad whose touch was lost gets no "cancelled" entry: its claim simply ends when the same
    // id begins again.
    EXPECT_EQ(overButton->heard, (std::vector<std::string>{"began over", "moved off"}));
    EXPECT_EQ(other->heard, (std::vector<std::string>{"began over", "ended over"})) << "a new touch drops the lost one's claim";
    EXPECT_TRUE(hidden->heard.empty()) << "a node scaled to nothing claims nothing";
    EXPECT_TRUE(events.empty());
}

namespace {

// A kind of node the frame builder does not know: a dot on each corner of
// its box, each turned by 30 degrees.
struct Corners : eng::Node {
    explicit Corners(eng::Size size) { setContentSize(size); }
    // The offsets are scaled here by the placement, while the dot's size and angle are given as
    // they are; a scene transition is added later, by the engine. The corner order, lower pair
    // first and left before right, is what the test compares against.
    void appendDrawItems(eng::FrameBuilder& out, const eng::Placement& at) const override {
        const float dx = contentSize().width / 2 * at.scaleX, dy = contentSize().height / 2 * at.scaleY;
        for (eng::Vec2 corner : {eng::Vec2{-dx, -dy}, eng::Vec2{dx, -dy}, eng::Vec2{-dx, dy}, eng::Vec2{dx, dy}}) {
            eng::DrawItem item;
            item.kind = eng::DrawItem::Kind::Dot;
            item.centre = at.centre + corner;
            item.size = {4, 4};
            item.angle = 30;
            out.append(item);
        }
    }
};

// Keeps the order of the frame, so callers can compare painting order or match items by index.
std::vector<eng::Vec2> centresOf(const eng::Frame& frame, eng::DrawItem::Kind kind) {
    std::vector<eng::Vec2> out;
    for (const auto& item : frame.items) {
        if (item.kind == kind) out.push_back(item.centre);
    }
    return out;
}

}  // namespace

TEST_F(DirectorTest, ANewKindOfNodeDrawsItselfWhereTheTreePutsIt) {
    auto scene = eng::Scene::create("S");
    eng::Node* group = scene->addChild(std::make_unique<eng::Node>());
    group->setPosition(100, 100);
    group->setScale(2);
    auto* corners = group->addChild(std::make_unique<Corners>(eng::Size{20, 10}));
    corners->setPosition(10, 0);  // (120, 100) in the scene, drawn twice as large
    corners->addChild(eng::Sprite::create("inside.png"));
    group->addChild(eng::Sprite::create("after.png"));
    eng::director().runWithScene(std::move(scene));

    eng::Frame frame;
    // The placement has scale 2, so the 20 x 10 box reaches 20 sideways and 10 up and down from
    // (120, 100): x from 100 to 140, y from 90 to 110.
    eng::director().buildFrame(frame);
    ASSERT_EQ(frame.items.size(), 6u);
    EXPECT_EQ(centresOf(frame, eng::DrawItem::Kind::Dot),
              (std::vector<eng::Vec2>{{100, 90}, {140, 90}, {100, 110}, {140, 110}}));
    EXPECT_EQ(frame.items[4].picture->name, "inside.png") << "its children draw after it";
    EXPECT_EQ(frame.items[5].picture->name, "after.png");
    EXPECT_EQ(frame.items[0].angle, 30);

    // Corners never looks at its opacity, so it is the engine that has to leave the dots out.
    corners->setOpacity(0);
    eng::director().buildFrame(frame);
    ASSERT_EQ(frame.items.size(), 2u) << "a transparent node draws nothing of its own, its children still draw";
    EXPECT_EQ(frame.items[0].picture->name, "inside.png");

    // A sixteenth into a turn-and-zoom the outgoing scene is drawn at 7/8 of
    // its size, a quarter turn on about the window's centre.
    corners->setOpacity(255);
    eng::director().replaceScene(eng::Scene::create("T"), eng::Transition::rotateAndZoom(4));
    frames(15);
    eng::director().buildFrame(frame);
    ASSERT_EQ(frame.items.size(), 6u);
    const eng::DrawItem& first = frame.items[0];  // the corner at (100, 90)
    // From the centre (512, 384) the corner lies at (-412, -294). A quarter turn makes that (294,
    // -412), and 7/8 of it gives (257.25, -360.5), so the dot ends at (769.25, 23.5). Its size of
    // 4 shrinks to 3.5.
    EXPECT_NEAR(first.centre.x, 512 + (384 - 90) * 0.875f, 0.01f);
    EXPECT_NEAR(first.centre.y, 384 + (100 - 512) * 0.875f, 0.01f);
    EXPECT_NEAR(first.size.width, 3.5f, 1e-4f);
    EXPECT_NEAR(first.angle, 30 + 90, 1e-3f) << "the item's own turn and the scene's add up";
}

TEST_F(DirectorTest, EachKindOfTheEngineDrawsItsOwnItem) {
    auto scene = eng::Scene::create("S");
    eng::Node* group = scene->addChild(std::make_unique<eng::Node>());
    group->setPosition(100, 100);
    // Different scales on the two axes, so that a swapped or shared factor would show in the
    // results.
    group->setScaleX(2);
    group->setScaleY(3);
    auto* sprite = group->addChild(eng::Sprite::create("s.png"), 0);
    sprite->setOpacity(128);
    sprite->setColor(eng::kRed);
    auto menu = eng::Menu::create();
    eng::Button* button = menu->addButton(eng::Button::create("b.png", "b_down.png", [] {}));
    button->setPosition(10, 10);
    button->setSelected(true);
    group->addChild(std::move(menu), 1);
    auto* label = group->addChild(eng::Label::create("Hi", "font.ttf", 20), 2);
    label->setPosition(-10, 0);
    auto* sparks = group->addChild(eng::ParticleSystem::create("sparks.plist"), 3);
    // Stepped by hand because no frame is run in this test, and without time passing there might
    // be no particles to draw.
    sparks->update(0.5);
    eng::director().runWithScene(std::move(scene));

    eng::Frame frame;
    eng::director().buildFrame(frame);
    // The z values 0 to 3 fix the first three items as sprite, button and label. The number of
    // dots after them depends on the particles, so only a lower limit is asked here.
    ASSERT_GE(frame.items.size(), 3u);
    const eng::DrawItem& picture = frame.items[0];
    EXPECT_EQ(picture.kind, eng::DrawItem::Kind::Picture);
    EXPECT_EQ(picture.picture->name, "s.png");
    EXPECT_EQ(picture.centre, (eng::Vec2{100, 100}));
    EXPECT_EQ(picture.size, (eng::Size{sprite->contentSize().width * 2, sprite->contentSize().height * 3}));
    EXPECT_EQ(picture.alpha, 128);
    EXPECT_EQ(picture.color, eng::kRed);
    const eng::DrawItem& shownButton = frame.items[1];
    EXPECT_EQ(shownButton.picture->name, "b_down.png") << "a selected button shows its selected picture";
    // The button's (10, 10) is scaled by 2 and 3 before the group's position is added: 100 + 20
    // and 100 + 30.
    EXPECT_EQ(shownButton.centre, (eng::Vec2{120, 130}));
    const eng::DrawItem& text = frame.items[2];
    EXPECT_EQ(text.kind, eng::DrawItem::Kind::Text);
    EXPECT_EQ(text.glyphCount, label->text()->size()) << "a label's text becomes its glyphs";
    // The item holds a start and a count into the frame's shared glyph list, and this keeps that
    // range inside the list.
    EXPECT_LE(std::size_t{text.firstGlyph} + text.glyphCount, frame.glyphs.size());
    EXPECT_EQ(text.centre, (eng::Vec2{80, 100}));
    EXPECT_EQ(text.size, (eng::Size{2, 3})) << "a label's item carries its scale";

    const auto dots = centresOf(frame, eng::DrawItem::Kind::Dot);
    // Without this an empty system would match an empty list of dots, and the loop below would
    // check nothing.
    ASSERT_FALSE(sparks->particles().empty());
    ASSERT_EQ(dots.size(), sparks->particles().size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const eng::Vec2 p = sparks->particles()[i].position;
        EXPECT_NEAR(dots[i].x, 100 + p.x * 2, 1e-3f);
        EXPECT_NEAR(dots[i].y, 100 + p.y * 3, 1e-3f);
    }
}
