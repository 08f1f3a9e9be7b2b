#pragma once
// The start menu: the three modes, the daily challenge, settings, the
// leaderboard, the sound switch, the contact panel with its three links and
// the cross-promotion button. Every entry and every uncovering refreshes it:
// progress per mode, the language of the logo and labels, the daily reset of
// the daily challenge, and the daily button only while a challenge is open.
//
// Nodes (under the panel root "GameStart"):
//   logo                         the wordmark (logo_E / logo_C), a hidden
//                                diagnostic switch "adLogSwitch" on it
//   rankBtn, settingBtn          the top corners
//   edBtn                        "Image" gift, "Text_Ch", "Text_En"
//   Mode/unblockBtn, Mode/EscapeBtn, Mode/N-Puzzle (nPuzzleBtn)
//                                "Text" mode name, "num" progress
//   BottomBar/soundBtn, BottomBar/contactUsBtn
//   RightBottom/moreGameBtn      "Text_Ch", "Text_En"
//   contactPanel                 "BG" with rulesBtn, policyBtn, feedbackBtn
//                                (labels "...TextCN" / "...TextEN") and closeBtn
//   saveNotice                   progress cannot be saved (ui/SaveNoticeDialog.h)

#include <functional>
#include <string>

#include "engine/base/Button.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/base/Tween.h"
#include "ui/BasePanel.h"
#include "ui/SaveNoticeDialog.h"

class GameStart : public BasePanel {
public:
    GameStart() : BasePanel(UIPanelType::GameStart) {}

    void OnEnter() override;
    void OnExit() override;
    void OnResume() override { RefreshPanel(); }
    void RefreshPanel() override;

    void OnFirstLineLifeClick();
    void OnEscapeClick();
    void OnMathPushPlateClick();
    void OnSettingClick();
    void OnRankClick();
    void OnEDBtnClick();
    void OnVoiceClick();
    void OnContactUsClick();
    void OnContactPanelCloseClick();
    void OnRulesBtnClick();
    void OnPolicyBtnClick();
    void OnFeedbackBtnClick();
    void OnMoreGameClick();
    void OnAdLogSwitchClick();

    // Today as "yyyy-MM-dd" for the daily reset; GameClock::Today() unless replaced.
    std::function<std::string()> today;

    std::string logo_E, logo_C;  // sprite paths of the two wordmarks
    eng::Sprite* logo = nullptr;
    eng::Node* edBtn = nullptr;
    eng::TweenPtr edBtnTweener;
    float edDesPos = 0;
    eng::Node* unblockBtn = nullptr;
    eng::Node* EscapeBtn = nullptr;
    eng::Node* nPuzzleBtn = nullptr;
    eng::Node* contactPanel = nullptr;
    eng::Node* contactUsBtn = nullptr;
    eng::Button* soundBtn = nullptr;
    eng::Node* moreGameBtn = nullptr;
    eng::Label *rulesTextCN = nullptr, *rulesTextEN = nullptr, *policyTextCN = nullptr,
               *policyTextEN = nullptr, *feedbackTextCN = nullptr, *feedbackTextEN = nullptr;
    float moreGameY = 0;  // the animated x of moreGameBtn on its corner anchor

protected:
    void BuildLayout(eng::FadeGroup& root) override;

private:
    void BuildContactPanel(eng::FadeGroup& root);
    void SetText(eng::Node* owner, const char* child, const std::string& text);
    void DailyReset();
    eng::TweenPtr moreGameTweener_;
    SaveNoticeDialog saveNotice_;  // progress cannot be saved: once a run  // the bounce of moreGameBtn, killed on re-entry
};
