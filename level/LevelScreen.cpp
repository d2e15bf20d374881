// Set-up, the heads-up display, the clock, the score, sound and the back key.
#include "level/LevelScreen.hpp"

#include <algorithm>
#include <cstdio>

#include "shell/game_state.hpp"
#include "shell/sound.hpp"
#include "engine/log.hpp"
#include "navigation/navigation.hpp"

namespace level {
namespace {

constexpr const char* kMusic = "Levels.mp3";
constexpr const char* kFont = "SnowForSanta";
// The file with Off in its name is shown while the sound is on, and the other way round.
// buildSoundButton and isSound share this pair, so swap both constants or neither.
constexpr const char* kSoundPictureWhileOn = "Level_Sound_Off.png";
constexpr const char* kSoundPictureWhileOff = "Level_Sound_On.png";
constexpr int kHudZ = 150;
// Only a count above this replaces the number with the star picture: 10000 still shows as a
// number, 10001 does not.
constexpr int kManyHints = 10000;

struct HudPicture {
    const char* picture;
    eng::Vec2 at;
};

// clang-format off
constexpr HudPicture kHudPictures[] = {
    {"Level_Bar.png",        {512, 37}},  // the bar along the bottom edge
    {"Level_Pause.png",      {215, 60}},  // pause button
    {"Level_Frame.png",      {425, 60}},  // frame of the score
    {"Level_Scre.png",       {400, 65}},  // score caption
    {"Level_Frame.png",      {685, 60}},  // frame of the time
    {"Level_Time.png",       {650, 61}},  // time caption
    {"Level_Hint_frame.png", {942, 70}},  // frame of the hint button
    {"Level_Hint_Label.png", {858, 55}},  // caption of the hint count
    {"Level_Hint.png",       {945, 90}},  // hint button
};
// clang-format on

int highestRow(const LevelDefinition& d) {
    // Starting from 0 means a layout with no rows still gives the constructor tables of one entry.
    int highest = 0;
    for (const auto& r : d.layout.firstRun) highest = std::max(highest, r.row);
    for (const auto& r : d.layout.secondRun) highest = std::max(highest, r.row);
    return highest;
}

}  // namespace

// Sizes both tables so that a row number is its own index: a highest row of 12 gives 13 entries,
// null or 0 until filled.
LevelScreen::LevelScreen(const LevelDefinition& definition) : definition_(definition) {
    const auto size = static_cast<std::size_t>(highestRow(definition) + 1);
    rows_.assign(size, nullptr);
    selected_.assign(size, 0);
    auto addSelectable = [this](int row) {
        // The search drops repeats and keeps first-seen order, so a row that several Select or
        // Chain steps name is listed once.
        if (std::find(selectable_.begin(), selectable_.end(), row) == selectable_.end()) selectable_.push_back(row);
    };
    for (const Step& s : definition.order.down) {
        if (s.op == Op::Select || s.op == Op::Chain) addSelectable(s.row);
    }
}

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    setBackKeyEnabled(true);
    score_ = 0;
    elapsed_ = 0;
    std::fill(selected_.begin(), selected_.end(), 0);
    hintCountCopy_ = HINTS;
    setTouchEnabled(true);
    readWindow();
    buildRows(definition_.layout.firstRun, rows_);
    buildHudPictures();
    buildRows(definition_.layout.secondRun, rows_);
    buildHudLabels();
    buildSoundButton();
    schedule("timer", [this] { timer(); }, 1.0);
    // This has to follow buildHudLabels, which sets the label pointer. The text comes from the
    // copy taken above, while the star test below reads HINTS itself.
    hud_.hintCountLabel->setText(std::to_string(hintCountCopy_));
    if (HINTS > kManyHints) {
        hud_.starLabel = addSprite("star_lbl.png", design(857, 56), kHudZ);
        hud_.hintCountLabel->setVisible(false);
    }
    return true;
}

void LevelScreen::buildHudPictures() {
    std::vector<eng::Sprite*> made;
    for (const HudPicture& p : kHudPictures) made.push_back(addSprite(p.picture, design(p.at.x, p.at.y), kHudZ));
    // These indexes are positions in kHudPictures, so adding, removing or moving an entry there
    // means changing them too.
    hud_.bar = made[0];
    hud_.pauseButton = made[1];
    hud_.hintButton = made[8];
}

