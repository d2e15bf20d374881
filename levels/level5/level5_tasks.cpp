#include <array>

#include "level/table_names.hpp"
#include "levels/level5/level5_data.hpp"
#include "levels/level5/level5_tables.hpp"

namespace level5 {
namespace {

using namespace level::table_names;

constexpr int kBrush = 14;
constexpr int kContactMarker = 44;
constexpr int kDustbin = 45;
constexpr int kPhone1 = 39;
// Every put-away item of the office shows its stars above the objects' z of 10.
constexpr int kStarsZ = 10;

// clang-format off
// In the order touch-down selects them; phone1 is selectable but is no drag item.
constexpr std::array<DragItem, 23> kDragItems{{
    // row, home,        target,   outcome,          copy, particle at,          z,       scoring
    {18, {191, 160}, kDustbin, Outcome::Litter},                                                        // bottal
    {19, {112, 272}, kDustbin, Outcome::Litter},                                                        // first paper1
    {20, {334, 238}, kDustbin, Outcome::Litter},                                                        // second paper1
    {21, {502, 217}, kDustbin, Outcome::Litter},                                                        // third paper1
    {22, {990, 245}, kDustbin, Outcome::Litter},                                                        // fourth paper1
    {23, {480, 425}, kDustbin, Outcome::Litter},                                                        // banana1
    {24, {968, 204}, kDustbin, Outcome::Litter},                                                        // banana2
    {25, {813, 125}, kDustbin, Outcome::Litter},                                                        // tin
    {27, {774, 219}, kDustbin, Outcome::Litter},                                                        // paper2
    {26, {532, 141}, kDustbin, Outcome::Litter},                                                        // recycle
    {28, {143, 412}, 46,       Outcome::PutAway, 55,   ParticleAt::Copy,   kStarsZ, Scoring::IsScore},  // book1
    {31, {64, 287},  47,       Outcome::PutAway, 56,   ParticleAt::Target, kStarsZ, Scoring::IsScore},  // fileblue
    {29, {225, 412}, 48,       Outcome::PutAway, 57,   ParticleAt::Target, kStarsZ, Scoring::IsScore},  // first file1
    {30, {460, 238}, 48,       Outcome::PutAway, 58,   ParticleAt::Target, kStarsZ, Scoring::IsScore},  // second file1
    {32, {127, 204}, 49,       Outcome::PutAway, 59,   ParticleAt::Target, kStarsZ, Scoring::IsScore},  // watch2
    {33, {264, 126}, 50,       Outcome::PutAway, 60,   ParticleAt::Target, kStarsZ, Scoring::IsScore},  // penstand
    {34, {370, 148}, 51,       Outcome::PutAway, 61,   ParticleAt::Target, kStarsZ, Scoring::IsScore},  // punch
    {35, {465, 135}, 52,       Outcome::PutAway, 0,    ParticleAt::Target, kStarsZ, Scoring::IsScore},  // cutter
    {38, {639, 388}, 53,       Outcome::PutAway, 64,   ParticleAt::Target, kStarsZ, Scoring::IsScore},  // teacup
    {40, {706, 260}, 52,       Outcome::PutAway, 0,    ParticleAt::Target, kStarsZ, Scoring::IsScore},  // pen
    {41, {911, 217}, 52,       Outcome::PutAway, 0,    ParticleAt::Target, kStarsZ, Scoring::IsScore},  // stapler
    {42, {953, 254}, 54,       Outcome::PutAway, 66,   ParticleAt::Target, kStarsZ, Scoring::IsScore},  // tea&cup
    {43, {891, 273}, kDustbin, Outcome::Litter},                                                        // coke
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
        .values = level::levelValues(5),
        .firstRun = firstRun(),
        .secondRun = secondRun(),
        .dragItems = kDragItems,
        .tapItems = kTapItems,
        .brush = {.row = kBrush, .home = {950, 400}, .contactMarker = kContactMarker, .patches = kWaterPatches},
        .order = {.down = kTouchDown, .move = kTouchMove, .up = kTouchUp},
    };
    return kDefinition;
}

}  // namespace level5
