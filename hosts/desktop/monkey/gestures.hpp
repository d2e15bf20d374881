#pragma once
// The monkey's choice of what to do next: taps and drags aimed at what the
// running screen shows or anywhere, several fingers at once, the back key,
// going to the background and back, a renderer re-initialisation and waits,
// weighted by what the screen is doing now.

#include "monkey/input.hpp"
#include "monkey/random.hpp"
#include "monkey/scout.hpp"

namespace host::monkey {

// What the game is doing, as far as the choice of gesture goes.
struct Moment {
    Sight sight;
    eng::Size window;
    bool inTransition = false;
};

Gesture nextGesture(const Moment& now, Dice& dice);

}  // namespace host::monkey
