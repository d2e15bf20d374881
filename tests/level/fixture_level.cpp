/*
 * Fixed tables describe a small test room, and definitionWith() joins them to a level's values and
 * a full score. openFixture() starts the game, builds that definition and runs a level screen on
 * it, so it has to come before the helpers that touch or read the room. Touch helpers turn window
 * points into touches for the director; query helpers read back the screen's children and the
 * audio records. The values and the definition are kept in the fixture, because the running room
 * is built on them.
 */
#include "level/fixture_level.hpp"

#include <algorithm>
#include <array>

#include "shell/Screen.hpp"

namespace fixture {
namespace {

using level::At;
using level::DragItem;
using level::LayoutRow;
using level::Op;
using level::Outcome;
using level::Place;
using level::ParticleAt;
using level::Scoring;
using level::Start;
using level::Step;
using level::TapItem;

// clang-format off
constexpr std::array<LayoutRow, 12> kFirstRun{{
    // row, picture,                   place,                   z,   start
    {kBackground,  "Level_1_Bg.png",         level::kWindowCentre,  0},
    {kToy,         "Level_1_Obj_toy3.png",   {150, 450},            5},
    {kBook,        "Level_1_Obj_book.png",   {170, 400},            5},
    {kPaper,       "Level_1_Obj_LRed.png",   {300, 600},            5},
    {kClock,       "Level_1_Obj_clock.png",  {500, 650},            5},
    {kCap,         "Level_1_Obj_cap.png",    {520, 660},            5},
    {kPhone,       "Level_5_Obj_phone1.png", {700, 650},            5},
    {kChainPaper,  "Level_1_Obj_LSky.png",   {850, 600},            5},
    {kChainCup,    "Level_1_Obj_cup.png",    {860, 610},            5},
    {kBrush,       "Level_1_Obj_brush.png",  {950, 400},            100},
    {kPatch1,      "Level_1_Obj_layer.png",  {500, 300},            3},
    {kPatch2,      "Level_1_Obj_foot2.png",  {560, 320},            3},
}};

// Row numbers carry on from the first run's 12, so these nine are 13 to 21. The targets and the
// contact marker have z -1, below the background's 0. The dustbin has to spell out Start::Shown
// because its scale comes after that field.
constexpr std::array<LayoutRow, 9> kSecondRun{{
    {kToyTarget,   "Hide_dot3.png",          {400, 450},            -1},
    {kToyCopy,     "Level_1_Obj_toy3.png",   {420, 520},            4,  Start::Hidden},
    {kBookTarget,  "Hide_dot2.png",          {150, 200},            -1},
    {kDustbin,     "Hide_dot3.png",          {300, 200},            -1, Start::Shown, 0.5f},
    {kClockFound,  "Correct_clock.png",      {480, 540},            5,  Start::Hidden},
    {kCapFound,    "Correct_cap.png",        {560, 540},            5,  Start::Hidden},
    {kPhoneFound,  "Level_5_Obj_phone1.png", {725, 652},            98, Start::Hidden},
    {kContact,     "Hide_dot1.png",          level::kOffScreen,     -1},
    {kCupTarget,   "Hide_dot2.png",          {850, 250},            -1},
}};

// Rows count from 1, so a copy of 0 names no row. The litter items stop after the outcome and take
// the defaults for the rest. The book starts at (170, 400), away from its home at (250, 300).
constexpr std::array<DragItem, 5> kDragItems{{
    // row,       target,      outcome,          copy,     particle at,        z,  scoring,             home
    {kToy,        kToyTarget,  Outcome::PutAway, kToyCopy, ParticleAt::Copy,   2,  Scoring::IsScoreToy},
    {kBook,       kBookTarget, Outcome::PutAway, 0,        ParticleAt::Target, 98, Scoring::IsScore,    Place{kBookHome.x, kBookHome.y}},
    {kPaper,      kDustbin,    Outcome::Litter},
    {kChainPaper, kDustbin,    Outcome::Litter},
    // Asks for its stars at a placed copy it does not have: they go to its target.
    {kChainCup,   kCupTarget,  Outcome::PutAway, 0,        ParticleAt::Copy,   10, Scoring::IsScoreToy},
}};

// Pairs each tapped row with the row of its found picture, which starts hidden.
constexpr std::array<TapItem, 3> kTapItems{{
    {kClock, kClockFound},
    {kCap,   kCapFound},
    {kPhone, kPhoneFound},
}};

constexpr std::array<int, 2> kPatches{kPatch1, kPatch2};

// The phone gets both a tap and a select step here, but no drag or release step below and no entry
// in kDragItems.
constexpr std::array<Step, 10> kDown{{
    {Op::Tap, kClock}, {Op::Tap, kCap},
    {Op::Select, kToy}, {Op::Select, kBook}, {Op::Select, kPaper},
    {Op::Tap, kPhone}, {Op::Select, kPhone},
    {Op::Select, kBrush},
    {Op::Chain, kChainPaper}, {Op::Chain, kChainCup},
}};

// The brush block stands between the put-away items and the litter items.
constexpr std::array<Step, 6> kMove{{
    {Op::Drag, kToy}, {Op::Drag, kBook}, {Op::Rub}, {Op::Drag, kPaper}, {Op::Drag, kChainPaper}, {Op::Drag, kChainCup},
}};

// Follows the order of kMove, with the brush released at the place where kMove rubs.
constexpr std::array<Step, 6> kUp{{
    {Op::Release, kToy}, {Op::Release, kBook}, {Op::Release, kBrush},
    {Op::Release, kPaper}, {Op::Release, kChainPaper}, {Op::Release, kChainCup},
}};
// clang-format on

}  // namespace

// Takes only the values from the numbered level; the layout, items and steps still come from the
// tables above.
Values withFullScore(int levelNumber, int fullScore) { return {levels::definitionOf(levelNumber).values, fullScore}; }

// The tables have static storage and outlast any definition built from them. The values belong to
// the caller and must live as long as the result.
level::LevelDefinition definitionWith(const level::LevelValues& values, int fullScore) {
    return {values,    {kFirstRun, kSecondRun}, kDragItems, kTapItems, {kBrush, kContact, kPatches},
            {kDown, kMove, kUp}, fullScore};
}

}  // namespace fixture

