/*
 * Records what the game does and steps it frame by frame, so that tests can check both the order
 * of events and their exact timing. SetUp installs the log, audio and host listeners, and launch
 * adds the scene listener before it starts the game; all of them append to one shared timeline
 * beside their own records. The waiting helpers count frames and give -1 on a timeout, and the
 * animation checks build on the same frame counts. Scales and touch points depend on the window
 * size that launch stores, so launch has to come before them.
 */
#include "menus/menu_fixture.hpp"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "app/host_api.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"

namespace menutest {
namespace {

// Sends each host command to the fixture's records and to the timeline.
struct TimelineBridge final : eng::HostBridge {
    TimelineBridge(std::vector<std::string>& commands, std::vector<std::string>& timeline)
        : commands_(commands), timeline_(timeline) {}
    void openURL(std::string_view command) override {
        commands_.emplace_back(command);
        timeline_.push_back("host " + std::string(command));
    }
    // References to the fixture's own vectors, which must outlive the bridge; the engine owns the
    // bridge once it is set.
    std::vector<std::string>& commands_;
    std::vector<std::string>& timeline_;
};

// Gives lines such as "audio effect-play Button.mp3"; tests compare this text exactly, so a change
// of format here breaks them. Only MusicPlay tells whether it loops.
std::string describe(const eng::AudioCall& c) {
    std::string text = std::string("audio ") + eng::audioOpName(c.op);
    if (!c.file.empty()) text += " " + c.file;
    if (c.op == eng::AudioOp::MusicPlay) text += c.loop ? " loop" : " once";
    return text;
}

bool isAssetWarning(std::string_view line) { return line.starts_with("warning: "); }

constexpr float kTolerance = 1e-3f;

}  // namespace

// Becomes part of the test's name, where googletest takes only letters, digits and underscores,
// hence "1280x720" with a plain x.
std::string windowName(const ::testing::TestParamInfo<Window>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Window.
void PrintTo(const Window& w, std::ostream* out) { *out << w.width << "x" << w.height; }

std::string formatted(const char* format, double value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void MenuFixture::SetUp() {
    GameFixture::SetUp();
    eng::setLogSink([this](std::string_view line) {
        log_.emplace_back(line);
        // Asset warnings still go into log_; leaving them out of the timeline lets exact
        // comparisons hold whichever assets are present.
        if (!isAssetWarning(line)) timeline_.push_back("log " + std::string(line));
    });
    eng::audio().setListener([this](const eng::AudioCall& c) {
        audio_.push_back(c);
        timeline_.push_back(describe(c));
    });
    eng::setHostBridge(std::make_unique<TimelineBridge>(hostCommands_, timeline_));
}

void MenuFixture::launch(Window w) {
    // Set before the game starts, as sx(), sy() and the flip of touch points all read it.
    window_ = {static_cast<float>(w.width), static_cast<float>(w.height)};
    eng::director().setSceneListener([this](const std::string& name) {
        scenes_.push_back(name);
        timeline_.push_back("scene " + name);
    });
    app::startGame(w.width, w.height);
}

void MenuFixture::openLevelSelection(Window w) {
    launch(w);
    // The button is pressed at the position it has now, so its entrance move has to be over first.
    wait(0.8);
    down(mainMenu().playButton()->position());
    up(mainMenu().playButton()->position());
    // Both conditions are needed: the new scene can already be the running one while the slide is
    // still going on.
    ASSERT_GE(framesUntil([this] { return sceneName() == "Select_Levels" && !eng::director().inTransition(); }), 0);
}

HelloWorld& MenuFixture::mainMenu() const {
    auto* menu = screen<HelloWorld>();
    if (!menu) throw std::runtime_error("the main menu is not running but \"" + sceneName() + "\"");
    return *menu;
}

Select_Levels& MenuFixture::levelSelection() const {
    auto* selection = screen<Select_Levels>();
    if (!selection) throw std::runtime_error("the level selection is not running but \"" + sceneName() + "\"");
    return *selection;
}

std::vector<const eng::Node*> MenuFixture::layerChildren() const {
    const auto* scene = eng::director().runningScene();
    if (!scene || scene->children().empty()) throw std::runtime_error("no screen is running");
    std::vector<const eng::Node*> nodes;
    // The nodes hang under the scene's first child. The pointers are a snapshot: nodes added later
    // are not in it, and it does not keep its nodes alive.
    for (const auto& child : scene->children().front()->children()) nodes.push_back(child.get());
    return nodes;
}

void MenuFixture::downNow(eng::Vec2 p) {
    // Touches count y from the top and the game from the bottom: y 143 in a window 768 high is
    // handed over as 625.
    const eng::Touch t{0, {p.x, window_.height - p.y}};
    eng::director().touchesBegan({&t, 1});
}

int MenuFixture::framesUntil(const std::function<bool()>& done, int limit) {
    // Tests before each frame, so a condition that already holds gives 0, and once more after the
    // last of the `limit` frames.
    for (int n = 0; n <= limit; ++n) {
        if (done()) return n;
        if (n < limit) frames(1);
    }
    return -1;
}

int MenuFixture::pressAndCount(eng::Vec2 p, const std::function<bool()>& done) {
    down(p);
    const int more = framesUntil(done);
    return more < 0 ? -1 : 1 + more;
}

int MenuFixture::transitionFrames() {
    if (!eng::director().inTransition()) return 0;
    const int more = framesUntil([] { return !eng::director().inTransition(); });
    // The frame that started the transition has already run, so it is added back: a slide of 1 s
    // gives 1 + 59 = 60.
    return more < 0 ? -1 : 1 + more;
}

void MenuFixture::clearRecords() {
    GameFixture::clearRecords();
    timeline_.clear();
}

void MenuFixture::expectSquash(const eng::Node& node, int steps) {
    // One row for each step's end, so `steps` may not exceed 6. Rows 4 and 5 are equal: the shape
    // holds during the fifth step.
    const float squashed[6][2] = {{0.7f * sx(), sy()}, {sx(), 0.7f * sy()}, {0.7f * sx(), sy()},
                                  {sx(), 0.7f * sy()}, {sx(), 0.7f * sy()}, {sx(), sy()}};
    int run = 1;  // the touch-down's own frame
    for (int step = 1; step <= steps; ++step) {
        // Runs up to the end of the step, counted from the touch: 5 frames for the first step, as
        // one has run, then 6 each.
        frames(6 * step - run);
        run = 6 * step;
        SCOPED_TRACE("squash step " + std::to_string(step));
        expectScale(node, squashed[step - 1][0], squashed[step - 1][1]);
    }
}

void MenuFixture::expectPressPulse(const eng::Node& node) {
    const float mean = (sx() + sy()) / 2;
    // With the touch's own frame this makes 12, the peak at 0.2 s. At 1280x720 the mean is 1.09375
    // and the peak 1.3125.
    frames(framesFor(0.2) - 1);
    expectScale(node, 1.2f * mean, 1.2f * mean);
    frames(framesFor(0.2));
    expectScale(node, mean, mean);
    frames(framesFor(0.5));
    expectScale(node, mean, mean);
}

void MenuFixture::expectTitlePulse(const std::vector<const eng::Node*>& titles, int alreadyRun) {
    // Frames 63, 127 and 190 are the frames nearest to 1.05 s, 2.12 s and
    // 3.17 s; the scale there is within a thousandth of the turning value.
    const struct {
        int frame;
        float scale;
    } turns[] = {{63, 1.1f}, {127, 1.0f}, {190, 1.1f}};
    // `alreadyRun` must not be above 63, or the loop below would run no frame for the first turn
    // and check it at the wrong moment.
    int run = alreadyRun;
    for (const auto& turn : turns) {
        while (run < turn.frame) {
            frames(1);
            ++run;
            // Up to the first turn the title is still leaving its scale by axes, which can be
            // uneven or below 1, so the limits apply only after it.
            if (run <= turns[0].frame) continue;
            for (const eng::Node* title : titles) {
                ASSERT_FLOAT_EQ(title->scaleX(), title->scaleY()) << "frame " << run;
                ASSERT_GE(title->scaleX(), 1.0f - kTolerance) << "frame " << run;
                ASSERT_LE(title->scaleX(), 1.1f + kTolerance) << "frame " << run;
            }
        }
        for (const eng::Node* title : titles) {
            SCOPED_TRACE("frame " + std::to_string(turn.frame) + " of the pulse");
            expectScale(*title, turn.scale, turn.scale);
        }
    }
}

void expectAt(const eng::Node& node, eng::Vec2 at) {
    // Nodes without a picture are named by their kind in the failure message.
    EXPECT_NEAR(node.position().x, at.x, kTolerance) << (node.picture() ? *node.picture() : node.kind());
    EXPECT_NEAR(node.position().y, at.y, kTolerance) << (node.picture() ? *node.picture() : node.kind());
}

void expectScale(const eng::Node& node, float scaleX, float scaleY) {
    EXPECT_NEAR(node.scaleX(), scaleX, kTolerance) << (node.picture() ? *node.picture() : node.kind());
    EXPECT_NEAR(node.scaleY(), scaleY, kTolerance) << (node.picture() ? *node.picture() : node.kind());
}

}  // namespace menutest
