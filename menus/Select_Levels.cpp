/*
 * Runs the level selection and the tips shown before level 1. A touch on a button goes through
 * pressThen, which delays the action; levels 2 to 5 and home then replace the scene, while level 1
 * runs Step1 in this same scene. Step1 moves the buttons off screen and makes the first tips page
 * and the skip button. From there onSkip counts tipsPage_ up, and showTipPage slides each new page
 * in until the count reaches 5 and level 1 opens.
 */
#include "menus/Select_Levels.hpp"

#include <string>

#include "app/animations.hpp"
#include "app/host_commands.hpp"
#include "app/sound.hpp"
#include "engine/log.hpp"
#include "navigation/navigation.hpp"

namespace {

constexpr const char* kMusic = "Start.mp3";
constexpr double kButtonDelay = 0.3;
constexpr float kSlideSeconds = 0.8f;
// One past the four tips pages: the skip that raises the count to 5 opens the level instead of a
// page.
constexpr int kStartLevelOnePage = 5;

// clang-format off
constexpr app::LayoutRow kRows[] = {
    {1, "Level_Bg.png",    app::kWindowCentre},
    {.row = 2, .picture = "Level_title.png", .place = {520, 580}, .titlePulse = true},
    {3, "Level_Home.png",  {160, 600}},
    {4, "Level_1.png",     {210, 395}},
    {5, "Level_2.png",     {525, 395}},
    {6, "Level_3.png",     {830, 395}},
    {7, "Level_4.png",     {353, 155}},
    {8, "Level_5.png",     {695, 155}},
};
// clang-format on
enum Row { kHome = 3, kLevel1, kLevel2, kLevel3, kLevel4, kLevel5 };

constexpr eng::Vec2 kTipPictureAt{512, 420};
constexpr eng::Vec2 kTipTitleAt{516, 620};
constexpr eng::Vec2 kTipEnterFrom{2024, 0};   // x where a new page starts
constexpr float kTipLeaveTo = -1000;          // x where an old page goes

// Page 2 with "title" gives "Tips_2_title.png".
std::string tipFile(int page, const char* what) { return "Tips_" + std::to_string(page) + "_" + what + ".png"; }

}  // namespace

std::unique_ptr<eng::Scene> Select_Levels::scene() { return app::sceneOf("Select_Levels", create()); }

std::unique_ptr<Select_Levels> Select_Levels::create() { return app::createScreen<Select_Levels>(); }

bool Select_Levels::init() {
    if (!Layer::init()) return false;
    setBackKeyEnabled(true);
    app::sendHostCommand(app::adUnitId());
    // The flag stays 0 until level 1 is pressed, and the page count starts at 1 because Step1
    // shows page 1 without counting.
    tipsFlag_ = 0;
    tipsPage_ = 1;
    setTouchEnabled(true);
    readWindow();
    buildRows(kRows, layout_);
    app::applyEntrySoundRule(kMusic);
    return true;
}

void Select_Levels::clicked_Level2() { eng::director().replaceScene(navigation::levelScene(2), eng::Transition::slideInFromRight(1)); }
void Select_Levels::clicked_Level3() { eng::director().replaceScene(navigation::levelScene(3), eng::Transition::slideInFromRight(1)); }
void Select_Levels::clicked_Level4() { eng::director().replaceScene(navigation::levelScene(4), eng::Transition::slideInFromRight(1)); }
void Select_Levels::clicked_Level5() { eng::director().replaceScene(navigation::levelScene(5), eng::Transition::slideInFromRight(1)); }

void Select_Levels::clickedBack() {
    eng::director().replaceScene(navigation::mainMenuScene(), eng::Transition::slideInFromLeft(1));
}

void Select_Levels::tap_Button_Sound() { app::playEffect(app::kButtonEffect); }

// Moves the nodes away rather than removing them, so the pointers in layout_ stay usable and the
// touch handler can go on testing their boxes. Empty slots are skipped.
void Select_Levels::hideLayout() {
    for (eng::Node* node : layout_) {
        if (node) node->setPosition(app::kOffScreenPoint);
    }
}

// Fills slot 0 of both tip arrays and sets skip_. It has to run before any later page, since
// showTipPage moves the earlier pages through these pointers.
void Select_Levels::Step1() {
    hideLayout();
    backdrop_ = addSprite("Level_1_Bg.png", windowCentre());
    dim_ = addSprite("level complete_bg.png", windowCentre());
    frame_ = addSprite("Tips_1_frame.png", windowCentre());
    tipPictures_[0] = addSprite(tipFile(1, "bg"), design(kTipPictureAt.x, kTipPictureAt.y));
    tipTitles_[0] = addSprite(tipFile(1, "title"), design(kTipTitleAt.x, kTipTitleAt.y));
    app::titlePulse(*tipTitles_[0]);
    skip_ = addSprite("Tips_1_skip.png", design(516, 143));
}