level::LevelScreen& FixtureLevel::openFixture(const fixture::Values& values, int width, int height) {
    start(width, height);
    // Drops what start() recorded, so that tests count only from the opening of the room.
    clearRecords();
    // A copy is needed: the overload below passes a temporary that is gone once the call ends. It
    // is made before the definition, which refers to the copy and not to the argument.
    values_ = std::make_unique<level::LevelValues>(values.values);
    definition_ = std::make_unique<level::LevelDefinition>(fixture::definitionWith(*values_, values.fullScore));
    eng::director().runWithScene(shell::sceneOf("Fixture", shell::createScreen<level::LevelScreen>(*definition_)));
    return level();
}

level::LevelScreen& FixtureLevel::openFixture(int width, int height) {
    return openFixture(fixture::withFullScore(1, fixture::kFullScore), width, height);
}

// The marker's offset scales with the window height. At 768 the factor is 0.75, so an offset of
// 100 would put the finger 75 points below the contact.
eng::Vec2 FixtureLevel::fingerFor(eng::Vec2 contact) const {
    return {contact.x, contact.y - window_.height / 1024 * values_->contactOffsetD};
}

void FixtureLevel::cancel(eng::Vec2 p) {
    const eng::Touch t = touchAt(p);
    eng::director().touchesCancelled({&t, 1});
    frames(1);
}

// Flips y, since views count from the top: on a 768 high window, y 90 becomes 678.
eng::Touch FixtureLevel::touchAt(eng::Vec2 p) const { return {0, {p.x, window_.height - p.y}}; }

void FixtureLevel::downOnly(eng::Vec2 p) {
    const eng::Touch t = touchAt(p);
    eng::director().touchesBegan({&t, 1});
}

void FixtureLevel::moveOnly(eng::Vec2 p) {
    const eng::Touch t = touchAt(p);
    eng::director().touchesMoved({&t, 1});
}

void FixtureLevel::upOnly(eng::Vec2 p) {
    const eng::Touch t = touchAt(p);
    eng::director().touchesEnded({&t, 1});
}

// Fails when the clock is already past the wanted second. The assertion leaves only this helper,
// so the extra frames are skipped but the calling test goes on.
void FixtureLevel::runUntilElapsed(int seconds, int extraFrames) {
    // The guard stops after 12000 frames, so a clock that stands still fails the test instead of
    // hanging it.
    for (int guard = 0; level().elapsedSeconds() < seconds && guard < 200 * 60; ++guard) frames(1);
    ASSERT_EQ(level().elapsedSeconds(), seconds);
    frames(extraFrames);
}

// Converts through the parent, because a button's position is relative to its menu. A null button
// fails here before it is used.
void FixtureLevel::press(const eng::Node* button) {
    ASSERT_NE(button, nullptr);
    tap(button->parent()->toScene(button->position()));
}

// Looks at direct children only, so a menu's buttons are not found here. The pointers stay owned
// by the screen.
std::vector<const eng::Node*> FixtureLevel::built(const char* kind) const {
    std::vector<const eng::Node*> nodes;
    for (const auto& child : level().children()) {
        if (std::string(child->kind()) == kind) nodes.push_back(child.get());
    }
    // Sorting makes the result independent of the order in which children() lists them; newest()
    // relies on this.
    std::sort(nodes.begin(), nodes.end(), [](const eng::Node* a, const eng::Node* b) { return a->orderAdded() < b->orderAdded(); });
    return nodes;
}

// Null when the screen has no child of this kind.
const eng::Node* FixtureLevel::newest(const char* kind) const {
    const auto nodes = built(kind);
    return nodes.empty() ? nullptr : nodes.back();
}

int FixtureLevel::countShowing(const char* kind, const std::string& what) const {
    const auto nodes = built(kind);
    return static_cast<int>(std::count_if(nodes.begin(), nodes.end(), [&](const eng::Node* n) { return shown(*n) == what; }));
}

// Counts only records equal to an EffectPlay call with this file name.
int FixtureLevel::effectsPlayed(const char* file) const {
    const auto calls = audioCalls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call(eng::AudioOp::EffectPlay, file)));
}

// The picture wins when a node has both.
std::string shown(const eng::Node& node) {
    if (const std::string* p = node.picture()) return *p;
    if (const std::string* t = node.text()) return *t;
    return {};
}

// Children that are not buttons fail the cast and are left out.
std::vector<const eng::Button*> buttonsOf(const eng::Menu& menu) {
    std::vector<const eng::Button*> buttons;
    for (const auto& child : menu.children()) {
        if (auto* b = dynamic_cast<const eng::Button*>(child.get())) buttons.push_back(b);
    }
    std::sort(buttons.begin(), buttons.end(),
              [](const eng::Button* a, const eng::Button* b) { return a->orderAdded() < b->orderAdded(); });
    return buttons;
}
