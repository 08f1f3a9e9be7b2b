#pragma once
// The result panel of ZUVEDA, over the in-game panel after a solved board
// outside the daily challenge: the time of the game, the board size, the
// level's best time and a badge when the time is a new best, as the
// controller stored them at the win (state/StageWin.h). Retry deals the same level again from its
// ready screen; Home goes to the start menu.
//
// Nodes (under the panel root "Mode3Over"): Dim, panel/{title, timeLabel,
// levelLabel, bestLabel, newRecord, retryBtn, homeBtn, rankBtn, commentBtn,
// edBtn/{Image, Text_Ch, Text_En}}.

#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/base/Tween.h"
#include "ui/BasePanel.h"

class Mode3Over : public BasePanel {
public:
    Mode3Over() : BasePanel(UIPanelType::Mode3Over) {}

    void OnEnter() override;
    void OnExit() override;
    void RefreshPanel() override;
    void ShowNewRecord();

    void OnRetryClick();
    void OnHomeBtnClick();
    void OnEDBtnClick();
    void OnRankBtnClick();
    void OnCommentBtnClick();

    eng::Label* title = nullptr;
    eng::Label* timeLabel = nullptr;
    eng::Label* bestLabel = nullptr;
    eng::Label* levelLabel = nullptr;
    eng::Sprite* newRecord = nullptr;
    eng::Node* edBtn = nullptr;
    eng::Node* panel = nullptr;
    eng::TweenPtr edBtnTweener;
    float edDesPos = 0;

protected:
    void BuildLayout(eng::FadeGroup& root) override;
};
