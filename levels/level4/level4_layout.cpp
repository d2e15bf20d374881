#include <array>

#include "level/table_names.hpp"
#include "levels/level4/level4.hpp"

namespace level4 {
namespace {

using namespace level::table_names;

// clang-format off
// Rows 1 to 36: the yard and its objects, built before the heads-up display.
constexpr std::array<LayoutRow, 36> kFirstRun{{
    // the yard is the three layers drawn over each other
    {1,  "level_4_Bg_1.png",          kWindowCentre, 0},
    {2,  "level_4_Bg_2.png",          kWindowCentre, 0},
    {3,  "level_4_Bg_3.png",          kWindowCentre, 0},
    {4,  "Level_4_Obj_dust.png",      {824, 155}, 0},    // dustbin picture; its drop area is row 37
    {5,  "Level_4_Obj_duster.png",    {65, 189},  101},  // the brush
    // the basket: front over middle over back, the fruit copies (z 98, added later) between
    {6,  "Level_4_Obj_basket1.png",   {105, 297}, 100},
    {7,  "Level_4_Obj_basket3.png",   {103, 295}, 98},
    {8,  "Level_4_Obj_basket2.png",   {106, 265}, 99},
    {9,  "Level_4_Obj_banana.png",    {484, 230}, 10},
    {10, "Level_4_Obj_jug.png",       {602, 248}, 10},
    {11, "Level_4_Obj_waterboll.png", {700, 257}, 10},
    {12, "Level_4_Obj_coke.png",      {800, 268}, 10},
    {13, "Level_4_Obj_tin1.png",      {830, 390}, 10},
    {14, "Level_4_Obj_tin2.png",      {450, 447}, 10},
    {15, "Level_4_Obj_recycle.png",   {990, 203}, 10},   // first recycle
    {16, "Level_4_Obj_recycle2.png",  {470, 355}, 10},
    {17, "Level_4_Obj_recycle.png",   {372, 354}, 10},   // second recycle
    {18, "Level_4_Obj_lit1.png",      {980, 405}, 10},   // first lit1
    {19, "Level_4_Obj_lit1.png",      {280, 266}, 10},   // second lit1
    {20, "Level_4_Obj_paper.png",     {920, 445}, 10},
    {21, "Level_4_Obj_botal.png",     {66, 340},  10},
    {22, "Level_4_Obj_flower.png",    {214, 335}, 10},
    {23, "Level_4_Obj_grass.png",     {210, 392}, 10},   // grass 1
    {24, "Level_4_Obj_grass.png",     {423, 280}, 10},   // grass 2
    {25, "Level_4_Obj_grass.png",     {552, 383}, 10},   // grass 3
    {26, "Level_4_Obj_grass.png",     {925, 245}, 10},   // grass 4
    {27, "Level_4_Obj_car.png",       {641, 482}, 10},
    {28, "Level_4_Obj_apple1.png",    {28, 381},  10},
    {29, "Level_4_Obj_apple2.png",    {91, 396},  10},
    {30, "Level_4_Obj_jambu.png",     {288, 392}, 10},   // first jambu
    {31, "Level_4_Obj_jambu.png",     {532, 331}, 10},   // second jambu
    {32, "Level_4_Obj_jambu.png",     {514, 500}, 10},   // third jambu
    {33, "Level_4_Obj_orange.png",    {709, 463}, 10},   // first orange
    {34, "Level_4_Obj_orange.png",    {798, 472}, 10},   // second orange
    {35, "Level_4_Obj_yellow2.png",   {622, 312}, 10},
    {36, "Level_4_Obj_yellow1.png",   {756, 309}, 10},
}};

// Rows 37 to 51: target markers, the contact marker and placed copies, built after its pictures.
constexpr std::array<LayoutRow, 15> kSecondRun{{
    {37, "Hide_Dust.png",             {821, 200},       -1, kShown, 0.3f},  // dustbin target
    {38, "Hide_Box.png",              {106, 292},       -1, kShown, 0.5f},  // basket target
    {39, "Hide_dot1.png",             kOffScreen, -1},               // contact marker of the duster
    {40, "Hide_dot3.png",             {210, 445},       -1},                // parking place of the car
    // placed copies; apple2, yellow2 and yellow1 show the other picture in the basket
    {41, "Level_4_Obj_apple1.png",    {111, 284},       98, kHidden},       // apple1
    {42, "Level_4_Obj_apple1.png",    {82, 288},        98, kHidden},       // apple2
    {43, "Level_4_Obj_jambu.png",     {75, 288},        98, kHidden},       // first jambu
    {44, "Level_4_Obj_jambu.png",     {135, 283},       98, kHidden},       // second jambu
    {45, "Level_4_Obj_jambu.png",     {102, 298},       98, kHidden},       // third jambu
    {46, "Level_4_Obj_yellow1.png",   {125, 302},       98, kHidden},       // yellow2
    {47, "Level_4_Obj_yellow2.png",   {83, 307},        98, kHidden},       // yellow1
    {48, "Level_4_Obj_orange.png",    {145, 297},       98, kHidden},       // first orange
    {49, "Level_4_Obj_orange.png",    {89, 285},        98, kHidden},       // second orange
    {50, "Level_4_Obj_banana.png",    {102, 278},       98, kHidden},       // banana
    {51, "Level_4_Obj_car.png",       {210, 445},       98, kHidden},       // the parked car
}};
// clang-format on

}  // namespace

level::Layout layout() { return {kFirstRun, kSecondRun}; }

}  // namespace level4
