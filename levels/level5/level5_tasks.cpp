#include <array>

#include "level/table_names.hpp"
#include "levels/level5/level5_rows.hpp"
#include "levels/level5/level5.hpp"

namespace level5 {
namespace {

using namespace level::table_names;

// Every put-away item of the office shows its stars above the objects' z of 10.
constexpr int kStarsZ = 10;

// clang-format off
// In the order touch-down selects them; phone1 is selectable but is no drag item.
constexpr std::array<DragItem, 23> kDragItems{{
    // row, target,   outcome,          copy, particle at,          z,       scoring
    {18, kDustbin, kLitter},                                     // bottal
    {19, kDustbin, kLitter},                                     // first paper1
    {20, kDustbin, kLitter},                                     // second paper1
    {21, kDustbin, kLitter},                                     // third paper1
    {22, kDustbin, kLitter},                                     // fourth paper1
    {23, kDustbin, kLitter},                                     // banana1
    {24, kDustbin, kLitter},                                     // banana2
    {25, kDustbin, kLitter},                                     // tin
    {27, kDustbin, kLitter},                                     // paper2
    {26, kDustbin, kLitter},                                     // recycle
    {28, 46,       kPutAway, 55,   kAtCopy,   kStarsZ, kScore},  // book1
    {31, 47,       kPutAway, 56,   kAtTarget, kStarsZ, kScore},  // fileblue
    {29, 48,       kPutAway, 57,   kAtTarget, kStarsZ, kScore},  // first file1
    {30, 48,       kPutAway, 58,   kAtTarget, kStarsZ, kScore},  // second file1
    {32, 49,       kPutAway, 59,   kAtTarget, kStarsZ, kScore},  // watch2
    {33, 50,       kPutAway, 60,   kAtTarget, kStarsZ, kScore},  // penstand
    {34, 51,       kPutAway, 61,   kAtTarget, kStarsZ, kScore},  // punch
    {35, 52,       kPutAway, 0,    kAtTarget, kStarsZ, kScore},  // cutter
    {38, 53,       kPutAway, 64,   kAtTarget, kStarsZ, kScore},  // teacup
    {40, 52,       kPutAway, 0,    kAtTarget, kStarsZ, kScore},  // pen
    {41, 52,       kPutAway, 0,    kAtTarget, kStarsZ, kScore},  // stapler
    {42, 54,       kPutAway, 66,   kAtTarget, kStarsZ, kScore},  // tea&cup
    {43, kDustbin, kLitter},                                     // coke
}};

constexpr std::array<TapItem, 3> kTapItems{{
    {36, 62},  // certy
    {37, 63},  // photoframe
    {kPhone1, 65},
}};

constexpr std::array<int, 3> kWaterPatches{15, 16, 17};

// The selection test over all 25 selectable objects, then the tap test.
constexpr std::array<Step, 28> kTouchDown{{
    {Op::Select, kBrush},
    {Op::Select, 18}, {Op::Select, 19}, {Op::Select, 20}, {Op::Select, 21}, {Op::Select, 22},
    {Op::Select, 23}, {Op::Select, 24}, {Op::Select, 25}, {Op::Select, 27}, {Op::Select, 26},
    {Op::Select, 28}, {Op::Select, 31}, {Op::Select, 29}, {Op::Select, 30}, {Op::Select, 32},
    {Op::Select, 33}, {Op::Select, 34}, {Op::Select, 35}, {Op::Select, 38},
    {Op::Select, kPhone1},  // takes the selection, and is never carried
    {Op::Select, 40}, {Op::Select, 41}, {Op::Select, 42}, {Op::Select, 43},
    {Op::Tap, 36}, {Op::Tap, 37}, {Op::Tap, kPhone1},
}};

constexpr std::array<Step, 24> kTouchMove{{
    {Op::Drag, 18}, {Op::Drag, 19}, {Op::Drag, 20}, {Op::Drag, 21}, {Op::Drag, 22},
    {Op::Drag, 23}, {Op::Drag, 24}, {Op::Drag, 25}, {Op::Drag, 27}, {Op::Drag, 26},
    {Op::Drag, 28}, {Op::Drag, 31}, {Op::Drag, 29}, {Op::Drag, 30}, {Op::Drag, 32},
    {Op::Drag, 33}, {Op::Drag, 34}, {Op::Drag, 35}, {Op::Drag, 38},
    {Op::Drag, 40}, {Op::Drag, 41}, {Op::Drag, 42}, {Op::Drag, 43},
    {Op::Rub},
}};

// Phone1 has no release: nothing ever carries it away from its place.
constexpr std::array<Step, 24> kTouchUp{{
    {Op::Release, kBrush},
    {Op::Release, 18}, {Op::Release, 19}, {Op::Release, 20}, {Op::Release, 21}, {Op::Release, 22},
    {Op::Release, 23}, {Op::Release, 24}, {Op::Release, 25}, {Op::Release, 27}, {Op::Release, 26},
    {Op::Release, 28}, {Op::Release, 31}, {Op::Release, 29}, {Op::Release, 30}, {Op::Release, 32},
    {Op::Release, 33}, {Op::Release, 34}, {Op::Release, 35}, {Op::Release, 38},
    {Op::Release, 40}, {Op::Release, 41}, {Op::Release, 42}, {Op::Release, 43},
}};
// clang-format on

}  // namespace

const level::LevelDefinition& definition() {
    static const level::LevelDefinition kDefinition{
        .values = values(),
        .layout = layout(),
        .dragItems = kDragItems,
        .tapItems = kTapItems,
        .brush = {kBrush, kContactMarker, kWaterPatches},
        .order = {kTouchDown, kTouchMove, kTouchUp},
        .fullScore = level::fullScoreOf(kDragItems, kTapItems, kWaterPatches),
    };
    return kDefinition;
}

}  // namespace level5
