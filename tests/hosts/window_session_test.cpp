// The window's events as the game sees them: touches from the mouse and from
// fingers, the device keys and the application going away and coming back.
#include <gtest/gtest.h>

#include "app/host_api.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "host_test_support.hpp"
#include "window_drawing.hpp"
#include "window_session.hpp"

namespace {

using Event = host_test::RecordingLayer::Event;

// Hand-built SDL events go straight to the session's handle(), without SDL's event queue, and
// their effect is read where it lands: in the recording layer, in the director's state or in the
// audio operations gathered in audio_.
class WindowEvents : public ::testing::Test {
protected:
    // The order matters: SDL picks its video driver inside SDL_Init, so the dummy devices are set
    // up first, and the session needs a live window and renderer.
    void SetUp() override {
        host_test::useDummyDevices();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_.reset(SDL_CreateWindow("test", 0, 0, 800, 600, 0));
        ASSERT_TRUE(window_) << SDL_GetError();
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        ASSERT_TRUE(renderer_) << SDL_GetError();
        session_ = std::make_unique<host::WindowSession>(window_.get(), renderer_.get());
        app::startGame(800, 600);
        // Listening starts after startGame, so audio_ holds what the events cause and not the
        // calls made while the game starts. The listener captures this fixture, which is why
        // TearDown resets the audio.
        eng::audio().setListener([this](const eng::AudioCall& c) { audio_.push_back(c.op); });
    }
    // Taken down in reverse: the session first, as it was given raw pointers to the window and
    // renderer, then the renderer before its window, and both before SDL_Quit. Left to the
    // destructors, the handles would be released after SDL had shut down.
    void TearDown() override {
        session_.reset();
        app::resetProcess();
        eng::audio().reset();
        renderer_.reset();
        window_.reset();
        SDL_Quit();
    }

    // `which` names the device: SDL_TOUCH_MOUSEID marks the mouse events SDL makes up from a
    // finger, any other value a real mouse.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // The mask says the left button is held in every move built here, even one sent before
            // a press. To ignore such a move the session has to go by the button-down it has seen,
            // not by this mask.
            e.motion = {type, 0, 0, which, SDL_BUTTON_LMASK, x, y, 0, 0};
        } else {
            e.button.type = type;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, so x and y run from 0 to 1 and not in
    // pixels.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.tfinger.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    static SDL_Event keyDown(SDL_Keycode key) {
        SDL_Event e{};
        e.key.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        return e;
    }
    // Keeps phase, id and point, so that one comparison of vectors checks the number of touches,
    // their order and their contents.
    static std::vector<std::tuple<char, int, eng::Vec2>> touches(const std::vector<Event>& events) {
        std::vector<std::tuple<char, int, eng::Vec2>> out;
        for (const Event& e : events) out.emplace_back(e.phase, e.id, e.view);
        return out;
    }

    host::WindowPtr window_;
    host::RendererPtr renderer_;
    std::unique_ptr<host::WindowSession> session_;
    std::vector<eng::AudioOp> audio_;
};

TEST_F(WindowEvents, TheMouseIsOneTouchAndCopiesOfFingersAreIgnored) {
    auto& layer = host_test::showRecorder();
    // The finger's copies come in the middle of the drag: one let through would show up as an
    // extra event at (99, 99).
    for (const SDL_Event& e : {mouse(SDL_MOUSEMOTION, 1, 1),  // no button held: no touch
                               mouse(SDL_MOUSEBUTTONDOWN, 10, 20), mouse(SDL_MOUSEMOTION, 15, 25),
                               mouse(SDL_MOUSEBUTTONDOWN, 99, 99, SDL_TOUCH_MOUSEID),
                               mouse(SDL_MOUSEMOTION, 99, 99, SDL_TOUCH_MOUSEID), mouse(SDL_MOUSEBUTTONUP, 15, 25)})
        session_->handle(e);
    // View points count down from the top as SDL's do, so y is not flipped: the press at (10, 20)
    // arrives as (10, 20).
    const std::vector<std::tuple<char, int, eng::Vec2>> expected = {
        {'b', 0, {10, 20}}, {'m', 0, {15, 25}}, {'e', 0, {15, 25}}};
    EXPECT_EQ(touches(layer.events), expected);
}

