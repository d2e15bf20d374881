#include <array>

#include "level/table_names.hpp"
#include "levels/level3/level3.hpp"

namespace level3 {
namespace {

using namespace level::table_names;

// clang-format off
// Rows 1 to 33: the room and its objects, built before the heads-up display.
constexpr std::array<LayoutRow, 33> kFirstRun{{
    {1,  "bg3.png",                  kWindowCentre, 0},
    {2,  "Level_3_Obj_dust.png",     {55, 135},  0},    // dustbin picture; its drop area is row 35
    {3,  "Level_3_Obj_brush.png",    {985, 290}, 100},
    {4,  "Level_3_Obj_frame.png",    {782, 616}, 10},
    {5,  "Level_3_Obj_frame2.png",   {673, 620}, 10},   // tap item
    {6,  "Level_3_Obj_glass.png",    {866, 584}, 10},
    {7,  "Level_3_Obj_recycle1.png", {138, 308}, 10},
    {8,  "Level_3_Obj_recycle2.png", {680, 130}, 10},
    {9,  "Level_3_Obj_recycle3.png", {695, 164}, 10},
    {10, "Level_3_Obj_recycle4.png", {187, 276}, 10},
    {11, "Level_3_Obj_recycle5.png", {605, 173}, 10},
    {12, "Level_3_Obj_recycle6.png", {353, 219}, 10},
    {13, "Level_3_Obj_recycle7.png", {800, 158}, 10},
    {14, "Level_3_Obj_recycle8.png", {824, 163}, 10},
    {15, "Level_3_Obj_banana.png",   {601, 237}, 10},
    {16, "Level_3_Obj_cup.png",      {124, 118}, 10},
    {17, "Level_3_Obj_tin.png",      {598, 135}, 10},
    {18, "Level_3_Obj_tin2.png",     {655, 238}, 10},
    {19, "Level_3_Obj_honey.png",    {790, 213}, 10},
    {20, "Level_3_Obj_bottal.png",   {830, 189}, 10},
    {21, "Level_3_Obj_katchup.png",  {870, 204}, 10},
    {22, "Level_3_Obj_coke.png",     {661, 177}, 10},
    {23, "Level_3_Obj_paper.png",    {880, 160}, 10},
    {24, "Level_3_Obj_paper2.png",   {710, 235}, 10},
    {25, "Level_3_Obj_water.png",    {760, 155}, 10},   // dust patch
    {26, "Level_3_Obj_medicin.png",  {848, 158}, 10},
    {27, "Level_3_Obj_pencil.png",   {455, 242}, 10},
    {28, "Level_3_Obj_calander.png", {395, 247}, 10},
    {29, "Level_3_Obj_toy1.png",     {300, 258}, 10},   // tap item
    {30, "Level_3_Obj_book2.png",    {202, 247}, 10},
    {31, "Level_3_Obj_perse.png",    {645, 145}, 10},
    {32, "Level_3_Obj_watch.png",    {926, 181}, 10},
    {33, "Level_3_Obj_guitar.png",   {575, 427}, 10},
}};

// Rows 34 to 48: markers, placed copies and found markers, built after its pictures.
constexpr std::array<LayoutRow, 15> kSecondRun{{
    {34, "Hide_dot1.png",            {273, 536}, -1},                  // contact marker: starts on screen, moved by every rub
    {35, "Hide_Dust.png",            {55, 165},  -1, kShown, 0.3f},    // dustbin target
    {36, "Hide_dot1.png",            {542, 600}, -1},                  // guitar target
    {37, "Hide_dot1.png",            {963, 411}, -1},                  // calander target
    {38, "Hide_dot1.png",            {905, 418}, -1},                  // medicin target
    {39, "kitchs.png",               {590, 375}, -1, kShown, 0.7f},    // kitchs target
    {40, "Level_3_Obj_guitar.png",   {542, 600}, 10, kHidden},         // guitar copy
    {41, "Level_3_Obj_toy2.png",     {300, 258}, 10, kHidden},         // found marker of toy1
    {42, "Level_3_Obj_frame22.png",  {670, 620}, 10, kHidden},         // found marker of frame2
    {43, "Level_3_Obj_calander.png", {963, 411}, 10, kHidden},         // calander copy
    {44, "Level_3_Obj_medicin.png",  {905, 418}, 10, kHidden},         // medicin copy
    {45, "Level_3_Obj_book2.png",    {579, 374}, 9,  kHidden},         // book2 copy, lowest of the four on the kitchs shelf
    {46, "Level_3_Obj_watch.png",    {539, 378}, 10, kHidden},         // watch copy
    {47, "Level_3_Obj_perse.png",    {621, 379}, 11, kHidden},         // perse copy
    {48, "Level_3_Obj_pencil.png",   {650, 378}, 12, kHidden},         // pencil copy, on top
}};
// clang-format on

}  // namespace

level::Layout layout() { return {kFirstRun, kSecondRun}; }

}  // namespace level3
