#pragma once
// The rows of the child's room's layout table that its task tables and its
// tests name.

namespace level1 {

// Objects.
inline constexpr int kToy3Copy = 5;    // toy3 in the toy box
inline constexpr int kToy4Copy = 6;    // toy4 in the toy box
inline constexpr int kBotalCopy = 10;  // BOTAL in the cupboard
inline constexpr int kCupBord = 12;    // the cupboard's lower door
inline constexpr int kBrush = 15;
inline constexpr int kPanel = 16;
inline constexpr int kToy6 = 22;
inline constexpr int kClock = 28;      // tap item A
inline constexpr int kCup = 35;
inline constexpr int kDrum = 36;
inline constexpr int kBol = 39;
inline constexpr int kBotal = 41;
inline constexpr int kPatch1 = 43;     // the first dust patch
inline constexpr int kPatch2 = 44;     // the second, beside it
inline constexpr int kPatti25 = 47;    // the first patti25, over the cup
inline constexpr int kFirstLRed = 52;
// Markers and found markers.
inline constexpr int kDustbin = 59;
inline constexpr int kContactMarker = 60;
inline constexpr int kDrumPlace = 61;
inline constexpr int kCupBoard = 62;
inline constexpr int kToyBox = 63;
inline constexpr int kStall = 64;
inline constexpr int kCupBox = 65;
inline constexpr int kClockFound = 77;

}  // namespace level1
