#pragma once
// What the five level screens share: set-up and the heads-up display, the
// clock and the score, the touch interaction model driven by the level's
// tables, hints, the pause popup and the ways out, and the end of a level.
// A level screen is this class with its level's definition.

#include <memory>
#include <string>
#include <vector>

#include "shell/Screen.hpp"
#include "level/level_data.hpp"

namespace level {

inline constexpr int kTimeLimitSeconds = 180;

// The nodes of the heads-up display.
struct Hud {
    eng::Sprite* bar = nullptr;
    eng::Sprite* pauseButton = nullptr;
    eng::Sprite* hintButton = nullptr;
    eng::Sprite* soundButton = nullptr;
    eng::Sprite* starLabel = nullptr;  // made only when HINTS was above 10000 at set-up
    eng::Label* hintCountLabel = nullptr;
    eng::Label* scoreLabel = nullptr;
    eng::Label* timeLabel = nullptr;
};

// The four nodes the pause popup and the no-hint popup share; the last one
// built is the one the play button closes.
struct Popup {
    eng::Sprite* dim = nullptr;
    eng::Sprite* frame = nullptr;
    eng::Sprite* title = nullptr;
    eng::Menu* menu = nullptr;
};

// What the completion and game-over popups share, and their buttons.
struct EndPopup {
    eng::Label* timeLabel = nullptr;
    eng::Label* scoreLabel = nullptr;
    eng::Menu* completionMenu = nullptr;
    eng::Menu* gameOverMenu = nullptr;
    eng::Button* shareButton = nullptr;
    eng::Button* homeButton = nullptr;
    std::vector<eng::Sprite*> stars;
};

class LevelScreen : public shell::Screen {
public:
    explicit LevelScreen(const LevelDefinition& definition);

    bool init() override;

    // Clock and score.
    void timer();
    void isScore();
    void isScoreToy();
    // Hints.
    void getHint();
    void showHint();
    void hideHint();
    // Pause and the ways out.
    void openPausePopup();
    void clickedResumePopup();
    void clickedHomePopup();
    void Go_Home();
    void restartgame();
    // The end of a level.
    void complete_paricals();
    void Complete();
    void game_Over();
    void goNextLevel();
    void load_facebook();
    // Sound.
    void isSound();
    void tap_Button_Sound();
    void tap_Sound();
    void tap_Sound2();
    void recycleSound();

    void onTouchesBegan(std::span<const eng::Touch> touches) override;
    void onTouchesMoved(std::span<const eng::Touch> touches) override;
    void onTouchesEnded(std::span<const eng::Touch> touches) override;
    void onBackKey() override;

    // What tests and tools read.
    const LevelDefinition& definition() const { return definition_; }
    int score() const { return score_; }
    int elapsedSeconds() const { return elapsed_; }
    // The node built for a row of the level's layout table.
    eng::Node* node(int row) const;
    bool isSelected(int row) const;
    const Hud& hud() const { return hud_; }
    const Popup& popup() const { return popup_; }
    const EndPopup& endPopup() const { return end_; }
    eng::Button* levelSelectionButton() const { return levelSelectionButton_; }
    eng::Sprite* hintPicture() const { return hintPicture_; }
    eng::Label* latestScorePopup() const { return latestScorePopup_; }
    eng::ParticleSystem* celebration() const { return celebration_; }

private:
    enum class AfterRub { Continue, EndMove };

    // Set-up.
    void buildHudPictures();
    void buildHudLabels();
    void buildSoundButton();
    // Touches.
    void select(int row);
    void tapOutcome(const TapItem& item);
    void dragStep(const DragItem& item);
    void putAwayOutcome(const DragItem& item);
    void litterOutcome(const DragItem& item);
    AfterRub rub();
    void release(int row);
    const DragItem* dragItem(int row) const;
    const TapItem* tapItem(int row) const;
    // Shared pieces.
    void addScore(int z);
    eng::Label* addLabel(const char* text, float size, eng::Vec2 at, eng::Color3 color, int z);
    eng::Button* addButton(eng::Menu& menu, const char* picture, eng::Vec2 at, void (LevelScreen::*action)());
    eng::Menu* addMenu(int z);
    void openNoHintPopup();
    void addStars();
    // Both end popups show the score and the clock's text, and keep the result.
    void showResult();
    std::string clockText() const;

    const LevelDefinition& definition_;
    shell::RowNodes rows_;
    std::vector<int> selected_;  // the selection flag of each selectable row
    std::vector<int> selectable_;
    Hud hud_;
    Popup popup_;
    EndPopup end_;
    eng::Button* levelSelectionButton_ = nullptr;
    eng::Sprite* hintPicture_ = nullptr;
    eng::Label* latestScorePopup_ = nullptr;
    eng::ParticleSystem* celebration_ = nullptr;
    int score_ = 0;
    int elapsed_ = 0;
    int secondsPart_ = 0;
    int minutesPart_ = 0;
    int hoursPart_ = 0;
    int hintCountCopy_ = 0;
    // Set once the level is over (its celebration started, or the game-over
    // popup is up): from then on nothing may hand the touches back to the room.
    bool ended_ = false;
};

}  // namespace level
