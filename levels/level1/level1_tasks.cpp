#include <array>

#include "level/table_names.hpp"
#include "levels/level1/level1_rows.hpp"
#include "levels/level1/level1.hpp"

namespace level1 {
namespace {

using namespace level::table_names;

// clang-format off
// Put-away items 1 to 13, then litter items 1 to 13. Every put-away item shows
// its stars at its placed copy and scores with isScoreToy.
constexpr std::array<DragItem, 26> kDragItems{{
    // row,    target,     outcome,  copy,        particle at, z, scoring
    {kBotal,  kCupBox,    kPutAway, kBotalCopy,  kAtCopy, 2, kToy},  // 1 BOTAL
    {kBol,    kCupBox,    kPutAway, 11,          kAtCopy, 2, kToy},  // 2 bol
    {kPanel,  kStall,     kPutAway, 70,          kAtCopy, 2, kToy},  // 3 panel
    {38,      kStall,     kPutAway, 71,          kAtCopy, 2, kToy},  // 4 sunglass
    {40,      kStall,     kPutAway, 74,          kAtCopy, 2, kToy},  // 5 book
    {26,      kStall,     kPutAway, 76,          kAtCopy, 2, kToy},  // 6 candal
    {kCup,    kCupBoard,  kPutAway, 67,          kAtCopy, 2, kToy},  // 7 cup
    {37,      kCupBoard,  kPutAway, 66,          kAtCopy, 2, kToy},  // 8 Robot
    {18,      kCupBoard,  kPutAway, 68,          kAtCopy, 2, kToy},  // 9 toy2
    {19,      kToyBox,    kPutAway, kToy3Copy,   kAtCopy, 2, kToy},  // 10 toy3
    {20,      kToyBox,    kPutAway, kToy4Copy,   kAtCopy, 2, kToy},  // 11 toy4
    {kToy6,   kToyBox,    kPutAway, 75,          kAtCopy, 2, kToy},  // 12 toy6
    {kDrum,   kDrumPlace, kPutAway, 69,          kAtCopy, 2, kToy},  // 13 drum
    {52,      kDustbin,   kLitter},                                  // 1 LRed
    {53,      kDustbin,   kLitter},                                  // 2 LRed
    {54,      kDustbin,   kLitter},                                  // 3 LRed
    {55,      kDustbin,   kLitter},                                  // 4 LRed
    {56,      kDustbin,   kLitter},                                  // 5 LRed
    {58,      kDustbin,   kLitter},                                  // 6 LSky
    {57,      kDustbin,   kLitter},                                  // 7 LPurple
    {47,      kDustbin,   kLitter},                                  // 8 patti25
    {48,      kDustbin,   kLitter},                                  // 9 patti25
    {49,      kDustbin,   kLitter},                                  // 10 patti25
    {50,      kDustbin,   kLitter},                                  // 11 Layer2
    {51,      kDustbin,   kLitter},                                  // 12 Layer1
    {42,      kDustbin,   kLitter},                                  // 13 Banana
}};

constexpr std::array<TapItem, 6> kTapItems{{
    // row, found marker
    {kClock, kClockFound},  // A clock
    {30,     78},           // B PF_2
    {31,     79},           // C PF_1
    {34,     80},           // D cap_hat
    {32,     72},           // E Elf
    {33,     73},           // F cap
}};

constexpr std::array<int, 4> kDustPatches{43, 44, 45, 46};

// The tap items are tested between the selections, and the touch-down ends
// with a chain: the first litter item hit, or else the cup, is the one taken.
constexpr std::array<Step, 33> kTouchDown{{
    {Op::Tap, 28}, {Op::Tap, 30}, {Op::Tap, 31}, {Op::Tap, 34},                  // taps A to D
    {Op::Select, 41}, {Op::Select, 39}, {Op::Select, 16}, {Op::Select, 38},      // put-away 1 to 4
    {Op::Tap, 32}, {Op::Tap, 33},                                                // taps E, F
    {Op::Select, 40}, {Op::Select, 26}, {Op::Select, 37}, {Op::Select, 18},      // put-away 5, 6, 8, 9
    {Op::Select, 19}, {Op::Select, 20}, {Op::Select, 22}, {Op::Select, 36},      // put-away 10 to 13
    {Op::Select, kBrush},
    {Op::Chain, 52}, {Op::Chain, 53}, {Op::Chain, 54}, {Op::Chain, 55},          // litter 1 to 4
    {Op::Chain, 56}, {Op::Chain, 58}, {Op::Chain, 57}, {Op::Chain, 47},          // litter 5 to 8
    {Op::Chain, 48}, {Op::Chain, 49}, {Op::Chain, 50}, {Op::Chain, 51},          // litter 9 to 12
    {Op::Chain, 42},                                                             // litter 13
    {Op::Chain, 35},                                                             // the cup, last
}};

constexpr std::array<Step, 27> kTouchMove{{
    {Op::Drag, 41}, {Op::Drag, 39}, {Op::Drag, 16}, {Op::Drag, 38},              // put-away 1 to 4
    {Op::Drag, 40}, {Op::Drag, 26}, {Op::Drag, 35}, {Op::Drag, 37},              // put-away 5 to 8
    {Op::Drag, 18}, {Op::Drag, 19}, {Op::Drag, 20}, {Op::Drag, 22},              // put-away 9 to 12
    {Op::Drag, 36},                                                              // put-away 13
    {Op::Rub},
    {Op::Drag, 52}, {Op::Drag, 53}, {Op::Drag, 54}, {Op::Drag, 55},              // litter 1 to 4
    {Op::Drag, 56}, {Op::Drag, 58}, {Op::Drag, 57}, {Op::Drag, 47},              // litter 5 to 8
    {Op::Drag, 48}, {Op::Drag, 49}, {Op::Drag, 50}, {Op::Drag, 51},              // litter 9 to 12
    {Op::Drag, 42},                                                              // litter 13
}};

constexpr std::array<Step, 27> kTouchUp{{
    {Op::Release, 41}, {Op::Release, 39}, {Op::Release, 16}, {Op::Release, 38},  // put-away 1 to 4
    {Op::Release, 26}, {Op::Release, 35}, {Op::Release, 37}, {Op::Release, 18},  // put-away 6 to 9
    {Op::Release, 36},                                                           // put-away 13
    {Op::Release, 19}, {Op::Release, 20}, {Op::Release, 22},                     // put-away 10 to 12
    {Op::Release, kBrush},
    {Op::Release, 52}, {Op::Release, 53}, {Op::Release, 54}, {Op::Release, 55},  // litter 1 to 4
    {Op::Release, 56}, {Op::Release, 58}, {Op::Release, 57}, {Op::Release, 47},  // litter 5 to 8
    {Op::Release, 48}, {Op::Release, 49}, {Op::Release, 50}, {Op::Release, 51},  // litter 9 to 12
    {Op::Release, 42},                                                           // litter 13
    {Op::Release, 40},                                                           // put-away 5, the book, last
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

}  // namespace level1
