#pragma once
// The main menu: the first scene of every run. An animated title, Play (to
// the level selection), More (a host command) and the sound button; the back
// key ends the game.

#include <memory>

#include "shell/Screen.hpp"

class HelloWorld : public shell::Screen {
public:
    static std::unique_ptr<eng::Scene> scene();
    static std::unique_ptr<HelloWorld> create();

    bool init() override;

    void playMethod();
    void moreMethod();
    void isSound();
    void tap_Button_Sound();

    void onTouchesBegan(std::span<const eng::Touch> touches) override;
    void onTouchesMoved(std::span<const eng::Touch> touches) override;
    void onTouchesEnded(std::span<const eng::Touch> touches) override;
    void onBackKey() override;

    // The nodes it made, by the rows of its layout (1 to 12); plain references.
    eng::Node* row(int number) const { return rows_.at(static_cast<std::size_t>(number)); }
    eng::Sprite* soundButton() const { return soundButton_; }
    eng::Node* playButton() const { return playButton_; }
    eng::Node* moreButton() const { return moreButton_; }

private:
    shell::RowNodes rows_;
    eng::Node* playButton_ = nullptr;
    eng::Node* moreButton_ = nullptr;
    eng::Sprite* soundButton_ = nullptr;
};
