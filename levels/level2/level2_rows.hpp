#pragma once
// The rows of the kitchen's layout table that its task tables and its tests name.

namespace level2 {

// Objects.
inline constexpr int kBrush = 10;
inline constexpr int kPaper1 = 12;
inline constexpr int kWater = 18;   // the first dust patch
inline constexpr int kWater2 = 19;  // the second
inline constexpr int kKap = 21;
inline constexpr int kKitli = 22;
inline constexpr int kTagaru = 23;
inline constexpr int kDoyo = 24;
inline constexpr int kCuptea = 25;
inline constexpr int kPlate1 = 28;
inline constexpr int kPlate2 = 29;
inline constexpr int kPlate3 = 30;
inline constexpr int kApple1 = 32;
inline constexpr int kTomato = 34;
inline constexpr int kMirchi = 37;
inline constexpr int kBottal = 40;
inline constexpr int kKnif1 = 41;
inline constexpr int kKnif3 = 42;
inline constexpr int kKnif4 = 43;
inline constexpr int kBooks = 44;
// Markers.
inline constexpr int kDustbin = 45;
inline constexpr int kContactMarker = 46;
inline constexpr int kPlateStack = 47;
inline constexpr int kKnifeStand = 48;
inline constexpr int kBasket = 58;

}  // namespace level2
