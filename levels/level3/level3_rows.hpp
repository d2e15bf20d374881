#pragma once
// The rows of Level 3's layout table that its task tables and its tests name.

namespace level3 {

inline constexpr int kDustbinPicture = 2;
inline constexpr int kBrush = 3;
inline constexpr int kWater = 25;  // the dust patch
inline constexpr int kContactMarker = 34;
inline constexpr int kDustbinTarget = 35;
inline constexpr int kKitchsTarget = 39;

}  // namespace level3
