#pragma once
// Requests to the host: short command strings it acts on. Nothing comes back.

namespace shell {

inline constexpr const char* kMoreCommand = "more";
inline constexpr const char* kShareCommand = "share";

// The advertisement request: the ad-unit identifier, a build setting.
const char* adUnitId();

void sendHostCommand(const char* command);

}  // namespace shell
