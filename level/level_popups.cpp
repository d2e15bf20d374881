// Hints, the pause popup and the ways out of a level, and its end.
#include "shell/animations.hpp"
#include "shell/game_state.hpp"
#include "shell/host_commands.hpp"
#include "shell/sound.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "level/LevelScreen.hpp"
#include "navigation/navigation.hpp"

namespace level {
namespace {

// Layers rise from the celebration at 100 through the hint picture at 160 and the popups at 200 to
// the stars at 250, so a popup covers a hint that is still showing.
constexpr int kPopupZ = 200;
constexpr int kHintZ = 160;
constexpr int kStarZ = 250;
constexpr int kCelebrationZ = 100;
constexpr double kHintSeconds = 2;
constexpr double kCompleteDelay = 3;
constexpr const char* kHintsSetting = "get_Hints";

}  // namespace

// The menu's origin is put at the screen's, so the positions given to its buttons can be read as
// screen positions.
eng::Menu* LevelScreen::addMenu(int z) {
    auto menu = eng::Menu::create();
    menu->setPosition(0, 0);
    return addChild(std::move(menu), z);
}

// Ownership of the button passes to the menu; the pointer returned is borrowed, for callers that
// later pulse the button or expose it.
eng::Button* LevelScreen::addButton(eng::Menu& menu, const char* picture, eng::Vec2 at, void (LevelScreen::*action)()) {
    auto button = eng::Button::create(picture, picture, [this, action] { (this->*action)(); });
    button->setPosition(at);
    button->setScaleX(sx_);
    button->setScaleY(sy_);
    return menu.addButton(std::move(button));
}

// --- hints ------------------------------------------------------------------

void LevelScreen::getHint() {
    if (HINTS > 0) {
        // The lower count is saved and flushed before the picture appears, so leaving the game
        // during a hint does not give the hint back.
        --HINTS;
        eng::settings().setInteger(kHintsSetting, HINTS);
        eng::settings().flush();
        showHint();
    } else {
        eng::log("no hint available");
        openNoHintPopup();
    }
}

void LevelScreen::showHint() {
    hud_.hintCountLabel->setText(std::to_string(HINTS));
    hintPicture_ = addSprite(definition_.values.hintPicture, windowCentre(), kHintZ);
    // With touches off until hideHint runs, the hint button cannot be hit again, which would spend
    // another hint and repoint hintPicture_ while the first picture is still up.
    setTouchEnabled(false);
    scheduleOnce("hideHint", [this] { hideHint(); }, kHintSeconds);
}

void LevelScreen::hideHint() {
    // A hint shown in the last seconds, or in the same moment as the winning
    // touch, ends after the level is over.
    if (!ended_) setTouchEnabled(true);
    hud_.hintCountLabel->setText(std::to_string(HINTS));
    // The picture is moved away, not removed: it stays a child of the screen, and the next
    // showHint adds a new sprite and points hintPicture_ at that one.
    hintPicture_->setPosition(shell::kOffScreenPoint);
}

// Unlike openPausePopup, this does not pause the director, so scheduled work goes on behind the
// popup. It fills all four popup_ nodes because its play button shares clickedResumePopup, which
// uses each of them.
void LevelScreen::openNoHintPopup() {
    // Placed with the divisors swapped against the design space.
    const float w = window_.width, h = window_.height;
    popup_.dim = addSprite("level complete_bg.png", windowCentre(), kPopupZ);
    popup_.frame = addSprite("level complete_frame.png", {384 * w / 768, 450 * h / 1024}, kPopupZ);
    popup_.title = addSprite("Hint_title.png", {384 * w / 768, 550 * h / 1024}, kPopupZ, 0.8f);
    popup_.menu = addMenu(kPopupZ);
    addButton(*popup_.menu, "Hint_Play.png", design(690, 220), &LevelScreen::clickedResumePopup);
    setTouchEnabled(false);
}

// --- pause and the ways out -----------------------------------------------------

void LevelScreen::openPausePopup() {
    tap_Button_Sound();
    // Each of the three buttons below leads to a handler that resumes the director; a new button
    // here must do the same.
    eng::director().pause();
    popup_.dim = addSprite("pause_trasperant.png", windowCentre(), kPopupZ);
    popup_.frame = addSprite("level complete_frame.png", windowCentre(), kPopupZ);
    popup_.title = addSprite("pause_title.png", design(510, 545), kPopupZ);
    popup_.menu = addMenu(kPopupZ);
    levelSelectionButton_ = addButton(*popup_.menu, "Level_button.png", design(520, 395), &LevelScreen::clickedHomePopup);
    addButton(*popup_.menu, "pause_play.png", design(347, 292), &LevelScreen::clickedResumePopup);
    addButton(*popup_.menu, "pause_restart.png", design(690, 292), &LevelScreen::restartgame);
    setTouchEnabled(false);
}

// Closes whichever popup was built last, through the pointers in popup_. They are used without a
// null test, so one of the two openers must have run first.
void LevelScreen::clickedResumePopup() {
    eng::log("clicked Resume popup");
    tap_Button_Sound();
    eng::director().resume();
    // A closed popup stays in the scene, scaled to nothing.
    for (eng::Node* n : {static_cast<eng::Node*>(popup_.menu), static_cast<eng::Node*>(popup_.dim),
                         static_cast<eng::Node*>(popup_.frame), static_cast<eng::Node*>(popup_.title)}) {
        n->setScale(0);
    }
    // The no-hint popup leaves the director running, so the level's end can arrive while that
    // popup is up; closing it must not wake the room under the end popup.
    if (!ended_) setTouchEnabled(true);
}

// Shared by the pause popup and the completion popup. Both store their own button in
// levelSelectionButton_ first, so the pulse plays on the one that was pressed. It leads to the
// level selection, whereas Go_Home leads to the main menu.
void LevelScreen::clickedHomePopup() {
    tap_Button_Sound();
    // The pause is held by the director, not by this screen, so it is lifted before the scene is
    // replaced.
    eng::director().resume();
    eng::log("home pop up clicked");
    shell::pressPulse(*levelSelectionButton_, sx_, sy_);
    eng::director().replaceScene(navigation::levelSelectionScene(), eng::Transition::slideInFromLeft(0.5f));
}

// Reached from the game-over popup, the one place that sets end_.homeButton; called earlier, it
// would dereference null.
void LevelScreen::Go_Home() {
    tap_Button_Sound();
    eng::director().resume();
    eng::log("home pop up clicked");
    shell::pressPulse(*end_.homeButton, sx_, sy_);
    eng::director().replaceScene(navigation::mainMenuScene(), eng::Transition::slideInFromLeft(0.5f));
}

// Nothing is reset in place: a new scene for the same level number starts with fresh score, clock
// and selection. Hints already spent stay spent, since their count is kept outside the screen.
void LevelScreen::restartgame() {
    tap_Button_Sound();
    eng::log("game is restart");
    eng::director().resume();
    eng::director().replaceScene(navigation::levelScene(definition_.values.number), eng::Transition::rotateAndZoom(1));
}

// --- the end of a level -----------------------------------------------------------

void LevelScreen::complete_paricals() {
    // Set ahead of everything else, so a hideHint still pending finds the level over and leaves
    // touches off during the celebration.
    ended_ = true;
    celebration_ = addParticle("Full Clean.plist", kCelebrationZ, windowCentre());
    celebration_->setScale(sy_);
    shell::playEffect(shell::kCompleteEffect);
    setTouchEnabled(false);
    scheduleOnce("Complete", [this] { Complete(); }, kCompleteDelay);
}

void LevelScreen::addStars() {
    // Placed with the divisors swapped against the design space.
    struct Star { int upTo; const char* picture; float x; };
    // Each star has its own time limit in seconds, and the limits add up: 99 seconds or less earns
    // three stars, 120 passes 179 and 139 for two, 150 earns one, and 180 none.
    constexpr Star kStars[] = {{179, "Comp_big_3.png", 233}, {139, "Comp_big_2.png", 382}, {99, "Comp_big_1.png", 537}};
    end_.stars.clear();
    for (const Star& s : kStars) {
        if (elapsed_ > s.upTo) continue;
        end_.stars.push_back(addSprite(s.picture, {s.x * window_.width / 768, 480 * window_.height / 1024}, kStarZ));
    }
}

// Both labels in end_ must exist before this call, which replaces their placeholder texts. The
// globals keep the result beyond the life of this screen.
void LevelScreen::showResult() {
    end_.scoreLabel->setText(std::to_string(score_));
    end_.timeLabel->setText(*hud_.timeLabel->text());  // minutes and seconds, as the clock shows them
    SCORE = score_;
    HOUR = hoursPart_;
    MINUTE = minutesPart_;
    SECOUND = secondsPart_;
}

void LevelScreen::Complete() {
    ended_ = true;
    shell::sendHostCommand(shell::adUnitId());
    setTouchEnabled(false);
    // The stars are added before the background and frame, yet show above them because of their
    // higher z.
    addStars();
    addSprite("level complete_bg.png", windowCentre(), kPopupZ);
    addSprite("level complete_frame.png", windowCentre(), kPopupZ);
    addSprite("level completed_ tittel.png", design(512, 560), kPopupZ);
    addSprite("Comp_Time.png", design(310, 470), kPopupZ);
    end_.timeLabel = addLabel("02:00:00", 30, design(360, 470), eng::kYellow, kPopupZ);
    addSprite("Comp_Score.png", design(695, 470), kPopupZ);
    end_.scoreLabel = addLabel(" ", 35, design(750, 472), eng::kYellow, kPopupZ);
    showResult();

    // Without a next level the next button is left out and the other three are spread wider, at x
    // 325, 520 and 700 instead of 260, 430 and 750 around the next button at 590.
    const bool lastLevel = definition_.values.nextLevel == 0;
    eng::Menu* menu = addMenu(definition_.values.completionMenuZ);
    levelSelectionButton_ = addButton(*menu, "Comp_level.png", design(lastLevel ? 325 : 260, 235), &LevelScreen::clickedHomePopup);
    if (!lastLevel) addButton(*menu, "level complete_next_btn.png", design(590, 235), &LevelScreen::goNextLevel);
    addButton(*menu, "level complete_replay.png", design(lastLevel ? 520 : 430, 235), &LevelScreen::restartgame);
    end_.shareButton = addButton(*menu, "complete_fb_btn.png", design(lastLevel ? 700 : 750, 235), &LevelScreen::load_facebook);
    end_.completionMenu = menu;
    // The result has been read from the clock by now; dropping the schedule keeps the clock from
    // running on behind the popup.
    unschedule("timer");
}

// The losing counterpart of Complete: it shows the same score and time through showResult, but
// adds no stars and offers only the main menu or a replay.
void LevelScreen::game_Over() {
    ended_ = true;
    setTouchEnabled(false);
    addSprite("Game_over_bg.png", windowCentre(), kPopupZ);
    addSprite("Game_over_frame.png", windowCentre(), kPopupZ);
    addSprite("GO_TimesUp.png", design(512, 526), kPopupZ);
    addSprite("game_over_stiker.png", design(512, 344), kPopupZ);
    addSprite("GO_label.png", design(300, 435), kPopupZ);
    end_.timeLabel = addLabel("02:00:00", 40, design(300, 435), eng::kRed, kPopupZ);
    addSprite("GO_label.png", design(715, 435), kPopupZ);
    end_.scoreLabel = addLabel(" ", 40, design(715, 435), eng::kRed, kPopupZ);
    showResult();

    eng::Menu* menu = addMenu(kPopupZ);
    end_.homeButton = addButton(*menu, "game_over_home.png", design(277, 270), &LevelScreen::Go_Home);
    addButton(*menu, "game_over_replay.png", design(738, 270), &LevelScreen::restartgame);
    end_.gameOverMenu = menu;
    unschedule("timer");
}

void LevelScreen::goNextLevel() {
    const LevelValues& v = definition_.values;
    // Complete adds no next button in this case; the test also covers a direct call, so no scene
    // is asked for with number 0.
    if (v.nextLevel == 0) return;
    auto next = navigation::levelScene(v.nextLevel);
    if (v.nextTransition == NextTransition::Fade) {
        eng::director().replaceScene(std::move(next), eng::Transition::fade(v.nextTransitionSeconds));
    } else {
        eng::director().replaceScene(std::move(next), eng::Transition::slideInFromRight(v.nextTransitionSeconds));
    }
}

// Needs the share button that Complete creates. The scene is not replaced, so the completion popup
// stays up with its other buttons.
void LevelScreen::load_facebook() {
    tap_Button_Sound();
    shell::pressPulse(*end_.shareButton, sx_, sy_);
    shell::sendHostCommand(shell::kShareCommand);
}

}  // namespace level
