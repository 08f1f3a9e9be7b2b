#pragma once
// The settings panel: sound on and off, the language window (English or
// Chinese), rating, sharing and the cross-promotion list. Going back opens the
// start menu, which then shows the chosen language.
//
// Nodes (under the panel root "Setting"):
//   backBtn, settingTex, BG (the card), volumeBtn, commentBtn, languageBtn,
//   moreGameBtn, shareBtn
//   sysLanWin    "Dim", "BG" with "Title", "Toggle_0" (English),
//                "Toggle_1" (Chinese), "ToggleGroup", "closeBtn"

#include <array>

#include "engine/base/Button.h"
#include "engine/base/FadeGroup.h"
#include "engine/base/Label.h"
#include "engine/base/Toggle.h"
#include "ui/BasePanel.h"

class Setting : public BasePanel {
public:
    Setting() : BasePanel(UIPanelType::Setting) {}

    void OnEnter() override;
    void OnExit() override;
    void RefreshPanel() override;

    void OnBackClick();
    void OnVoiceClick();
    void OnCommentClick();
    void OnShareclick();
    void OnMoreGameClick();
    void OnLanguageBtnClick();
    void ShowSysLanWin(bool show);
    void OnSetSysLanToggle(int index);
    void OnCloseBtnClick();

    eng::Label* settingTex = nullptr;
    eng::Button* volumeBtn = nullptr;
    eng::Button* commentBtn = nullptr;
    eng::Button* languageBtn = nullptr;
    eng::Button* moreGameBtn = nullptr;
    eng::FadeGroup* sysLanWin = nullptr;
    std::array<eng::Toggle*, 2> toggles{};  // 0 English, 1 Chinese
    eng::ToggleGroup* toggleGroup = nullptr;

protected:
    void BuildLayout(eng::FadeGroup& root) override;
};
