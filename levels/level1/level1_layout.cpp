#include <array>

#include "level/table_names.hpp"
#include "levels/level1/level1.hpp"

namespace level1 {
namespace {

using namespace level::table_names;

// clang-format off
// Rows 1 to 58: the room and its objects, built before the heads-up display.
constexpr std::array<LayoutRow, 58> kFirstRun{{
    // row, picture,                      position,      z,   at start, scale
    {1,  "Level_1_Bg.png",                kWindowCentre, 0},
    {2,  "Fire.plist",                    {604, 320},    0,   kShown,  1.0f, Look::Particle},
    {3,  "Level_1_Obj_bottum.png",        kWindowCentre, 0},
    {4,  "Level_1_Obj_box2.png",          {225, 384},    0},
    {5,  "Level_1_Obj_toy3.png",          {266, 336},    0,   kHidden},  // toy3 in the toy box
    {6,  "Level_1_Obj_toy4.png",          {226, 328},    0,   kHidden},  // toy4 in the toy box
    {7,  "Level_1_Obj_box1.png",          {226, 303},    1},
    {8,  "Level_1_Obj_cupboard.png",      {107, 395},    2},
    {9,  "Level_1_Obj_pepar.png",         {136, 301},    2},
    {10, "Level_1_Obj_BOTAL.png",         {141, 294},    2,   kHidden},  // BOTAL in the cupboard
    {11, "Level_1_Obj_bol.png",           {133, 308},    2,   kHidden},  // bol in the cupboard
    {12, "Level_1_Obj_cup-bord.png",      {137, 262},    3},
    {13, "Level_1_Obj_dust.png",          {63, 155},     10},            // the dustbin
    {14, "Level_1_Obj_sofa.png",          {870, 287},    6},
    {15, "Level_1_Obj_brush.png",         {987, 283},    100},           // the brush, over every object
    {16, "Level_1_Obj_panel.png",         {176, 228},    50},
    {17, "Level_1_Obj_toy1.png",          {77, 347},     50},
    {18, "Level_1_Obj_toy2.png",          {715, 192},    50},
    {19, "Level_1_Obj_toy3.png",          {841, 357},    51},
    {20, "Level_1_Obj_toy4.png",          {914, 339},    51},
    {21, "Level_1_Obj_toy5.png",          {787, 390},    50},
    {22, "Level_1_Obj_toy6.png",          {813, 160},    50},
    {23, "Level_1_Obj_toy7.png",          {78, 438},     50},
    {24, "Level_1_Obj_toy8.png",          {124, 450},    50},
    {25, "Level_1_Obj_toy9.png",          {112, 363},    50},
    {26, "Level_1_Obj_candal.png",        {31, 611},     50},
    {27, "Level_1_Obj_bicycal.png",       {92, 622},     50},
    {28, "Level_1_Obj_clock.png",         {237, 570},    50},
    {29, "Level_1_Obj_cross.png",         {381, 517},    50},
    {30, "Level_1_Obj_PF_2.png",          {509, 615},    50},
    {31, "Level_1_Obj_PF_1.png",          {683, 615},    50},
    {32, "Level_1_Obj_Elf.png",           {605, 550},    50},
    {33, "Level_1_Obj_cap.png",           {645, 530},    50},
    {34, "Level_1_Obj_cap_hat.png",       {797, 548},    50},
    {35, "Level_1_Obj_cup.png",           {350, 215},    50},
    {36, "Level_1_Obj_drum.png",          {419, 241},    50},
    {37, "Level_1_Obj_Robot.png",         {475, 193},    50},
    {38, "Level_1_Obj_sunglass.png",      {598, 275},    50},
    {39, "Level_1_Obj_bol.png",           {523, 306},    50},
    {40, "Level_1_Obj_book.png",          {700, 335},    50},
    {41, "Level_1_Obj_BOTAL.png",         {700, 426},    50},
    {42, "Level_1_Obj_Banana.png",        {361, 141},    50},
    {43, "Level_1_Obj_layer.png",         {218, 182},    50},            // dust patch 1
    {44, "Level_1_Obj_layer.png",         {382, 285},    50},            // dust patch 2
    {45, "Level_1_Obj_layer.png",         {580, 147},    50},            // dust patch 3
    {46, "Level_1_Obj_foot2.png",         {926, 383},    50},            // dust patch 4
    {47, "Level_1_Obj_patti25.png",       {322, 255},    50},
    {48, "Level_1_Obj_patti25.png",       {673, 270},    50},
    {49, "Level_1_Obj_patti25.png",       {864, 310},    50},
    {50, "Level_1_Obj_Layer2.png",        {519, 468},    50},
    {51, "Level_1_Obj_Layer1.png",        {865, 253},    50},
    {52, "Level_1_Obj_LRed.png",          {447, 453},    50},
    {53, "Level_1_Obj_LRed.png",          {150, 594},    50},
    {54, "Level_1_Obj_LRed.png",          {272, 141},    50},
    {55, "Level_1_Obj_LRed.png",          {486, 272},    50},
    {56, "Level_1_Obj_LRed.png",          {567, 255},    50},
    {57, "Level_1_Obj_LPurple.png",       {243, 217},    50},
    {58, "Level_1_Obj_LSky.png",          {600, 190},    50},
}};

// Rows 59 to 80: the dustbin and contact markers, the target markers, the
// placed copies and the found markers, built after the heads-up display's pictures.
constexpr std::array<LayoutRow, 22> kSecondRun{{
    // row, picture,                      position,      z,   at start, scale
    {59, "Hide_Dust.png",                 {67, 200},     -1,  kShown,  0.3f},  // the dustbin's marker
    {60, "Hide_dot1.png",                 kOffScreen,    -1},                  // the brush's contact marker
    {61, "Hide_dot3.png",                 {850, 210},    -1},                  // drum's place
    {62, "hide_CupBoard.png",             {123, 518},    -1},
    {63, "Hide_Box.png",                  {242, 345},    -1},                  // the toy box
    {64, "hide_Stall.png",                {603, 535},    -1},
    {65, "Hide_CupBox.png",               {146, 303},    -1},
    {66, "Level_1_Obj_Robot.png",         {82, 525},     50,  kHidden},
    {67, "Level_1_Obj_cup.png",           {115, 520},    50,  kHidden},
    {68, "Level_1_Obj_toy2.png",          {150, 515},    50,  kHidden},
    {69, "Level_1_Obj_drum.png",          {840, 208},    50,  kHidden},
    {70, "Correct_shild.png",             {485, 544},    50,  kHidden},        // the panel on the stall
    {71, "Level_1_Obj_sunglass.png",      {537, 525},    50,  kHidden},
    {72, "Correct_elf.png",               {602, 553},    50,  kHidden},
    {73, "Correct_trophy.png",            {645, 540},    50,  kHidden},        // where the cap was
    {74, "Level_1_Obj_book.png",          {699, 543},    50,  kHidden},
    {75, "Level_1_Obj_toy6.png",          {166, 370},    50,  kHidden},
    {76, "Level_1_Obj_candal.png",        {570, 539},    50,  kHidden},
    {77, "Correct_clock.png",             {230, 570},    50,  kHidden},
    {78, "Correct_frame2.png",            {516, 619},    50,  kHidden},
    {79, "Correct_Frame1.png",            {691, 619},    50,  kHidden},
    {80, "Correct_cap.png",               {818, 535},    50,  kHidden},        // where the cap_hat was
}};
// clang-format on

}  // namespace

level::Layout layout() { return {kFirstRun, kSecondRun}; }

}  // namespace level1
