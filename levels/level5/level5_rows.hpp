#pragma once
// The rows of the office's layout table that its task tables and its tests name.

namespace level5 {

inline constexpr int kBrush = 14;
inline constexpr int kPhone1 = 39;  // a tap item that also takes the selection
inline constexpr int kContactMarker = 44;
inline constexpr int kDustbin = 45;
// The placed copies and found markers: rows 55 to 66, the last rows of the table.
inline constexpr int kFirstCopy = 55;
inline constexpr int kLastRow = 66;

}  // namespace level5
