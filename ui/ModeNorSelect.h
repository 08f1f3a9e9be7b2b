#pragma once
// The tier list of UNBLOCK or ESCAPE: eight tier buttons with their won
// stages and stars, the totals of the mode, the lock of each closed tier and
// the message that says how to open it. Choosing an open tier loads its level
// file and opens the stage grid. On the first visit of a mode (its tutorial
// not yet seen) the list passes straight through to stage 1 of tier 1.
//
// Nodes (under the panel root "ModeNorSelect"):
//   title, backBtn
//   Ls/Lv_Img/num, Ls/star_Img/num        the mode's totals
//   Btns/Level1 .. Level8                 "mode_text", "Ls/Lv_num", "Ls/star_num",
//                                         "pai_yy" (badge), "suo" (lock)
//   tipPanel                              "BG/Tip_Ch", "BG/Tip_En", "BG/OK_Btn/Text"

#include <array>
#include <string>

#include "engine/base/Button.h"
#include "engine/base/Label.h"
#include "ui/BasePanel.h"
#include "ui/PanelKit.h"

class ModeNorSelect : public BasePanel {
public:
    ModeNorSelect() : BasePanel(UIPanelType::ModeNorSelect) {}

    void OnEnter() override;
    void OnExit() override;
    void RefreshPanel() override;

    void SelectLevel(int level);  // tier 1 to 8
    bool ReadLevelData();         // the chosen tier's level file into the game state
    void ShowTip();
    void OnOKBtnClick();
    void OnBackClick();

    eng::Label* title = nullptr;
    std::array<eng::Button*, 8> levelBtns{};
    eng::Node* tipPanel = nullptr;
    std::string fileName;  // path of the last level file loaded

protected:
    void BuildLayout(eng::FadeGroup& root) override;

private:
    PanelKit::BackKey backKey_;  // Escape: the back button (or closes the message)
};

// The entry animation shared with the board list: button i starts off-screen
// (left for even i, right for odd) in rows 182 apart from y 260 and slides to
// x = -144 or 144 in 0.5 s, sine ease-out, row by row 0.1 s apart.
void SlideInTwoColumns(eng::Button* const* buttons, int count);