void Select_Levels::showTipPage(int page) {
    hideLayout();
    // Sends every earlier page to x -1000, not just the last one: for page 3 that is pages 1 and
    // 2, even though page 1 was already sent there when page 2 came.
    for (int earlier = 1; earlier < page; ++earlier) {
        const auto i = static_cast<std::size_t>(earlier - 1);
        tipPictures_[i]->runAction(eng::moveTo(kSlideSeconds, design(kTipLeaveTo, kTipPictureAt.y)));
        tipTitles_[i]->runAction(eng::moveTo(kSlideSeconds, design(kTipLeaveTo, kTipTitleAt.y)));
    }
    const auto i = static_cast<std::size_t>(page - 1);
    auto picture = eng::Sprite::create(tipFile(page, "bg"));
    // The picture starts at x 2024 and slides to 512 in 0.8 seconds, the same time the old page
    // takes to leave, so the two move together.
    picture->setPosition(design(kTipEnterFrom.x, kTipPictureAt.y));
    picture->setScaleX(sx_);
    picture->setScaleY(sy_);
    picture->runAction(eng::moveTo(kSlideSeconds, design(kTipPictureAt.x, kTipPictureAt.y)));
    // Ownership moves into addChild, so the pointer it returns is the one kept; the local must not
    // be used after this line.
    tipPictures_[i] = addChild(std::move(picture));

    auto title = eng::Sprite::create(tipFile(page, "title"));
    title->setPosition(design(kTipEnterFrom.x, kTipTitleAt.y));
    title->setScaleX(sx_);
    title->setScaleY(sy_);
    title->runAction(eng::moveTo(kSlideSeconds, design(kTipTitleAt.x, kTipTitleAt.y)));
    tipTitles_[i] = addChild(std::move(title));
    app::titlePulse(*tipTitles_[i]);
}

void Select_Levels::Step2() { showTipPage(2); }
void Select_Levels::Step3() { showTipPage(3); }
void Select_Levels::Step4() { showTipPage(4); }

void Select_Levels::onSkip() {
    app::pressPulse(*skip_, sx_, sy_);
    // Once the count is 5 the change to level 1 has been requested. Further presses still pulse
    // the button but neither count on nor open the level again.
    if (tipsPage_ >= kStartLevelOnePage) return;
    ++tipsPage_;
    switch (tipsPage_) {
        case 2: Step2(); break;
        case 3: Step3(); break;
        case 4: Step4(); break;
        default: eng::director().replaceScene(navigation::levelScene(1), eng::Transition::slideInFromRight(1)); break;
    }
}

// The key names the scheduled call. The lambda copies the member pointer and does not hold the
// button, which is needed only for the squash now.
void Select_Levels::pressThen(eng::Node& button, const char* key, void (Select_Levels::*action)()) {
    tap_Button_Sound();
    app::pressSquash(button, sx_, sy_);
    scheduleOnce(key, [this, action] { (this->*action)(); }, kButtonDelay);
}

void Select_Levels::onTouchesBegan(std::span<const eng::Touch> touches) {
    storeTouchPoint(touches);
    auto hit = [this](int number) { return row(number)->boundingBox().contains(touch_); };
    // The flag is set at the press on level 1, but skip_ stays null until Step1 runs 0.3 seconds
    // later, so both are tested.
    if (tipsFlag_ == 1 && skip_ && skip_->boundingBox().contains(touch_)) onSkip();
    // The rows are still tested while the tips are up; what keeps them from being hit then is that
    // hideLayout has moved them off screen.
    if (hit(kHome)) pressThen(*row(kHome), "clickedBack", &Select_Levels::clickedBack);
    if (hit(kLevel1)) {
        pressThen(*row(kLevel1), "Step1", &Select_Levels::Step1);
        tipsFlag_ = 1;
    }
    if (hit(kLevel2)) pressThen(*row(kLevel2), "clicked_Level2", &Select_Levels::clicked_Level2);
    if (hit(kLevel3)) pressThen(*row(kLevel3), "clicked_Level3", &Select_Levels::clicked_Level3);
    if (hit(kLevel4)) pressThen(*row(kLevel4), "clicked_Level4", &Select_Levels::clicked_Level4);
    if (hit(kLevel5)) pressThen(*row(kLevel5), "clicked_Level5", &Select_Levels::clicked_Level5);
}

void Select_Levels::onTouchesMoved(std::span<const eng::Touch> touches) { storeTouchPoint(touches); }

void Select_Levels::onTouchesEnded(std::span<const eng::Touch> touches) {
    storeTouchPoint(touches);
    eng::log("X==>%f,Y==%f", touch_.x, touch_.y);
}

// Leaves at once and without a transition, unlike clickedBack, which waits for the button delay
// and slides the menu in from the left.
void Select_Levels::onBackKey() { eng::director().replaceScene(navigation::mainMenuScene()); }
