#pragma once
// The free-hint offer, pushed by the in-game panel when a hint is asked for
// with none left: watch a rewarded video for one hint. After each reward the
// video button rests for `timeRefresh` seconds and counts down ("00:30" to
// "00:00"); a click meanwhile only clicks. Without a ready video a short
// toast says there is none ("No resource" / "暂无资源") and nothing is given.
//
// Nodes (under the panel root "MovieFree"): Dim, BG/{Ribbon/Title, Text, closeBtn,
// videoBtn/{movie_Btn, number}}.

#include "engine/base/Button.h"
#include "engine/base/Scheduler.h"
#include "ui/BasePanel.h"

class MovieFree : public BasePanel {
public:
    MovieFree() : BasePanel(UIPanelType::MovieFree) {}

    void OnEnter() override;
    void OnExit() override;
    void RefreshPanel() override;

    void OnCloseClick();
    void OnMovieClick();

    eng::Button* videoBtn = nullptr;
    bool btnActive = true;
    float count = 0;
    float timeRefresh = 30;

    // The reward of a watched video: one hint, the in-game count refreshed,
    // the offer closed if it is still in front, and the rest started.
    void Reward();

protected:
    void BuildLayout(eng::FadeGroup& root) override;

private:
    eng::Routine Countdown();
    void StartCountdown();
    eng::Handle countdown_;
};
