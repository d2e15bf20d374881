#pragma once
// The animations the screens share.

namespace eng {
class Node;
}

namespace shell {

// A touched menu button: six 0.1 s squashes, ending at (sx, sy).
void pressSquash(eng::Node& node, float sx, float sy);
// A touched popup button or skip button: up to 1.2 x the mean scale and back.
void pressPulse(eng::Node& node, float sx, float sy);
// A title: between the absolute scales 1.1 and 1.0, for ever.
void titlePulse(eng::Node& node);

}  // namespace shell
