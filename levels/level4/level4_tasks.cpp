#include <array>

#include "level/table_names.hpp"
#include "levels/level4/level4_rows.hpp"
#include "levels/level4/level4.hpp"

namespace level4 {
namespace {

using namespace level::table_names;

// clang-format off
constexpr std::array<DragItem, 24> kDragItems{{
    // row, target,         outcome,  copy, particle at,        z,  score operation
    {9,  kBasketTarget,  kPutAway, 50, kAtCopy, 98, kScore},  // banana
    {10, kDustbinTarget, kLitter},                            // jug
    {11, kDustbinTarget, kLitter},                            // waterboll
    {12, kDustbinTarget, kLitter},                            // coke
    {13, kDustbinTarget, kLitter},                            // tin1
    {14, kDustbinTarget, kLitter},                            // tin2
    {15, kDustbinTarget, kLitter},                            // first recycle
    {16, kDustbinTarget, kLitter},                            // recycle2
    {17, kDustbinTarget, kLitter},                            // second recycle
    {18, kDustbinTarget, kLitter},                            // first lit1
    {19, kDustbinTarget, kLitter},                            // second lit1
    {20, kDustbinTarget, kLitter},                            // paper
    {21, kDustbinTarget, kLitter},                            // botal
    {28, kBasketTarget,  kPutAway, 41, kAtCopy, 98, kScore},  // apple1
    {29, kBasketTarget,  kPutAway, 42, kAtCopy, 98, kScore},  // apple2
    // The flower is set up at (214, 335) but glides back to 8 units higher,
    // and rests there once it is in the dustbin.
    {.row = kFlower, .target = kDustbinTarget, .outcome = kLitter, .home = Place{214, 343}},
    {27, kParkingPlace,  kPutAway, 51, kAtCopy, 10, kScore},  // car
    {30, kBasketTarget,  kPutAway, 43, kAtCopy, 98, kScore},  // first jambu
    {31, kBasketTarget,  kPutAway, 44, kAtCopy, 98, kScore},  // second jambu
    {32, kBasketTarget,  kPutAway, 45, kAtCopy, 98, kScore},  // third jambu
    {33, kBasketTarget,  kPutAway, 48, kAtCopy, 98, kScore},  // first orange
    {34, kBasketTarget,  kPutAway, 49, kAtCopy, 98, kScore},  // second orange
    {35, kBasketTarget,  kPutAway, 46, kAtCopy, 98, kScore},  // yellow2
    {36, kBasketTarget,  kPutAway, 47, kAtCopy, 98, kScore},  // yellow1
}};

constexpr std::array<int, 4> kGrassPatches{kGrass1, kGrass2, kGrass3, kGrass4};

// Every selection test runs (no early stop), so the last hit in this order wins.
constexpr std::array<Step, 25> kTouchDown{{
    {Op::Select, 9},
    {Op::Select, 10}, {Op::Select, 11}, {Op::Select, 12}, {Op::Select, 13}, {Op::Select, 14}, {Op::Select, 15},
    {Op::Select, 16}, {Op::Select, 17}, {Op::Select, 18}, {Op::Select, 19}, {Op::Select, 20}, {Op::Select, 21},
    {Op::Select, kDuster},
    {Op::Select, 28}, {Op::Select, 29}, {Op::Select, 22}, {Op::Select, 27},  // apple1, apple2, flower, car
    {Op::Select, 30}, {Op::Select, 31}, {Op::Select, 32},                    // jambus
    {Op::Select, 33}, {Op::Select, 34}, {Op::Select, 35}, {Op::Select, 36},  // oranges, yellow2, yellow1
}};

// The carried item first, then the duster's rub.
constexpr std::array<Step, 25> kTouchMove{{
    {Op::Drag, 9},
    {Op::Drag, 10}, {Op::Drag, 11}, {Op::Drag, 12}, {Op::Drag, 13}, {Op::Drag, 14}, {Op::Drag, 15},
    {Op::Drag, 16}, {Op::Drag, 17}, {Op::Drag, 18}, {Op::Drag, 19}, {Op::Drag, 20}, {Op::Drag, 21},
    {Op::Drag, 28}, {Op::Drag, 29}, {Op::Drag, 22}, {Op::Drag, 27},
    {Op::Drag, 30}, {Op::Drag, 31}, {Op::Drag, 32},
    {Op::Drag, 33}, {Op::Drag, 34}, {Op::Drag, 35}, {Op::Drag, 36},
    {Op::Rub},
}};

constexpr std::array<Step, 25> kTouchUp{{
    {Op::Release, 9},
    {Op::Release, 10}, {Op::Release, 11}, {Op::Release, 12}, {Op::Release, 13}, {Op::Release, 14}, {Op::Release, 15},
    {Op::Release, 16}, {Op::Release, 17}, {Op::Release, 18}, {Op::Release, 19}, {Op::Release, 20}, {Op::Release, 21},
    {Op::Release, kDuster},
    {Op::Release, 28}, {Op::Release, 29}, {Op::Release, 22}, {Op::Release, 27},
    {Op::Release, 30}, {Op::Release, 31}, {Op::Release, 32},
    {Op::Release, 33}, {Op::Release, 34}, {Op::Release, 35}, {Op::Release, 36},
}};
// clang-format on

}  // namespace

// The yard has no tap items.
const level::LevelDefinition& definition() {
    static const level::LevelDefinition kDefinition{
        .values = values(),
        .layout = layout(),
        .dragItems = kDragItems,
        .tapItems = {},
        .brush = {kDuster, kContactMarker, kGrassPatches},
        .order = {kTouchDown, kTouchMove, kTouchUp},
        .fullScore = level::fullScoreOf(kDragItems, {}, kGrassPatches),
    };
    return kDefinition;
}

}  // namespace level4
