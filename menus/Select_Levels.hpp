#pragma once
// The level selection: a button for every level of levels::kLevels, all
// always open, and the home button. Level 1 first shows four pages of tips, paged by a skip button.

#include <array>
#include <memory>

#include "shell/Screen.hpp"

class Select_Levels : public shell::Screen {
public:
    static std::unique_ptr<eng::Scene> scene();
    static std::unique_ptr<Select_Levels> create();

    bool init() override;

    void clicked_Level2();
    void clicked_Level3();
    void clicked_Level4();
    void clicked_Level5();
    void clickedBack();
    void Step1();
    void Step2();
    void Step3();
    void Step4();
    void tap_Button_Sound();

    void onTouchesBegan(std::span<const eng::Touch> touches) override;
    void onTouchesMoved(std::span<const eng::Touch> touches) override;
    void onTouchesEnded(std::span<const eng::Touch> touches) override;
    void onBackKey() override;

    // The layout's rows: 1 background, 2 title, 3 home, then the level
    // buttons, level N's at row 3 + N.
    eng::Node* row(int number) const { return layout_.at(static_cast<std::size_t>(number)); }
    eng::Sprite* skipButton() const { return skip_; }
    eng::Sprite* tipPicture(int page) const { return tipPictures_.at(static_cast<std::size_t>(page - 1)); }
    eng::Sprite* tipTitle(int page) const { return tipTitles_.at(static_cast<std::size_t>(page - 1)); }
    int tipsPage() const { return tipsPage_; }
    int tipsFlag() const { return tipsFlag_; }

private:
    void hideLayout();
    void showTipPage(int page);
    void onSkip();
    // Slides level `number` in from the right.
    void openLevel(int number);

    shell::RowNodes layout_;
    eng::Sprite* backdrop_ = nullptr;
    eng::Sprite* dim_ = nullptr;
    eng::Sprite* frame_ = nullptr;
    eng::Sprite* skip_ = nullptr;
    std::array<eng::Sprite*, 4> tipPictures_{};
    std::array<eng::Sprite*, 4> tipTitles_{};
    int tipsPage_ = 0;
    int tipsFlag_ = 0;
};
