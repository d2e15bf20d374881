#include <array>

#include "level/table_names.hpp"
#include "levels/level2/level2.hpp"

namespace level2 {
namespace {

using namespace level::table_names;

// clang-format off
// Rows 1 to 44: the room, its objects and the brush, built before the heads-up display.
constexpr std::array<LayoutRow, 44> kFirstRun{{
    // row, picture,                   position,      z
    {1,  "Level_2_Bg.png",             kWindowCentre, 0},
    {2,  "Level_2_Obj_gas.png",        {80, 404},     0},
    {3,  "Level_2_Obj_stick.png",      {97, 614},     0},
    {4,  "Level_2_Obj_plats3.png",     {889, 686},    0},
    {5,  "Level_2_Obj_cuptea.png",     {343, 538},    0},    // the cup that stays on the shelf
    {6,  "Level_2_Obj_plats4.png",     {277, 623},    0},
    {7,  "Level_2_Obj_knif2.png",      {155, 584},    10},
    {8,  "Level_2_Obj_food.png",       {154, 458},    10},
    {9,  "Level_2_Obj_dust.png",       {93, 176},     10},   // the dustbin
    {10, "Level_2_Obj_brush.png",      {40, 210},     101},  // the brush, over the basket
    {11, "Basket.png",                 {247, 458},    100},  // over every item but the brush
    {12, "Level_2_Obj_paper2.png",     {210, 251},    10},   // paper 1
    {13, "Level_2_Obj_paper2.png",     {225, 196},    10},   // paper 2
    {14, "Level_2_Obj_paper2.png",     {479, 242},    10},   // paper 3
    {15, "Level_2_Obj_paper.png",      {565, 148},    10},   // paper 4
    {16, "Level_2_Obj_paper2.png",     {996, 277},    10},   // paper 5
    {17, "Level_2_Obj_paper2.png",     {779, 466},    10},   // paper 6
    {18, "Level_2_Obj_water.png",      {839, 201},    10},   // dust patch water
    {19, "Level_2_Obj_water2.png",     {648, 200},    10},   // dust patch water2
    {20, "Level_2_Obj_tesui.png",      {417, 477},    10},
    {21, "Level_2_Obj_kap.png",        {462, 493},    10},
    {22, "Level_2_Obj_kitli.png",      {516, 474},    10},
    {23, "Level_2_Obj_tagaru.png",     {701, 472},    10},
    {24, "Level_2_Obj_doyo.png",       {930, 482},    10},
    {25, "Level_2_Obj_cuptea.png",     {320, 471},    10},
    {26, "Level_2_Obj_omlet.png",      {598, 459},    10},
    {27, "Level_2_Obj_plat2.png",      {775, 133},    10},
    {28, "Level_2_Obj_platcros.png",   {151, 245},    10},   // plate 1
    {29, "Level_2_Obj_plat.png",       {291, 235},    10},   // plate 2
    {30, "Level_2_Obj_plat.png",       {863, 451},    10},   // plate 3
    {31, "Level_2_Obj_plat.png",       {611, 476},    10},   // plate 4
    {32, "Level_2_Obj_apple.png",      {286, 222},    10},   // apple 1
    {33, "Level_2_Obj_apple.png",      {230, 142},    10},   // apple 2
    {34, "Level_2_Obj_tomato.png",     {417, 163},    10},
    {35, "Level_2_Obj_bangan.png",     {516, 190},    10},
    {36, "Level_2_Obj_makai.png",      {531, 268},    10},
    {37, "Level_2_Obj_mirchi.png",     {315, 176},    10},
    {38, "Level_2_Obj_onion.png",      {735, 272},    10},
    {39, "Level_2_Obj_flower.png",     {478, 128},    10},
    {40, "Level_2_Obj_bottal.png",     {398, 271},    10},
    {41, "Level_2_Obj_knif1.png",      {1000, 490},   10},
    {42, "Level_2_Obj_knif3.png",      {379, 196},    10},
    {43, "Level_2_Obj_knif4.png",      {957, 232},    10},
    {44, "Level_2_Obj_books.png",      {901, 263},    10},
}};

// Rows 45 to 81: the dustbin and contact markers, the target markers and the
// placed copies, built after the heads-up display's pictures.
constexpr std::array<LayoutRow, 37> kSecondRun{{
    // row, picture,                   position,      z,  at start, scale
    {45, "Hide_Dust.png",              {93, 214},     -1, kShown,  0.3f},  // the dustbin's marker
    {46, "Hide_dot1.png",              kOffScreen,    -1},                 // the brush's contact marker
    {47, "Hide_dot3.png",              {273, 536},    -1},                 // the plates' stack
    {48, "kitchs.png",                 {98, 616},     -1},                 // the knife stand
    {49, "Hide_dot1.png",              {354, 615},    -1},                 // cuptea's place
    {50, "Hide_dot2.png",              {880, 605},    -1},                 // doyo's place
    {51, "Hide_dot2.png",              {879, 536},    -1},                 // tagaru's place
    {52, "Hide_dot2.png",              {952, 532},    -1},                 // kitli's place
    {53, "Hide_dot2.png",              {937, 477},    -1},                 // plat2's place
    {54, "Hide_dot1.png",              {472, 485},    -1},                 // bottal's place
    {55, "Hide_dot1.png",              {860, 462},    -1},                 // books' place
    {56, "Hide_dot1.png",              {360, 466},    -1},                 // apple 1's place
    {57, "Hide_dot1.png",              {322, 453},    -1},                 // apple 2's place
    {58, "Hide_dot3.png",              {250, 468},    -1},                 // the basket
    {59, "Level_2_Obj_plat.png",       {274, 530},    5,  kHidden},        // plate 1 stacked
    {60, "Level_2_Obj_plat.png",       {274, 550},    5,  kHidden},        // plate 2 stacked
    {61, "Level_2_Obj_plat.png",       {274, 535},    5,  kHidden},        // plate 3 stacked
    {62, "Level_2_Obj_plat.png",       {274, 540},    5,  kHidden},        // plate 4 stacked
    {63, "Level_2_Obj_knif3.png",      {144, 580},    5,  kHidden},
    {64, "Level_2_Obj_kap.png",        {117, 580},    5,  kHidden},
    {65, "Level_2_Obj_knif1.png",      {101, 578},    5,  kHidden},
    {66, "Level_2_Obj_knif4.png",      {65, 570},     5,  kHidden},
    {67, "Level_2_Obj_cuptea.png",     {346, 612},    5,  kHidden},
    {68, "Level_2_Obj_doyo2.png",      {886, 604},    5,  kHidden},
    {69, "Level_2_Obj_tagaru.png",     {878, 545},    5,  kHidden},
    {70, "Level_2_Obj_kitli.png",      {952, 545},    5,  kHidden},
    {71, "Level_2_Obj_plat22.png",     {935, 477},    5,  kHidden},
    {72, "Level_2_Obj_bottal2.png",    {465, 510},    5,  kHidden},
    {73, "Level_2_Obj_books.png",      {860, 477},    5,  kHidden},
    {74, "Level_2_Obj_apple.png",      {360, 466},    5,  kHidden},        // apple 1 placed
    {75, "Level_2_Obj_apple.png",      {322, 453},    5,  kHidden},        // apple 2 placed
    {76, "Level_2_Obj_mirchi.png",     {240, 472},    5,  kHidden},        // the basket items, under the basket
    {77, "Level_2_Obj_makai.png",      {275, 472},    5,  kHidden},
    {78, "Level_2_Obj_onion.png",      {245, 478},    5,  kHidden},
    {79, "Level_2_Obj_bangan.png",     {230, 472},    5,  kHidden},
    {80, "Level_2_Obj_tomato.png",     {230, 472},    5,  kHidden},
    {81, "Level_2_Obj_flower.png",     {230, 472},    5,  kHidden},
}};
// clang-format on

}  // namespace

level::Layout layout() { return {kFirstRun, kSecondRun}; }

}  // namespace level2
