#pragma once
// The stage grid of one tier: up to 200 stage buttons in a scroll view, each
// with its number, its stars (gold earned, grey missing), a lock while closed,
// and a gift on every tenth stage until it is won. Tapping an open stage
// starts it in the in-game panel; a closed one does nothing. The grid opens
// scrolled so that the last open stage shows. On the first visit of a mode
// (tutorial not yet seen) the grid passes straight through to stage 1.
//
// Nodes (under the panel root "Levels"):
//   modeText, backBtn, Ls/Lv_Img/num, Ls/star_Img/num
//   250/ScrollRectPanel (scroll view) / Content / GridLayoutPanel / Row<k> / Stage<n>
//   each stage button: "num", "suo", "reward", "star/1star" .. "star/3star",
//                      "unavailable" (a cross: the level reader refused the stage)
// A tier whose level file gave no stages shows "emptyTip" instead.

#include <array>
#include <string>

#include "engine/base/Button.h"
#include "engine/base/Label.h"
#include "engine/base/ScrollView.h"
#include "ui/BasePanel.h"
#include "ui/PanelKit.h"
#include "ui/StageGrid.h"

class Levels : public BasePanel {
public:
    static constexpr int kButtons = 200;

    Levels();

    void OnEnter() override;
    void OnExit() override;
    void RefreshPanel() override;

    void SelectLv(int lv);  // stage 1 to 200
    void OnBackClick();

    // The scroll position that shows the last open stage `c` (index from 0)
    // of `n` stages: 1 is the top.
    static float ScrollPositionFor(int c, int n);

    eng::Label* modeText = nullptr;
    std::array<eng::Button*, kButtons> lvBtns{};
    std::array<std::string, 9> btnBg;  // 0 locked, 1..8 an open stage of that tier
    std::string star, starGray;
    eng::ScrollView* scrollRect = nullptr;
    StageGrid* grid = nullptr;
    float height = 0;       // content height of 250 stage buttons
    eng::Vec2 gridSize{};   // the grid container's size after the last refresh
    int lastOpenStage = 0;  // index of the last open stage at the last refresh

protected:
    void BuildLayout(eng::FadeGroup& root) override;

private:
    PanelKit::BackKey backKey_;  // Escape: the back button
    eng::Label* emptyTip_ = nullptr;
};
