#pragma once
// For engine tests that touch a button: a menu holding one 100 x 100 button.

#include <functional>
#include <memory>
#include <utility>

#include "engine/nodes.hpp"

namespace test_support {

struct ButtonMenu {
    std::unique_ptr<eng::Menu> menu;
    eng::Button* button = nullptr;  // owned by the menu
};

// The button is centred on (x, y) of its menu's parent; "b.png" and
// "b_down.png" are its pictures (placeholders unless a test writes them).
inline ButtonMenu menuWithButton(float x, float y, std::function<void()> click) {
    ButtonMenu made{eng::Menu::create()};
    auto button = eng::Button::create("b.png", "b_down.png", std::move(click));
    button->setScaleX(100.0f / button->contentSize().width);
    button->setScaleY(100.0f / button->contentSize().height);
    button->setPosition(x, y);
    made.button = made.menu->addButton(std::move(button));
    return made;
}

}  // namespace test_support
