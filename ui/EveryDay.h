#pragma once
// The daily-challenge panel: the day's three gifts (UNBLOCK, ESCAPE, ZUVEDA,
// worth 1, 2 and 3 hints), a pulsing ring over the next open one, the day's
// headline and progress line, and the button that starts the next challenge
// (or, with all three done, closes the panel for the start menu). After the
// ZUVEDA challenge ran out of time it reads "Time is up!" and its button
// retries the same board.
//
// Nodes (under the panel root "EveryDay"): Dim, panel/{Ribbon/heading, title, tip,
// Gifts/{gift1, gift2, gift3, curRing}, playBtn/Text, closeBtn}.

#include <array>
#include <functional>
#include <string>

#include "engine/base/Button.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/base/Tween.h"
#include "ui/BasePanel.h"

class EveryDay : public BasePanel {
public:
    EveryDay() : BasePanel(UIPanelType::EveryDay) {}

    void OnEnter() override;
    void OnExit() override;
    void RefreshPanel() override;

    void OnPlayBtnClick();
    void OnCloseClick();
    // Start challenge 1, 2 or 3 and go to the in-game panel; a challenge that
    // cannot start (no level file) leaves the panel open (logged).
    void OnBtn1Click() { StartChallenge(1); }
    void OnBtn2Click() { StartChallenge(2); }
    void OnBtn3Click() { StartChallenge(3); }

    // Today as "yyyy-MM-dd"; GameClock::Today() unless replaced.
    std::function<std::string()> today;

    eng::Label* title = nullptr;
    eng::Label* tip = nullptr;
    eng::Sprite* curRing = nullptr;
    eng::TweenPtr tweener;  // the ring's pulse
    std::array<eng::Sprite*, 3> challenges{};
    eng::Button* playBtn = nullptr;
    eng::Button* closeBtn = nullptr;
    eng::Node* panel = nullptr;

protected:
    void BuildLayout(eng::FadeGroup& root) override;

private:
    void StartChallenge(int n);
    eng::TweenPtr slide_;
    eng::Label* heading_ = nullptr;  // the ribbon naming the panel
};

namespace EveryDayPanel {
// Registers the panel's layout and its pictures (the done gifts and the ring).
void Register();
}  // namespace EveryDayPanel
