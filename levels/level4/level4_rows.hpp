#pragma once
// The rows of the yard's layout table that its task tables and its tests name.

namespace level4 {

inline constexpr int kDuster = 5;  // the brush
inline constexpr int kFlower = 22;
inline constexpr int kGrass1 = 23;  // dust patches 1 to 4
inline constexpr int kGrass2 = 24;
inline constexpr int kGrass3 = 25;
inline constexpr int kGrass4 = 26;
inline constexpr int kDustbinTarget = 37;
inline constexpr int kBasketTarget = 38;
inline constexpr int kContactMarker = 39;
inline constexpr int kParkingPlace = 40;

}  // namespace level4
