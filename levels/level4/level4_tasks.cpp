#include <array>

#include "level/table_names.hpp"
#include "levels/level4/level4_data.hpp"
#include "levels/level4/level4_tables.hpp"

namespace level4 {
namespace {

using namespace level::table_names;

constexpr int kDuster = 5;
constexpr int kDustbinTarget = 37;
constexpr int kBasketTarget = 38;
constexpr int kContactMarker = 39;
constexpr int kParkingPlace = 40;

constexpr Outcome kLitter = Outcome::Litter;
constexpr Outcome kPutAway = Outcome::PutAway;

// clang-format off
constexpr std::array<DragItem, 24> kDragItems{{
    // row, home,       target,         outcome,  copy, particle at,        z,  score operation
    {9,  {484, 230}, kBasketTarget,  kPutAway, 50, ParticleAt::Copy, 98, Scoring::IsScore},  // banana
    {10, {602, 248}, kDustbinTarget, kLitter},                                               // jug
    {11, {700, 257}, kDustbinTarget, kLitter},                                               // waterboll
    {12, {800, 268}, kDustbinTarget, kLitter},                                               // coke
    {13, {830, 390}, kDustbinTarget, kLitter},                                               // tin1
    {14, {450, 447}, kDustbinTarget, kLitter},                                               // tin2
    {15, {990, 203}, kDustbinTarget, kLitter},                                               // first recycle
    {16, {470, 355}, kDustbinTarget, kLitter},                                               // recycle2
    {17, {372, 354}, kDustbinTarget, kLitter},                                               // second recycle
    {18, {980, 405}, kDustbinTarget, kLitter},                                               // first lit1
    {19, {280, 266}, kDustbinTarget, kLitter},                                               // second lit1
    {20, {920, 445}, kDustbinTarget, kLitter},                                               // paper
    {21, {66, 340},  kDustbinTarget, kLitter},                                               // botal
    {28, {28, 381},  kBasketTarget,  kPutAway, 41, ParticleAt::Copy, 98, Scoring::IsScore},  // apple1
    {29, {91, 396},  kBasketTarget,  kPutAway, 42, ParticleAt::Copy, 98, Scoring::IsScore},  // apple2
    {22, {214, 343}, kDustbinTarget, kLitter},                                               // flower: glides home 8 units above where it was set up
    {27, {641, 482}, kParkingPlace,  kPutAway, 51, ParticleAt::Copy, 10, Scoring::IsScore},  // car
    {30, {288, 392}, kBasketTarget,  kPutAway, 43, ParticleAt::Copy, 98, Scoring::IsScore},  // first jambu
    {31, {532, 331}, kBasketTarget,  kPutAway, 44, ParticleAt::Copy, 98, Scoring::IsScore},  // second jambu
    {32, {514, 500}, kBasketTarget,  kPutAway, 45, ParticleAt::Copy, 98, Scoring::IsScore},  // third jambu
    {33, {709, 463}, kBasketTarget,  kPutAway, 48, ParticleAt::Copy, 98, Scoring::IsScore},  // first orange
    {34, {798, 472}, kBasketTarget,  kPutAway, 49, ParticleAt::Copy, 98, Scoring::IsScore},  // second orange
    {35, {622, 312}, kBasketTarget,  kPutAway, 46, ParticleAt::Copy, 98, Scoring::IsScore},  // yellow2
    {36, {756, 309}, kBasketTarget,  kPutAway, 47, ParticleAt::Copy, 98, Scoring::IsScore},  // yellow1
}};

constexpr std::array<int, 4> kGrassPatches{23, 24, 25, 26};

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

const level::LevelDefinition& definition() {
    static const level::LevelDefinition kDefinition{
        level::levelValues(4),
        firstRun(),
        secondRun(),
        kDragItems,
        std::span<const TapItem>{},  // the yard has no tap items
        {kDuster, {65, 189}, kContactMarker, kGrassPatches},
        {kTouchDown, kTouchMove, kTouchUp},
    };
    return kDefinition;
}

}  // namespace level4
