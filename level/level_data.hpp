#pragma once
// A level as data: its layout table (every node in build order) and its task
// tables (each object's kind, target and outcome, and the order in which the
// touch handlers look at the objects). Objects are named by their layout row
// number, so a task row can be read against the layout row it refers to.

#include <optional>
#include <span>

#include "shell/layout.hpp"
#include "level/level_values.hpp"

namespace level {

// The layout rows are the shell's, as every screen's are.
using shell::At;
using shell::kOffScreen;
using shell::kWindowCentre;
using shell::LayoutRow;
using shell::Look;
using shell::Place;
using shell::Start;

// Drag items.
enum class Outcome {
    PutAway,  // put in place: the placed copy appears, "Stars.plist", "Tap2.wav"
    Litter,   // into the dustbin: "Right_click.plist" at z 10 at the target, isScore, "Recycle.wav"
};
enum class ParticleAt { Copy, Target };
enum class Scoring { IsScore, IsScoreToy };

struct DragItem {
    int row;                                   // the item's layout row
    int target;                                // its target marker's row
    Outcome outcome;
    int copy = 0;                              // its placed copy's row; 0 when it has none
    ParticleAt particleAt = ParticleAt::Target;  // put-away items only
    int particleZ = 2;                         // put-away items only
    Scoring scoring = Scoring::IsScore;        // put-away items only (litter always isScore)
    std::optional<Place> home{};               // where it glides back to on release; none: its layout place
};

// A tap item: done by one touch. Its outcome is the same in every level:
// "Stars.plist" at z 2 on the found marker, isScoreToy, "Tap.wav".
struct TapItem {
    int row;
    int foundMarker;  // row of the picture that replaces it
};

// The brush and the dust patches it rubs, in the order it rubs them.
struct Brush {
    int row;
    int contactMarker;            // row of the invisible marker that does the rubbing
    std::span<const int> patches;
    std::optional<Place> home{};  // where it glides back to on release; none: its layout place
};

// One test of a touch handler.
enum class Op {
    Select,   // touch-down: select the drag item or brush of `row` if the point is in it
    Tap,      // touch-down: the tap outcome of the tap item of `row` if the point is in it
    Chain,    // touch-down: like Select, but a run of Chain steps stops at its first hit,
              // and that hit ends the touch-down handling
    Drag,     // touch-move: carry the drag item of `row` if selected, and test its target
    Rub,      // touch-move: the brush's rub if the brush is selected (`row` unused)
    Release,  // touch-up: send the drag item or brush of `row` home if selected
};

struct Step {
    Op op;
    int row = 0;
};

struct TouchOrder {
    std::span<const Step> down;  // after the sound, hint and pause buttons
    std::span<const Step> move;
    std::span<const Step> up;    // after the win test
};

// A level's layout table, in build order.
struct Layout {
    std::span<const LayoutRow> firstRun;   // built before the heads-up display's pictures
    std::span<const LayoutRow> secondRun;  // built after them
};

struct LevelDefinition {
    const LevelValues& values;
    Layout layout;
    std::span<const DragItem> dragItems;
    std::span<const TapItem> tapItems;
    Brush brush;
    TouchOrder order;
    int fullScore;  // the score at which the level is won: fullScoreOf its task tables
};

// Every task is worth the same: a drag item, a tap item or a dust patch.
inline constexpr int kPointsPerTask = 10;

// The full score of a level with these tasks: every task done.
constexpr int fullScoreOf(std::span<const DragItem> dragItems, std::span<const TapItem> tapItems,
                          std::span<const int> dustPatches) {
    return kPointsPerTask * static_cast<int>(dragItems.size() + tapItems.size() + dustPatches.size());
}

// The layout row of a row number, or nullptr when the level has none.
const LayoutRow* layoutRow(const LevelDefinition& definition, int row);

// Where the drag item or the brush of `row` glides back to on release: the
// home its task row gives, or else the place its layout row gives.
Place homeOf(const LevelDefinition& definition, int row);

}  // namespace level
