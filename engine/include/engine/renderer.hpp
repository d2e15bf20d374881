#pragma once
// What a frame draws, as a flat list in painting order, and the interface of
// whatever draws it. The engine fills the list; a backend turns it into pixels.

#include <vector>

#include "engine/geometry.hpp"

namespace eng {

struct Texture;
class Label;

struct DrawItem {
    enum class Kind {
        Picture,  // a texture stretched over the item's box
        Text,     // a label's text
        Dot,      // a round spot of colour (a particle)
        Fill,     // a rectangle of colour (a transition's darkening)
    };
    Kind kind = Kind::Picture;
    // The picture and label are those of the nodes drawn: they hold while the
    // scene stays as it was when the frame was built, that is until game code
    // or the next frame runs. A frame is drawn before anything else happens.
    const Texture* texture = nullptr;  // Picture
    const Label* label = nullptr;      // Text
    Vec2 centre;                       // window points, origin at the lower left
    Size size;                         // box size after scaling (Text: the scale of the label's own size)
    float angle = 0;                   // degrees, counter-clockwise about the centre
    std::uint8_t alpha = 255;
    Color3 color = kWhite;
};

struct Frame {
    Size window;
    std::vector<DrawItem> items;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void draw(const Frame& frame) = 0;
};

}  // namespace eng
