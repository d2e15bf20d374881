#include <array>

#include "level/table_names.hpp"
#include "levels/level5/level5.hpp"

namespace level5 {
namespace {

using namespace level::table_names;

// clang-format off
// Rows 1 to 43: the room and its objects, built before the heads-up display.
constexpr std::array<LayoutRow, 43> kFirstRun{{
    {1,  "bg5.png",                    kWindowCentre, 0},
    // decorations, never touch-tested
    {2,  "Level_5_Obj_dust.png",       {50, 144},  0},   // the dustbin
    {3,  "Level_5_Obj_phone2.png",     {706, 352}, 0},
    {4,  "Level_5_Obj_radio.png",      {915, 548}, 0},
    {5,  "Level_5_Obj_watch.png",      {734, 663}, 0},
    {6,  "Level_5_Obj_box.png",        {774, 498}, 0},   // the box marker lies 17 units above its centre
    {7,  "Level_5_Obj_tea&cup.png",    {781, 424}, 0},
    {8,  "Level_5_Obj_flower.png",     {865, 566}, 0},
    {9,  "Level_5_Obj_fan.png",        {394, 590}, 0},
    {10, "Level_5_Obj_laptop.png",     {472, 440}, 0},
    {11, "Level_5_Obj_teaplate.png",   {630, 360}, 0},
    {12, "Level_5_Obj_book3.png",      {799, 350}, 0},
    {13, "Level_5_Obj_book2.png",      {799, 360}, 0},   // drawn over book3
    {14, "Level_5_Obj_brush.png",      {950, 400}, 140}, // the brush, over every object
    // water patches 1 to 3
    {15, "Level_5_Obj_water.png",      {194, 162}, 10},
    {16, "Level_5_Obj_water.png",      {388, 135}, 10},
    {17, "Level_5_Obj_water.png",      {946, 205}, 10},
    // litter items
    {18, "Level_5_Obj_bottal.png",     {191, 160}, 10},
    {19, "Level_5_Obj_paper1.png",     {112, 272}, 10},  // first paper1
    {20, "Level_5_Obj_paper1.png",     {334, 238}, 10},  // second paper1
    {21, "Level_5_Obj_paper1.png",     {502, 217}, 10},  // third paper1
    {22, "Level_5_Obj_paper1.png",     {990, 245}, 10},  // fourth paper1
    {23, "Level_5_Obj_banana1.png",    {480, 425}, 10},
    {24, "Level_5_Obj_banana2.png",    {968, 204}, 10},
    {25, "Level_5_Obj_tin.png",        {813, 125}, 10},
    {26, "Level_5_Obj_recycle.png",    {532, 141}, 10},
    {27, "Level_5_Obj_paper2.png",     {774, 219}, 10},
    // put-away and tap items
    {28, "Level_5_Obj_book1.png",      {143, 412}, 10},
    {29, "Level_5_Obj_file1.png",      {225, 412}, 10},  // first file1
    {30, "Level_5_Obj_file1.png",      {460, 238}, 10},  // second file1
    {31, "Level_5_Obj_fileblue.png",   {64, 287},  10},
    {32, "Level_5_Obj_watch2.png",     {127, 204}, 10},
    {33, "Level_5_Obj_penstand.png",   {264, 126}, 10},
    {34, "Level_5_Obj_punch.png",      {370, 148}, 10},
    {35, "Level_5_Obj_cutter.png",     {465, 135}, 10},  // no placed copy
    {36, "Level_5_Obj_certy.png",      {290, 650}, 10},  // tap item
    {37, "Level_5_Obj_photoframe.png", {568, 414}, 10},  // tap item
    {38, "Level_5_Obj_teacup.png",     {639, 388}, 10},
    {39, "Level_5_Obj_phone1.png",     {670, 350}, 10},  // tap item, also takes the selection
    {40, "Level_5_Obj_pen.png",        {706, 260}, 10},  // no placed copy
    {41, "Level_5_Obj_stapler.png",    {911, 217}, 10},  // no placed copy
    {42, "Level_5_Obj_tea&cup.png",    {953, 254}, 10},
    {43, "Level_5_Obj_coke.png",       {891, 273}, 10},  // litter item
}};

// Rows 44 to 66: the contact marker, the target markers, the placed copies and
// the found markers, built after the heads-up display's pictures.
constexpr std::array<LayoutRow, 23> kSecondRun{{
    {44, "Hide_dot1.png",              kOffScreen, -1},                      // contact marker of the brush
    // target markers, behind the background
    {45, "Hide_Dust.png",              {50, 177},  -1, kShown, 0.3f},  // the dustbin
    {46, "Hide_dot1.png",              {803, 364}, -1},                      // book1
    {47, "Hide_dot1.png",              {144, 407}, -1},                      // fileblue
    {48, "Hide_CupBox.png",            {510, 564}, -1, kShown, 0.5f},  // both file1 items
    {49, "Hide_dot1.png",              {226, 411}, -1},                      // watch2
    {50, "Hide_dot1.png",              {664, 388}, -1},                      // penstand
    {51, "Hide_dot1.png",              {389, 426}, -1},                      // punch
    {52, "Hide_dot2.png",              {775, 515}, -1},                      // the box: cutter, pen, stapler
    {53, "Hide_dot1.png",              {632, 361}, -1},                      // teacup, on the tea plate
    {54, "Hide_dot1.png",              {756, 415}, -1, kShown, 0.5f},  // tea&cup
    // placed copies and found markers
    {55, "Level_5_Obj_book1.png",      {799, 370}, 98, kHidden},       // book1, over book2
    {56, "Level_5_Obj_fileblue.png",   {143, 405}, 98, kHidden},
    {57, "Level_5_Obj_file3.png",      {518, 569}, 97, kHidden},       // first file1
    {58, "Level_5_Obj_file3.png",      {502, 570}, 98, kHidden},       // second file1, over the first
    {59, "Level_5_Obj_watch2.png",     {226, 411}, 98, kHidden},
    {60, "Level_5_Obj_penstand.png",   {664, 388}, 98, kHidden},
    {61, "Level_5_Obj_punch.png",      {389, 426}, 98, kHidden},
    {62, "Level_5_Obj_certy2.png",     {303, 647}, 98, kHidden},       // found certy
    {63, "Level_5_Obj_photoframe2.png", {568, 407}, 98, kHidden},      // found photoframe
    {64, "Level_5_Obj_teacup.png",     {628, 372}, 98, kHidden},       // teacup, on the tea plate
    {65, "Level_5_Obj_phone1.png",     {695, 352}, 98, kHidden},       // found phone1
    {66, "Level_5_Obj_tea&cup.png",    {754, 424}, 98, kHidden},
}};
// clang-format on

}  // namespace

level::Layout layout() { return {kFirstRun, kSecondRun}; }

}  // namespace level5