void LevelScreen::buildHudLabels() {
    hud_.hintCountLabel = addLabel("", 35, design(857, 56), eng::kWhite, kHudZ);
    hud_.scoreLabel = addLabel("0", 35, design(434, 48), eng::kWhite, kHudZ);
    hud_.timeLabel = addLabel("00:00", 35, design(698, 52), eng::kWhite, kHudZ);
}

void LevelScreen::buildSoundButton() {
    // Runs before soundOn is read, so the button's first picture matches the switch as the entry
    // rule leaves it.
    shell::applyEntrySoundRule(kMusic);
    hud_.soundButton = addSprite(shell::soundOn() ? kSoundPictureWhileOn : kSoundPictureWhileOff, design(88, 60), kHudZ);
}

// Null means either a row outside the table or one inside it that has no node, so callers must
// check the result.
eng::Node* LevelScreen::node(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return nullptr;
    return rows_[static_cast<std::size_t>(row)];
}

bool LevelScreen::isSelected(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= selected_.size()) return false;
    return selected_[static_cast<std::size_t>(row)] == 1;
}

// --- the clock and the score ----------------------------------------------

std::string LevelScreen::clockText() const {
    // Both parts stay below 60, so the text is at most five characters, such as 59:59, and fits
    // with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutesPart_, secondsPart_);
    return text;
}

// Time is the number of calls to this one-second callback, not a clock reading. At 3725 the parts
// are 5 seconds, 2 minutes and 1 hour, and the label shows 02:05, since clockText leaves the hours
// out.
void LevelScreen::timer() {
    ++elapsed_;
    secondsPart_ = elapsed_ % 60;
    minutesPart_ = (elapsed_ / 60) % 60;
    hoursPart_ = elapsed_ / 3600;
    hud_.timeLabel->setText(clockText());
    // The count rises by one per call, so testing for equality schedules the end once, where a
    // test for at least the limit would schedule it again every second.
    if (elapsed_ == kTimeLimitSeconds) scheduleOnce("game_Over", [this] { game_Over(); }, 0);
}

// Shared by isScore and isScoreToy, which differ only in the popup's z order. The popup's text is
// fixed, so a change to kPointsPerTask needs the same change in that text.
void LevelScreen::addScore(int z) {
    score_ += kPointsPerTask;
    eng::log("score is %d", score_);
    latestScorePopup_ = addLabel("+10", 30, touch_, eng::kYellow, z);
    // It rises by 50 points plus the vertical scale factor, then vanishes at once.
    const eng::Vec2 top{touch_.x, touch_.y + 50 + window_.height / 768};
    // In a window 768 high, a touch at y 300 sends the popup to y 351 over half a second. The
    // zero-length fade comes last in the sequence, so the label stays visible through the whole
    // rise.
    latestScorePopup_->runAction(eng::sequence(eng::steps(eng::moveTo(0.5f, top), eng::fadeOut(0))));
    hud_.scoreLabel->setText(std::to_string(score_));
    eng::log("%d", score_);
}

void LevelScreen::isScore() { addScore(0); }

// A level that sets no z for this popup gets 0, the same as isScore.
void LevelScreen::isScoreToy() { addScore(definition_.values.scoreToyZ.value_or(0)); }

// --- sound ------------------------------------------------------------------

void LevelScreen::isSound() {
    shell::flipSoundSwitch({hud_.soundButton, kSoundPictureWhileOn, kSoundPictureWhileOff, kMusic});
}

void LevelScreen::tap_Button_Sound() { shell::playEffect(shell::kButtonEffect); }
void LevelScreen::tap_Sound() { shell::playEffect(shell::kTapEffect); }
void LevelScreen::tap_Sound2() { shell::playEffect(shell::kTap2Effect); }
void LevelScreen::recycleSound() { shell::playEffect(shell::kRecycleEffect); }

// --- shared pieces ----------------------------------------------------------

eng::Label* LevelScreen::addLabel(const char* text, float size, eng::Vec2 at, eng::Color3 color, int z) {
    // The width and height scales are applied separately, so the text stretches with the window as
    // its shape changes. Ownership moves to this layer in addChild, and the returned pointer is
    // only for later updates such as setText.
    auto label = eng::Label::create(text, kFont, size);
    label->setPosition(at);
    label->setScaleX(sx_);
    label->setScaleY(sy_);
    label->setColor(color);
    return addChild(std::move(label), z);
}

// --- the back key -----------------------------------------------------------

void LevelScreen::onBackKey() {
    // Resuming comes before the scene change so that a pause in force here is not carried into the
    // main menu.
    eng::director().resume();
    eng::director().replaceScene(navigation::mainMenuScene());
}

}  // namespace level
