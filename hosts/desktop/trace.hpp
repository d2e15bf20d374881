#pragma once
// The shape of trace lines: "T KIND DETAIL", T the simulated time in seconds
// with three decimals.

#include <functional>
#include <string>
#include <string_view>

#include "engine/application.hpp"
#include "engine/audio.hpp"

namespace host {

std::string traceLine(double seconds, std::string_view kind, std::string_view detail);

// "music-play Start.mp3 loop", "effect-play Tap.wav", "effects-pause".
std::string audioDetail(const eng::AudioCall& call);

// Drops the line ends a printf-style format may carry.
std::string_view withoutLineEnd(std::string_view line);

// Hands every host command to a function instead of a host.
class ForwardingHostBridge final : public eng::HostBridge {
public:
    explicit ForwardingHostBridge(std::function<void(std::string_view)> forward) : forward_(std::move(forward)) {}
    void openURL(std::string_view command) override { forward_(command); }

private:
    std::function<void(std::string_view)> forward_;
};

}  // namespace host
