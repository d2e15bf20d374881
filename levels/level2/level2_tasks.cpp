#include <array>

#include "level/table_names.hpp"
#include "levels/level2/level2_rows.hpp"
#include "levels/level2/level2.hpp"

namespace level2 {
namespace {

using namespace level::table_names;

// clang-format off
// In task order. Every put-away item scores with isScoreToy; only the knife
// group shows its stars at its copy, the others at their target.
constexpr std::array<DragItem, 29> kDragItems{{
    // row,    target,      outcome,  copy, particle at, z, scoring
    {kPaper1, kDustbin,    kLitter},                           // paper 1
    {13,      kDustbin,    kLitter},                           // paper 2
    {14,      kDustbin,    kLitter},                           // paper 3
    {15,      kDustbin,    kLitter},                           // paper 4
    {16,      kDustbin,    kLitter},                           // paper 5
    {17,      kDustbin,    kLitter},                           // paper 6
    {kPlate1, kPlateStack, kPutAway, 59, kAtTarget, 2, kToy},  // plate 1
    // Plate 2 is set up at (291, 235) but glides back to 31 units higher:
    // after a release it rests there, partly over apple 1.
    {.row = kPlate2, .target = kPlateStack, .outcome = kPutAway, .copy = 60, .particleAt = kAtTarget, .particleZ = 2,
     .scoring = kToy, .home = Place{291, 266}},
    {kPlate3, kPlateStack, kPutAway, 61, kAtTarget, 2, kToy},  // plate 3
    {31,      kPlateStack, kPutAway, 62, kAtTarget, 2, kToy},  // plate 4
    {kCuptea, 49,          kPutAway, 67, kAtTarget, 2, kToy},  // cuptea
    {kDoyo,   50,          kPutAway, 68, kAtTarget, 2, kToy},  // doyo
    {kTagaru, 51,          kPutAway, 69, kAtTarget, 2, kToy},  // tagaru
    {kKitli,  52,          kPutAway, 70, kAtTarget, 2, kToy},  // kitli
    {27,      53,          kPutAway, 71, kAtTarget, 2, kToy},  // plat2
    {kBottal, 54,          kPutAway, 72, kAtTarget, 2, kToy},  // bottal
    {kBooks,  55,          kPutAway, 73, kAtTarget, 2, kToy},  // books
    {kApple1, 56,          kPutAway, 74, kAtTarget, 2, kToy},  // apple 1
    {33,      57,          kPutAway, 75, kAtTarget, 2, kToy},  // apple 2
    {kMirchi, kBasket,     kPutAway, 76, kAtTarget, 2, kToy},  // mirchi
    {kTomato, kBasket,     kPutAway, 80, kAtTarget, 2, kToy},  // tomato
    {35,      kBasket,     kPutAway, 79, kAtTarget, 2, kToy},  // bangan
    {38,      kBasket,     kPutAway, 78, kAtTarget, 2, kToy},  // onion
    {36,      kBasket,     kPutAway, 77, kAtTarget, 2, kToy},  // makai
    {39,      kBasket,     kPutAway, 81, kAtTarget, 2, kToy},  // flower
    {kKnif3,  kKnifeStand, kPutAway, 63, kAtCopy,   2, kToy},  // knif3
    {kKap,    kKnifeStand, kPutAway, 64, kAtCopy,   2, kToy},  // kap
    {kKnif1,  kKnifeStand, kPutAway, 65, kAtCopy,   2, kToy},  // knif1
    {kKnif4,  kKnifeStand, kPutAway, 66, kAtCopy,   2, kToy},  // knif4
}};

constexpr std::array<int, 2> kDustPatches{kWater, kWater2};

// Every object is tested; when several lie under the finger the last one wins.
constexpr std::array<Step, 30> kTouchDown{{
    {Op::Select, kBrush},
    {Op::Select, 12}, {Op::Select, 13}, {Op::Select, 14},                        // papers 1 to 3
    {Op::Select, 15}, {Op::Select, 16}, {Op::Select, 17},                        // papers 4 to 6
    {Op::Select, 28}, {Op::Select, 29}, {Op::Select, 30}, {Op::Select, 31},      // plates 1 to 4
    {Op::Select, 21}, {Op::Select, 41}, {Op::Select, 42}, {Op::Select, 43},      // kap, knif1, knif3, knif4
    {Op::Select, 25}, {Op::Select, 24}, {Op::Select, 23}, {Op::Select, 22},      // cuptea, doyo, tagaru, kitli
    {Op::Select, 27}, {Op::Select, 40}, {Op::Select, 44},                        // plat2, bottal, books
    {Op::Select, 32}, {Op::Select, 33},                                          // apples 1, 2
    {Op::Select, 34}, {Op::Select, 35}, {Op::Select, 38},                        // tomato, bangan, onion
    {Op::Select, 36}, {Op::Select, 37}, {Op::Select, 39},                        // makai, mirchi, flower
}};

constexpr std::array<Step, 30> kTouchMove{{
    {Op::Drag, 12}, {Op::Drag, 13}, {Op::Drag, 14},                              // papers 1 to 3
    {Op::Drag, 15}, {Op::Drag, 16}, {Op::Drag, 17},                              // papers 4 to 6
    {Op::Drag, 28}, {Op::Drag, 29}, {Op::Drag, 30}, {Op::Drag, 31},              // plates 1 to 4
    {Op::Drag, 25}, {Op::Drag, 24}, {Op::Drag, 23}, {Op::Drag, 22},              // cuptea, doyo, tagaru, kitli
    {Op::Drag, 27}, {Op::Drag, 40}, {Op::Drag, 44},                              // plat2, bottal, books
    {Op::Drag, 32}, {Op::Drag, 33},                                              // apples 1, 2
    {Op::Drag, 37}, {Op::Drag, 34}, {Op::Drag, 35},                              // mirchi, tomato, bangan
    {Op::Drag, 38}, {Op::Drag, 36}, {Op::Drag, 39},                              // onion, makai, flower
    {Op::Drag, 42}, {Op::Drag, 21}, {Op::Drag, 41}, {Op::Drag, 43},              // knif3, kap, knif1, knif4
    {Op::Rub},
}};

// Selection is exclusive, so at most one object is sent home per touch-up;
// within the knife group and the basket items the task order is kept.
constexpr std::array<Step, 30> kTouchUp{{
    {Op::Release, kBrush},
    {Op::Release, 12}, {Op::Release, 13}, {Op::Release, 14},                     // papers 1 to 3
    {Op::Release, 15}, {Op::Release, 16}, {Op::Release, 17},                     // papers 4 to 6
    {Op::Release, 28}, {Op::Release, 29}, {Op::Release, 30}, {Op::Release, 31},  // plates 1 to 4
    {Op::Release, 25}, {Op::Release, 24}, {Op::Release, 23}, {Op::Release, 22},  // cuptea, doyo, tagaru, kitli
    {Op::Release, 40}, {Op::Release, 44},                                        // bottal, books
    {Op::Release, 42}, {Op::Release, 21}, {Op::Release, 41}, {Op::Release, 43},  // knif3, kap, knif1, knif4
    {Op::Release, 27},                                                           // plat2
    {Op::Release, 32}, {Op::Release, 33},                                        // apples 1, 2
    {Op::Release, 37}, {Op::Release, 34}, {Op::Release, 35},                     // mirchi, tomato, bangan
    {Op::Release, 38}, {Op::Release, 36}, {Op::Release, 39},                     // onion, makai, flower
}};
// clang-format on

}  // namespace

// The kitchen has no tap items.
const level::LevelDefinition& definition() {
    static const level::LevelDefinition kDefinition{
        .values = values(),
        .layout = layout(),
        .dragItems = kDragItems,
        .tapItems = {},
        .brush = {kBrush, kContactMarker, kDustPatches},
        .order = {kTouchDown, kTouchMove, kTouchUp},
        .fullScore = level::fullScoreOf(kDragItems, {}, kDustPatches),
    };
    return kDefinition;
}

}  // namespace level2
