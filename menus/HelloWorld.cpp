#include "menus/HelloWorld.hpp"

#include <optional>

#include "app/animations.hpp"
#include "app/host_commands.hpp"
#include "app/navigation.hpp"
#include "app/sound.hpp"
#include "engine/log.hpp"

namespace {

constexpr const char* kMusic = "Start.mp3";
constexpr const char* kSoundOn = "Sound_On.png";
constexpr const char* kSoundOff = "Sound_off.png";

enum class Where { WindowCentre, Design };

struct MenuRow {
    int row;
    const char* picture;
    Where where;
    eng::Vec2 start;                    // design position (unless at the window centre)
    std::optional<eng::Vec2> entrance;  // where the 0.8 s entrance move ends
    bool titlePulse = false;
};

// clang-format off
const MenuRow kRows[] = {
    {1,  "main_Bg2.png",     Where::WindowCentre, {},          std::nullopt},
    {2,  "main_Sky.png",     Where::WindowCentre, {},          std::nullopt},
    {3,  "main_Bg.png",      Where::WindowCentre, {},          std::nullopt},
    // row 4 is the dust effect, made on its own
    {5,  "main_title1.png",  Where::Design,       {-80, 300},  eng::Vec2{175, 300}, true},
    {6,  "main_title2.png",  Where::Design,       {1100, 219}, eng::Vec2{325, 219}, true},
    {7,  "main_title3.png",  Where::Design,       {405, -80},  eng::Vec2{405, 110}, true},
    {8,  "main_frames.png",  Where::Design,       {902, 800},  eng::Vec2{902, 302}},
    {9,  "main_play.png",    Where::Design,       {1100, 295}, eng::Vec2{902, 295}},
    {10, "main_frames.png",  Where::Design,       {902, -80},  eng::Vec2{902, 128}},
    {11, "main_more.png",    Where::Design,       {1100, 115}, eng::Vec2{902, 115}},
};
// clang-format on

constexpr eng::Vec2 kDustAt{512, 384};
constexpr eng::Vec2 kSoundStart{1100, 630};
constexpr eng::Vec2 kSoundEntrance{960, 630};
constexpr float kEntranceSeconds = 0.8f;
constexpr double kButtonDelay = 0.5;

}  // namespace

std::unique_ptr<eng::Scene> HelloWorld::scene() { return app::sceneOf("HelloWorld", create()); }

std::unique_ptr<HelloWorld> HelloWorld::create() { return app::createScreen<HelloWorld>(); }

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    setBackKeyEnabled(true);
    setTouchEnabled(true);
    readWindow();
    buildLayout();
    app::applyEntrySoundRule(kMusic);
    auto sound = eng::Sprite::create(app::soundOn() ? kSoundOn : kSoundOff);
    sound->setPosition(design(kSoundStart.x, kSoundStart.y));
    sound->setScaleX(sx_);
    sound->setScaleY(sy_);
    sound->runAction(eng::moveTo(kEntranceSeconds, design(kSoundEntrance.x, kSoundEntrance.y)));
    soundButton_ = addChild(std::move(sound));
    rows_[11] = soundButton_;
    return true;
}

void HelloWorld::buildLayout() {
    for (const MenuRow& r : kRows) {
        if (r.row == 5) {
            auto dust = eng::ParticleSystem::create("Tree_dust.plist");
            dust->setPosition(design(kDustAt.x, kDustAt.y));
            dust->setScale(sy_);
            rows_[3] = addChild(std::move(dust));
        }
        auto sprite = eng::Sprite::create(r.picture);
        sprite->setPosition(r.where == Where::WindowCentre ? windowCentre() : design(r.start.x, r.start.y));
        sprite->setScaleX(sx_);
        sprite->setScaleY(sy_);
        if (r.entrance) sprite->runAction(eng::moveTo(kEntranceSeconds, design(r.entrance->x, r.entrance->y)));
        eng::Sprite* added = addChild(std::move(sprite));
        if (r.titlePulse) app::titlePulse(*added);
        rows_[static_cast<std::size_t>(r.row - 1)] = added;
    }
    playButton_ = static_cast<eng::Sprite*>(row(9));
    moreButton_ = static_cast<eng::Sprite*>(row(11));
}

void HelloWorld::playMethod() {
    eng::director().replaceScene(app::levelSelectionScene(), eng::Transition::slideInFromRight(1));
}

void HelloWorld::moreMethod() { app::sendHostCommand(app::kMoreCommand); }

void HelloWorld::isSound() { app::flipSoundSwitch({soundButton_, kSoundOn, kSoundOff, kMusic}); }

void HelloWorld::tap_Button_Sound() { app::playEffect(app::kButtonEffect); }

void HelloWorld::onTouchesBegan(std::span<const eng::Touch> touches) {
    storeTouchPoint(touches);
    if (soundButton_->boundingBox().contains(touch_)) {
        isSound();
        app::pressSquash(*soundButton_, sx_, sy_);
    }
    if (playButton_->boundingBox().contains(touch_)) {
        tap_Button_Sound();
        app::pressSquash(*playButton_, sx_, sy_);
        scheduleOnce("playMethod", [this] { playMethod(); }, kButtonDelay);
    }
    if (moreButton_->boundingBox().contains(touch_)) {
        tap_Button_Sound();
        app::pressSquash(*moreButton_, sx_, sy_);
        scheduleOnce("moreMethod", [this] { moreMethod(); }, kButtonDelay);
    }
}

void HelloWorld::onTouchesMoved(std::span<const eng::Touch> touches) { storeTouchPoint(touches); }

void HelloWorld::onTouchesEnded(std::span<const eng::Touch> touches) {
    storeTouchPoint(touches);
    eng::log("X==>%f,Y==%f", touch_.x, touch_.y);
}

void HelloWorld::onBackKey() { eng::director().end(); }

std::unique_ptr<eng::Scene> app::mainMenuScene() { return HelloWorld::scene(); }
