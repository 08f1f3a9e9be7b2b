#pragma once
// The board list of ZUVEDA: one button per board level (level L is played on
// an (L + 2) x (L + 2) board, 3 x 3 to 10 x 10), each with its best time and a
// badge once it has one. Every board can be played at any time.
//
// Nodes (under the panel root "ModeMathSelect"):
//   title, backBtn
//   Btns/Level1 .. Level8     "size" (e.g. "4 × 4"), "pai" (badge), "St/time_Img/num" (best time or "--")

#include <array>

#include "engine/base/Button.h"
#include "engine/base/Label.h"
#include "ui/BasePanel.h"
#include "ui/PanelKit.h"

class ModeMathSelect : public BasePanel {
public:
    static constexpr int kLevels = 8;

    ModeMathSelect() : BasePanel(UIPanelType::ModeMathSelect) {}

    void OnEnter() override;
    void OnExit() override;
    void RefreshPanel() override;

    void SelectLevel(int level);  // board level 1 to 8
    void OnBackClick();

    std::array<eng::Button*, kLevels> levelBtns{};
    eng::Label* title = nullptr;

protected:
    void BuildLayout(eng::FadeGroup& root) override;

private:
    PanelKit::BackKey backKey_;  // Escape: the back button
};
