/*
 * Builds the start screen from a table of rows and turns touches on three of its nodes into
 * actions. init reads the window first, because positions and scales are derived from it, then
 * builds rows 1 to 11, lets the sound rule run and adds row 12. onTouchesBegan compares the touch
 * with each button: the sound button acts at once, while the other two go through pressMenuButton
 * and wait out a delay before they replace the scene or send a host command.
 */
#include "menus/HelloWorld.hpp"

#include "shell/animations.hpp"
#include "shell/host_commands.hpp"
#include "shell/sound.hpp"
#include "engine/log.hpp"
#include "navigation/navigation.hpp"

namespace {

using shell::kWindowCentre;
using shell::LayoutRow;

constexpr const char* kMusic = "Start.mp3";
constexpr const char* kSoundOn = "Sound_On.png";
constexpr const char* kSoundOff = "Sound_off.png";

// clang-format off
constexpr LayoutRow kRows[] = {
    {1,  "main_Bg2.png",    kWindowCentre},
    {2,  "main_Sky.png",    kWindowCentre},
    {3,  "main_Bg.png",     kWindowCentre},
    {4,  "Tree_dust.plist", {512, 384}, 0, shell::Start::Shown, 1.0f, shell::Look::Particle},
    {.row = 5,  .picture = "main_title1.png", .place = {-80, 300},  .entrance = eng::Vec2{175, 300}, .titlePulse = true},
    {.row = 6,  .picture = "main_title2.png", .place = {1100, 219}, .entrance = eng::Vec2{325, 219}, .titlePulse = true},
    {.row = 7,  .picture = "main_title3.png", .place = {405, -80},  .entrance = eng::Vec2{405, 110}, .titlePulse = true},
    {.row = 8,  .picture = "main_frames.png", .place = {902, 800},  .entrance = eng::Vec2{902, 302}},
    {.row = 9,  .picture = "main_play.png",   .place = {1100, 295}, .entrance = eng::Vec2{902, 295}},
    {.row = 10, .picture = "main_frames.png", .place = {902, -80},  .entrance = eng::Vec2{902, 128}},
    {.row = 11, .picture = "main_more.png",   .place = {1100, 115}, .entrance = eng::Vec2{902, 115}},
};
// clang-format on
constexpr int kPlayRow = 9;
constexpr int kMoreRow = 11;

// Row 12, the sound button, is built once the entry sound rule has run: its
// picture shows the state the rule leaves.
LayoutRow soundRow() {
    return {.row = 12, .picture = shell::soundOn() ? kSoundOn : kSoundOff, .place = {1100, 630},
            .entrance = eng::Vec2{960, 630}};
}

// The squash runs 6 x 0.1 = 0.6 s, so at 0.5 s the action starts after about five of its six
// steps.
constexpr double kButtonDelay = 0.5;

}  // namespace

std::unique_ptr<eng::Scene> HelloWorld::scene() { return shell::sceneOf("HelloWorld", create()); }

std::unique_ptr<HelloWorld> HelloWorld::create() { return shell::createScreen<HelloWorld>(); }

bool HelloWorld::init() {
    // A false return makes createScreen give null, and sceneOf then returns a scene with no screen
    // in it.
    if (!Layer::init()) return false;
    setBackKeyEnabled(true);
    setTouchEnabled(true);
    readWindow();
    buildRows(kRows, rows_);
    // row() is a bounds-checked read of rows_, so both lookups must follow buildRows, which grows
    // it to index 11.
    playButton_ = row(kPlayRow);
    moreButton_ = row(kMoreRow);
    shell::applyEntrySoundRule(kMusic);
    // A sprite: its row has the sprite look.
    soundButton_ = static_cast<eng::Sprite*>(buildRow(soundRow(), rows_));
    return true;
}

void HelloWorld::playMethod() {
    eng::director().replaceScene(navigation::levelSelectionScene(), eng::Transition::slideInFromRight(1));
}

void HelloWorld::moreMethod() { shell::sendHostCommand(shell::kMoreCommand); }

void HelloWorld::isSound() { shell::flipSoundSwitch({soundButton_, kSoundOn, kSoundOff, kMusic}); }

void HelloWorld::tap_Button_Sound() { shell::playEffect(shell::kButtonEffect); }

// The touch point is stored first because the tests below read touch_. They are separate ifs, not
// a chain, so a touch inside two overlapping boxes would press both buttons.
void HelloWorld::onTouchesBegan(std::span<const eng::Touch> touches) {
    storeTouchPoint(touches);
    if (soundButton_->boundingBox().contains(touch_)) {
        isSound();
        shell::pressSquash(*soundButton_, sx_, sy_);
    }
    if (playButton_->boundingBox().contains(touch_)) {
        pressMenuButton(*playButton_, "playMethod", [this] { playMethod(); }, kButtonDelay);
    }
    if (moreButton_->boundingBox().contains(touch_)) {
        pressMenuButton(*moreButton_, "moreMethod", [this] { moreMethod(); }, kButtonDelay);
    }
}

void HelloWorld::onTouchesMoved(std::span<const eng::Touch> touches) { storeTouchPoint(touches); }

void HelloWorld::onTouchesEnded(std::span<const eng::Touch> touches) {
    storeTouchPoint(touches);
    eng::log("X==>%f,Y==%f", touch_.x, touch_.y);
}

void HelloWorld::onBackKey() { eng::director().end(); }
