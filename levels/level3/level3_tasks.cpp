#include <array>

#include "level/table_names.hpp"
#include "levels/level3/level3_rows.hpp"
#include "levels/level3/level3.hpp"

namespace level3 {
namespace {

using namespace level::table_names;

// clang-format off
constexpr std::array<DragItem, 25> kDragItems{{
    // row, target,         outcome,  copy, particle at,          z,  score operation
    {7,  kDustbinTarget, kLitter},                              // recycle1
    {8,  kDustbinTarget, kLitter},                              // recycle2
    {9,  kDustbinTarget, kLitter},                              // recycle3
    {10, kDustbinTarget, kLitter},                              // recycle4
    {11, kDustbinTarget, kLitter},                              // recycle5
    {12, kDustbinTarget, kLitter},                              // recycle6
    {13, kDustbinTarget, kLitter},                              // recycle7
    {14, kDustbinTarget, kLitter},                              // recycle8
    {15, kDustbinTarget, kLitter},                              // banana
    {16, kDustbinTarget, kLitter},                              // cup
    {17, kDustbinTarget, kLitter},                              // tin
    {18, kDustbinTarget, kLitter},                              // tin2
    {19, kDustbinTarget, kLitter},                              // honey
    {20, kDustbinTarget, kLitter},                              // bottal
    {21, kDustbinTarget, kLitter},                              // katchup
    {22, kDustbinTarget, kLitter},                              // coke
    {23, kDustbinTarget, kLitter},                              // paper
    {24, kDustbinTarget, kLitter},                              // paper2
    {33, 36,             kPutAway, 40, kAtTarget, 2,  kToy},    // guitar
    {28, 37,             kPutAway, 43, kAtTarget, 10, kScore},  // calander
    {26, 38,             kPutAway, 44, kAtTarget, 10, kScore},  // medicin
    {32, kKitchsTarget,  kPutAway, 46, kAtCopy,   10, kScore},  // watch
    {30, kKitchsTarget,  kPutAway, 45, kAtCopy,   10, kScore},  // book2
    {31, kKitchsTarget,  kPutAway, 47, kAtCopy,   10, kScore},  // perse
    {27, kKitchsTarget,  kPutAway, 48, kAtCopy,   10, kScore},  // pencil
}};

constexpr std::array<TapItem, 2> kTapItems{{
    {29, 41},  // toy1, replaced by toy2
    {5,  42},  // frame2, replaced by frame22
}};

constexpr std::array<int, 1> kDustPatches{kWater};

// Every selection test runs (no early stop), so the last hit in this order wins;
// the taps come after all of them.
constexpr std::array<Step, 28> kTouchDown{{
    {Op::Select, kBrush},
    {Op::Select, 7},  {Op::Select, 8},  {Op::Select, 9},  {Op::Select, 10}, {Op::Select, 11}, {Op::Select, 12},
    {Op::Select, 13}, {Op::Select, 14}, {Op::Select, 15}, {Op::Select, 16}, {Op::Select, 17}, {Op::Select, 18},
    {Op::Select, 19}, {Op::Select, 20}, {Op::Select, 21}, {Op::Select, 22}, {Op::Select, 23}, {Op::Select, 24},
    {Op::Select, 33}, {Op::Select, 28}, {Op::Select, 26},                    // guitar, calander, medicin
    {Op::Select, 32}, {Op::Select, 30}, {Op::Select, 31}, {Op::Select, 27},  // watch, book2, perse, pencil
    {Op::Tap, 29},    {Op::Tap, 5},                                          // toy1, frame2
}};

// The rub runs first: a move that rubs the water away ends before any drag.
constexpr std::array<Step, 26> kTouchMove{{
    {Op::Rub},
    {Op::Drag, 7},  {Op::Drag, 8},  {Op::Drag, 9},  {Op::Drag, 10}, {Op::Drag, 11}, {Op::Drag, 12},
    {Op::Drag, 13}, {Op::Drag, 14}, {Op::Drag, 15}, {Op::Drag, 16}, {Op::Drag, 17}, {Op::Drag, 18},
    {Op::Drag, 19}, {Op::Drag, 20}, {Op::Drag, 21}, {Op::Drag, 22}, {Op::Drag, 23}, {Op::Drag, 24},
    {Op::Drag, 33}, {Op::Drag, 28}, {Op::Drag, 26},
    {Op::Drag, 32}, {Op::Drag, 30}, {Op::Drag, 31}, {Op::Drag, 27},
}};

constexpr std::array<Step, 26> kTouchUp{{
    {Op::Release, kBrush},
    {Op::Release, 7},  {Op::Release, 8},  {Op::Release, 9},  {Op::Release, 10}, {Op::Release, 11}, {Op::Release, 12},
    {Op::Release, 13}, {Op::Release, 14}, {Op::Release, 15}, {Op::Release, 16}, {Op::Release, 17}, {Op::Release, 18},
    {Op::Release, 19}, {Op::Release, 20}, {Op::Release, 21}, {Op::Release, 22}, {Op::Release, 23}, {Op::Release, 24},
    {Op::Release, 33}, {Op::Release, 28}, {Op::Release, 26},
    {Op::Release, 32}, {Op::Release, 30}, {Op::Release, 31}, {Op::Release, 27},
}};
// clang-format on

}  // namespace

const level::LevelDefinition& definition() {
    static const level::LevelDefinition kDefinition{
        .values = values(),
        .layout = layout(),
        .dragItems = kDragItems,
        .tapItems = kTapItems,
        .brush = {kBrush, kContactMarker, kDustPatches},
        .order = {kTouchDown, kTouchMove, kTouchUp},
        .fullScore = level::fullScoreOf(kDragItems, kTapItems, kDustPatches),
    };
    return kDefinition;
}

}  // namespace level3
