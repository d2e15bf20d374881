/*
 * Runs two modes in one layer: a grid of level buttons, and a run of tip pages that leads into
 * level 1. init builds the fixed rows plus one row for each level, and onTouchesBegan schedules
 * the action of the button it hits. Level 1's button schedules Step1, which moves the grid away
 * and adds the first page; each skip then advances tipsPage_ and slides in the next page, until
 * the count reaches 5 and the level opens. tipsFlag_ and skip_ together decide whether skip
 * touches count.
 */
#include "menus/Select_Levels.hpp"

#include <iterator>
#include <string>
#include <vector>

#include "shell/animations.hpp"
#include "shell/host_commands.hpp"
#include "shell/sound.hpp"
#include "engine/log.hpp"
#include "levels/level_tables.hpp"
#include "navigation/navigation.hpp"

namespace {

constexpr const char* kMusic = "Start.mp3";
// Half of the 0.6 s squash has run when the action starts.
constexpr double kButtonDelay = 0.3;
constexpr float kSlideSeconds = 0.8f;
constexpr int kStartLevelOnePage = 5;

// Rows 1 to 3; the level buttons follow as rows 4 on, one a level of levels::kLevels.
// clang-format off
constexpr shell::LayoutRow kRows[] = {
    {1, "Level_Bg.png",    shell::kWindowCentre},
    {.row = 2, .picture = "Level_title.png", .place = {520, 580}, .titlePulse = true},
    {3, "Level_Home.png",  {160, 600}},
};
// clang-format on
constexpr int kHome = 3;
constexpr int kFirstLevelRow = 4;

int levelButtonRow(int level) { return kFirstLevelRow + level - 1; }

// Level 1 becomes row 4 and level 5 row 8, so the numbering continues from kRows without a gap.
std::vector<shell::LayoutRow> layoutRows() {
    std::vector<shell::LayoutRow> rows(std::begin(kRows), std::end(kRows));
    for (int level = 1; level <= levels::kLevelCount; ++level) {
        const levels::LevelRow& r = levels::levelRow(level);
        rows.push_back({levelButtonRow(level), r.button, {r.buttonAt.x, r.buttonAt.y}});
    }
    return rows;
}

constexpr eng::Vec2 kTipPictureAt{512, 420};
constexpr eng::Vec2 kTipTitleAt{516, 620};
// A picture enters from 2024 to 512 and leaves from 512 to -1000, 1512 design units each way, so
// both pages move at the same speed.
constexpr eng::Vec2 kTipEnterFrom{2024, 0};   // x where a new page starts
constexpr float kTipLeaveTo = -1000;          // x where an old page goes

std::string tipFile(int page, const char* what) { return "Tips_" + std::to_string(page) + "_" + what + ".png"; }

}  // namespace

std::unique_ptr<eng::Scene> Select_Levels::scene() { return shell::sceneOf("Select_Levels", create()); }

std::unique_ptr<Select_Levels> Select_Levels::create() { return shell::createScreen<Select_Levels>(); }

bool Select_Levels::init() {
    if (!Layer::init()) return false;
    setBackKeyEnabled(true);
    shell::sendHostCommand(shell::adUnitId());
    tipsFlag_ = 0;
    tipsPage_ = 1;
    setTouchEnabled(true);
    readWindow();
    // The temporary vector lives until buildRows returns, which is long enough: layout_ keeps the
    // nodes, not the rows.
    buildRows(layoutRows(), layout_);
    shell::applyEntrySoundRule(kMusic);
    return true;
}

void Select_Levels::openLevel(int number) {
    eng::director().replaceScene(navigation::levelScene(number), eng::Transition::slideInFromRight(1));
}

// Touches do not pass through these four methods: onTouchesBegan schedules openLevel directly and
// uses their names only as keys.
void Select_Levels::clicked_Level2() { openLevel(2); }
void Select_Levels::clicked_Level3() { openLevel(3); }
void Select_Levels::clicked_Level4() { openLevel(4); }
void Select_Levels::clicked_Level5() { openLevel(5); }

void Select_Levels::clickedBack() {
    eng::director().replaceScene(navigation::mainMenuScene(), eng::Transition::slideInFromLeft(1));
}

void Select_Levels::tap_Button_Sound() { shell::playEffect(shell::kButtonEffect); }

// Moves the nodes instead of removing them, so the pointers in layout_ stay valid for the hit
// tests. Index 0 holds no row and is null, hence the check.
void Select_Levels::hideLayout() {
    for (eng::Node* node : layout_) {
        if (node) node->setPosition(shell::kOffScreenPoint);
    }
}