// The game follows the first finger down and hears no other meanwhile, so a
// finger's id shows in what reaches the layer while it is the one followed.
TEST_F(WindowEvents, EachFingerIsItsOwnTouchAtItsWindowPoint) {
    auto& layer = host_test::showRecorder();
    for (const SDL_Event& e : {finger(SDL_FINGERDOWN, 71, 0.5f, 0.5f), finger(SDL_FINGERUP, 71, 0.5f, 0.5f),
                               finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f),  // a finger never seen going down
                               finger(SDL_FINGERDOWN, 72, 0.25f, 0.1f), finger(SDL_FINGERMOTION, 72, 0.5f, 0.2f),
                               // Down again while 72 is: were it given 72's id, the game would
                               // hear it as 72 beginning anew.
                               finger(SDL_FINGERDOWN, 71, 0, 1), finger(SDL_FINGERUP, 72, 0.5f, 0.2f)})
        session_->handle(e);
    ASSERT_EQ(layer.events.size(), 5u);
    const int first = layer.events[0].id, second = layer.events[2].id;
    // Fractions times 800x600: (0.25, 0.1) becomes (200, 60) and (0.5, 0.2) becomes (400, 120).
    // The stray move of 99 and the second press of 71 leave no event.
    const std::vector<std::tuple<char, int, eng::Vec2>> expected = {
        {'b', first, {400, 300}}, {'e', first, {400, 300}}, {'b', second, {200, 60}}, {'m', second, {400, 120}},
        {'e', second, {400, 120}}};
    EXPECT_EQ(touches(layer.events), expected);
    EXPECT_NE(first, second);
    for (int id : {first, second}) EXPECT_NE(id, 0) << "0 is the mouse's touch";
}

TEST_F(WindowEvents, EscapeAndTheBackKeyAreTheDevicesBackKey) {
    // On the main menu the back key ends the game.
    session_->handle(keyDown(SDLK_a));
    // An ordinary key first, to show that it takes the right key and not just any to end the game.
    EXPECT_FALSE(eng::director().hasEnded());
    session_->handle(keyDown(SDLK_ESCAPE));
    EXPECT_TRUE(eng::director().hasEnded());
    // The first game has ended, so the second key can prove something only on a new one; the
    // session stays the same.
    app::resetProcess();
    app::startGame(800, 600);
    session_->handle(keyDown(SDLK_AC_BACK));
    EXPECT_TRUE(eng::director().hasEnded());
}

TEST_F(WindowEvents, HidingTheWindowSendsTheGameToTheBackgroundOnce) {
    auto& layer = host_test::showRecorder();
    session_->handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    session_->handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(eng::director().isAnimating());
    SDL_Event willEnterBackground{};
    willEnterBackground.type = SDL_APP_WILLENTERBACKGROUND;
    session_->handle(willEnterBackground);
    session_->handle(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    // Minimized, will-enter-background and hidden all report the same departure, and only the
    // first may pause the music.
    EXPECT_EQ(std::count(audio_.begin(), audio_.end(), eng::AudioOp::MusicPause), 1);
    // The press and one cancel: the later two reports must not cancel the touch again.
    ASSERT_EQ(layer.events.size(), 2u);
    EXPECT_EQ(layer.events[1].phase, 'c') << "a touch held while the window goes is cancelled";

    session_->handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    session_->handle(windowEvent(SDL_WINDOWEVENT_SHOWN));
    EXPECT_TRUE(eng::director().isAnimating());
    // Restored and shown are likewise one return, so the music resumes once.
    EXPECT_EQ(std::count(audio_.begin(), audio_.end(), eng::AudioOp::MusicResume), 1);
}

TEST_F(WindowEvents, FramesRunOnlyWhileTheGameIsInTheForeground) {
    const auto before = eng::director().frameCount();
    session_->frame(1.0 / 60);
    EXPECT_EQ(eng::director().frameCount(), before + 1);
    session_->handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // While minimized a call to frame() must leave the count alone, so the game's time stands
    // still.
    session_->frame(1.0 / 60);
    EXPECT_EQ(eng::director().frameCount(), before + 1);
    // The reset arrives while the game is in the background; the next frame after the return must
    // still run, which makes the count before + 2.
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    session_->handle(reset);
    session_->handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    session_->frame(1.0 / 60);
    EXPECT_EQ(eng::director().frameCount(), before + 2) << "the game goes on after the device was reset";
}

// A window of more pixels than points (a high-density screen, a window
// enlarged to the full screen) has its frame's text laid out at its pixels.
class DoubleDensityDrawing final : public host::WindowDrawing {
public:
    eng::Vec2 pixelsPerPoint(eng::Size) const override { return {2, 2}; }
    // Draws nothing and keeps the density the frame was built with, for the test to read
    // afterwards.
    void show(const eng::Frame& frame) override { shown = frame.pixelsPerPoint; }
    void deviceReset() override {}
    const char* name() const override { return "double density"; }
    eng::Vec2 shown{};
};

TEST_F(WindowEvents, TheFrameIsBuiltAtTheWindowsPixelsPerPoint) {
    DoubleDensityDrawing drawing;
    // A second session on the same window, given a drawing in place of a renderer. The drawing is
    // declared first so that it outlives the session using it.
    host::WindowSession dense(window_.get(), drawing);
    dense.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(drawing.shown.x, 2);
    EXPECT_FLOAT_EQ(drawing.shown.y, 2);
}

}  // namespace
