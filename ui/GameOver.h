#pragma once
// The stage result panel of UNBLOCK and ESCAPE, over the in-game panel after
// a win outside the daily challenge. It shows what the win earned, as the
// controller stored it at the win (state/StageWin.h): the moves against the
// stage's best solution, the move record, one to three stars (animated). Next
// plays the following stage (from the last stage of a tier, stage 1 of the
// next tier; from tier 8, back to the tier list); Retry plays the stage
// again; Home goes to the start menu.
//
// Nodes (under the panel root "GameOver"): Dim, panel/{title, stars/Star1..3,
// stepsText, bestText, nextBtn, retryBtn, homeBtn, qBtn/{commentBtn,
// shareBtn}, edBtn/{Image, Text_Ch, Text_En}}.

#include <array>

#include "engine/base/Label.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Tween.h"
#include "ui/BasePanel.h"
#include "state/StageRecord.h"

class GameOver : public BasePanel {
public:
    GameOver() : BasePanel(UIPanelType::GameOver) {}

    void OnEnter() override;
    void OnExit() override;
    void RefreshPanel() override;

    void StarAction(int starObtain);
    void ReadLevelData();

    void OnNextClick();
    void OnRetryClick();
    void OnHomeBtnClick();
    void OnEDBtnClick();
    void OnCommentBtnClick();
    void OnShareBtnClick();
    void OnHitClick();
    // The secondary mouse button while the panel is up replays the star
    // animation with three stars (a development aid for the animation).
    void OnSecondaryPress();
    ~GameOver() override;

    std::array<eng::Node*, 3> stars{};
    eng::Label* title = nullptr;
    eng::Label* stepsText = nullptr;
    eng::Label* bestText = nullptr;
    eng::Node* panel = nullptr;
    eng::Node* qBtn = nullptr;
    eng::Node* edBtn = nullptr;
    eng::TweenPtr edBtnTweener;
    float edDesPos = 0;

    // What the win shown recorded.
    StageRecord::Win lastWin;

protected:
    void BuildLayout(eng::FadeGroup& root) override;

private:
    eng::Routine StarRoutine(int starObtain);
    eng::Handle starRoutine_;
    float qBtnY_ = 0;
    int secondarySubscription_ = 0;
};