void Select_Levels::Step1() {
    hideLayout();
    backdrop_ = addSprite("Level_1_Bg.png", windowCentre());
    dim_ = addSprite("level complete_bg.png", windowCentre());
    frame_ = addSprite("Tips_1_frame.png", windowCentre());
    tipPictures_[0] = addSprite(tipFile(1, "bg"), design(kTipPictureAt.x, kTipPictureAt.y));
    tipTitles_[0] = addSprite(tipFile(1, "title"), design(kTipTitleAt.x, kTipTitleAt.y));
    shell::titlePulse(*tipTitles_[0]);
    // From here on skip_ is set, which lets onTouchesBegan accept touches on it.
    skip_ = addSprite("Tips_1_skip.png", design(516, 143));
}

// Takes pages 2 to 4, in order and after Step1, since the loop uses the sprites of every earlier
// page. For page 3 it sends pages 1 and 2 to the left, then stores the new sprites at index 2.
void Select_Levels::showTipPage(int page) {
    hideLayout();
    for (int earlier = 1; earlier < page; ++earlier) {
        const auto i = static_cast<std::size_t>(earlier - 1);
        tipPictures_[i]->runAction(eng::moveTo(kSlideSeconds, design(kTipLeaveTo, kTipPictureAt.y)));
        tipTitles_[i]->runAction(eng::moveTo(kSlideSeconds, design(kTipLeaveTo, kTipTitleAt.y)));
    }
    const auto i = static_cast<std::size_t>(page - 1);
    auto picture = eng::Sprite::create(tipFile(page, "bg"));
    picture->setPosition(design(kTipEnterFrom.x, kTipPictureAt.y));
    picture->setScaleX(sx_);
    picture->setScaleY(sy_);
    picture->runAction(eng::moveTo(kSlideSeconds, design(kTipPictureAt.x, kTipPictureAt.y)));
    // addChild takes ownership and returns the plain pointer kept here, so the sprite is set up
    // before the move.
    tipPictures_[i] = addChild(std::move(picture));

    auto title = eng::Sprite::create(tipFile(page, "title"));
    title->setPosition(design(kTipEnterFrom.x, kTipTitleAt.y));
    title->setScaleX(sx_);
    title->setScaleY(sy_);
    title->runAction(eng::moveTo(kSlideSeconds, design(kTipTitleAt.x, kTipTitleAt.y)));
    tipTitles_[i] = addChild(std::move(title));
    shell::titlePulse(*tipTitles_[i]);
}

void Select_Levels::Step2() { showTipPage(2); }
void Select_Levels::Step3() { showTipPage(3); }
void Select_Levels::Step4() { showTipPage(4); }

void Select_Levels::onSkip() {
    shell::pressPulse(*skip_, sx_, sy_);
    // Page 4's skip raises the count to 5 and opens level 1; later skips stop here, so the level
    // is not opened twice.
    if (tipsPage_ >= kStartLevelOnePage) return;
    ++tipsPage_;
    switch (tipsPage_) {
        case 2: Step2(); break;
        case 3: Step3(); break;
        case 4: Step4(); break;
        default: openLevel(1); break;
    }
}

void Select_Levels::onTouchesBegan(std::span<const eng::Touch> touches) {
    storeTouchPoint(touches);
    auto hit = [this](int number) { return row(number)->boundingBox().contains(touch_); };
    // tipsFlag_ is set as soon as level 1 is touched, but Step1 creates skip_ only after the
    // delay, so the null check covers the time between.
    if (tipsFlag_ == 1 && skip_ && skip_->boundingBox().contains(touch_)) onSkip();
    if (hit(kHome)) pressMenuButton(*row(kHome), "clickedBack", [this] { clickedBack(); }, kButtonDelay);
    for (int level = 1; level <= levels::kLevelCount; ++level) {
        eng::Node& button = *row(levelButtonRow(level));
        if (!button.boundingBox().contains(touch_)) continue;
        if (level == 1) {
            // Level 1 first shows the tips; their last skip opens it.
            pressMenuButton(button, "Step1", [this] { Step1(); }, kButtonDelay);
            tipsFlag_ = 1;
        } else {
            // The lambda copies level because it runs after the loop has ended.
            pressMenuButton(button, "clicked_Level" + std::to_string(level), [this, level] { openLevel(level); }, kButtonDelay);
        }
    }
}

void Select_Levels::onTouchesMoved(std::span<const eng::Touch> touches) { storeTouchPoint(touches); }

void Select_Levels::onTouchesEnded(std::span<const eng::Touch> touches) {
    storeTouchPoint(touches);
    eng::log("X==>%f,Y==%f", touch_.x, touch_.y);
}

// Passes no transition, unlike clickedBack.
void Select_Levels::onBackKey() { eng::director().replaceScene(navigation::mainMenuScene()); }
