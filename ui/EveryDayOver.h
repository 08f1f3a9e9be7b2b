#pragma once
// The reward panel: a gift box opens, shows the hints given and the hints
// held, counts the given ones in 1.8 s after it opened, and leaves on its own
// after 2.5 s. The win stored the hints and the challenge's end already
// (state/StageWin.h): a stage gift (the first win of every tenth stage of
// UNBLOCK or ESCAPE) gave `rewardCount` = 1 hint and the panel then shows the
// stage result; a won daily challenge gave its hints and the panel then goes
// back to the start menu with the daily panel on top.
//
// It offers no buttons: it leaves by itself, and a way out before then
// would race the timed exit.
//
// Nodes (under the panel root "EveryDayOver"): Dim, Box/{titleText,
// giftBox, giftBoxCover, Num/{numText, plus}, Held/{hitCountText}}.

#include "engine/base/Label.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Sprite.h"
#include "engine/base/Timeline.h"
#include "ui/BasePanel.h"

class EveryDayOver : public BasePanel {
public:
    EveryDayOver() : BasePanel(UIPanelType::EveryDayOver) {}

    void OnEnter() override;
    void OnExit() override;
    void RefreshPanel() override;

    void RewardAnimOver();  // shows the reward counted in (1.8 s after entry)
    void Exit();            // leaves the panel (2.5 s after entry)

    eng::Label* titleText = nullptr;
    eng::Label* numText = nullptr;
    eng::Label* hitCountText = nullptr;
    eng::Sprite* giftBox = nullptr;
    eng::Sprite* giftBoxCover = nullptr;
    eng::Timeline director;  // the gift opening

protected:
    void BuildLayout(eng::FadeGroup& root) override;

private:
    eng::Handle rewardLater_, exitLater_;
    bool rewardPending_ = false;
};
