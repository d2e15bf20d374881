#pragma once
// A small room of our own with one object of every kind, run by the level
// framework as a real level is: two put-away items (one with a placed copy,
// one without and with a home away from where it starts) that overlap, a
// litter item, two overlapping tap items, an object that is a tap item and
// selectable only, a chain of two overlapping drag items, and a brush with
// two dust patches that the contact marker can cover together.
//
// On a 1024 x 768 window design points are window points, so the positions
// below are where the tests touch.

#include <memory>
#include <string>
#include <vector>

#include "level/level_data.hpp"
#include "levels/level_tables.hpp"
#include "support/game_fixture.hpp"

namespace fixture {

// Layout rows.
inline constexpr int kBackground = 1;
inline constexpr int kToy = 2;          // put-away, placed copy, isScoreToy
inline constexpr int kBook = 3;         // put-away, no copy, isScore, home elsewhere; overlaps the toy
inline constexpr int kPaper = 4;        // litter
inline constexpr int kClock = 5;        // tap item
inline constexpr int kCap = 6;          // tap item over the clock
inline constexpr int kPhone = 7;        // tap item, and selectable only
inline constexpr int kChainPaper = 8;   // litter, first in the chain
inline constexpr int kChainCup = 9;     // put-away, second in the chain, over the chain paper
inline constexpr int kBrush = 10;
inline constexpr int kPatch1 = 11;
inline constexpr int kPatch2 = 12;      // overlaps patch 1
inline constexpr int kToyTarget = 13;
inline constexpr int kToyCopy = 14;
inline constexpr int kBookTarget = 15;
inline constexpr int kDustbin = 16;     // scaled to half
inline constexpr int kClockFound = 17;
inline constexpr int kCapFound = 18;
inline constexpr int kPhoneFound = 19;
inline constexpr int kContact = 20;
inline constexpr int kCupTarget = 21;

// Every task of the room: 10 of them.
inline constexpr int kFullScore = 100;

inline constexpr eng::Vec2 kOffScreen{10000, 10000};
inline constexpr eng::Vec2 kBookHome{250, 300};
inline constexpr eng::Vec2 kBrushHome{950, 400};

// Points of interest on a 1024 x 768 window.
inline constexpr eng::Vec2 kToyOnly{150, 450};
inline constexpr eng::Vec2 kBookOnly{190, 390};
inline constexpr eng::Vec2 kToyAndBook{160, 420};
inline constexpr eng::Vec2 kClockOnly{470, 620};
inline constexpr eng::Vec2 kClockAndCap{515, 660};
inline constexpr eng::Vec2 kCapOnly{538, 660};
inline constexpr eng::Vec2 kBothChainItems{850, 600};
inline constexpr eng::Vec2 kCupOnly{880, 635};
inline constexpr eng::Vec2 kNothing{300, 450};
// Where the contact marker's centre covers: both patches, patch 1 alone.
inline constexpr eng::Vec2 kContactOnBoth{545, 320};
inline constexpr eng::Vec2 kContactOnPatch1{450, 300};

// The heads-up display's buttons on a 1024 x 768 window.
inline constexpr eng::Vec2 kSoundButton{88, 60};
inline constexpr eng::Vec2 kPauseButton{215, 60};
inline constexpr eng::Vec2 kHintButton{945, 90};

// The number of every level, for the tests that run the fixture room with each level's values.
inline auto everyLevel() { return ::testing::Range(1, levels::kLevelCount + 1); }

// A level's values, and the full score the fixture room is played to with them.
struct Values {
    level::LevelValues values;
    int fullScore;
};
Values withFullScore(int levelNumber, int fullScore);
// The fixture room with these values (which it refers to) and this full score.
level::LevelDefinition definitionWith(const level::LevelValues& values, int fullScore);

}  // namespace fixture

class FixtureLevel : public GameFixture {
protected:
    // Starts the game, then runs the fixture room with these values as the scene "Fixture".
    level::LevelScreen& openFixture(const fixture::Values& values, int width = 1024, int height = 768);
    level::LevelScreen& openFixture(int width = 1024, int height = 768);

    eng::Vec2 at(int row) const { return level().node(row)->position(); }
    // A design point on the running window.
    eng::Vec2 design(float x, float y) const { return {window_.width / 1024 * x, window_.height / 768 * y}; }
    eng::Vec2 centre() const { return {window_.width / 2, window_.height / 2}; }
    // The finger position that puts the contact marker's centre at `contact`.
    eng::Vec2 fingerFor(eng::Vec2 contact) const;

    // A cancelled touch, followed by one frame.
    void cancel(eng::Vec2 p);
    // A touch with no frame after it, to see what the handler alone did.
    void downOnly(eng::Vec2 p);
    void moveOnly(eng::Vec2 p);
    void upOnly(eng::Vec2 p);
    // Frames until the clock shows `seconds`, then `extraFrames` more.
    void runUntilElapsed(int seconds, int extraFrames = 30);
    // Touches at a popup button's centre (button positions are in the menu, at (0, 0)).
    void press(const eng::Node* button);

    // The level screen's children of one kind ("sprite", "label", "particle", "menu"), in build order.
    std::vector<const eng::Node*> built(const char* kind) const;
    const eng::Node* newest(const char* kind) const;
    // How many times an effect was played since the last clearRecords().
    int effectsPlayed(const char* file) const;
    // How many children of one kind have this picture (or text).
    int countShowing(const char* kind, const std::string& what) const;

    // A touch of id 0 at a window point (origin at the lower left), in view coordinates.
    eng::Touch touchAt(eng::Vec2 p) const;

    std::unique_ptr<level::LevelValues> values_;
    std::unique_ptr<level::LevelDefinition> definition_;
};

// A node's picture or text, or "" when it has neither.
std::string shown(const eng::Node& node);

// The buttons of a menu, in the order they were added.
std::vector<const eng::Button*> buttonsOf(const eng::Menu& menu);
