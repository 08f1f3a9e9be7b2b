#pragma once
// TileHud: the HUD of ZUVEDA, on the same node as the number-tile
// controller (`gamePlay`, which draws its boards in the child "PlayArea").
// It switches between the ready screen (the target pattern, the title and
// the start button) and the play screen (board size, clock, best time; in
// the daily challenge the time left and the limit), and shows the clock the
// controller reports every frame.
//
// Switching the HUD on runs its enable logic: no saved game -> the ready
// screen with the target pattern and the clock stopped; a saved game -> the
// play screen with the game restored and the continue-or-restart dialog.
// Switching it off switches the controller off and shows the play buttons
// again. Pause / Resume switch the controller and its touch input.
//
// Nodes (under "m3UI"): playUI/Info/{Level,Time,Best} (levelLabel,
// levelText, timeLabel, timeText, bestLabel, bestScoreText),
// playUI/Daily/{leftTime, leftTimeText, limitTimeLabel}, playUI/edModelTitle,
// playUI/buttons/{undoBtn, rebornBtn, restartBtn, hintBtn (TipBadge/tipText:
// the hints left, "+" for none)}, readyUI/title,
// readyUI/startBtn/Text, PlayArea.

#include <memory>
#include <vector>

#include "engine/base/Button.h"
#include "engine/base/FadeGroup.h"
#include "engine/base/Label.h"
#include "engine/base/Node.h"
#include "play/InputController.h"
#include "play/TilePlay.h"

class TileHud : public eng::Node {
public:
    TileHud();
    ~TileHud() override;

    eng::Label* levelText = nullptr;
    eng::Label* timeText = nullptr;
    eng::Label* bestScoreText = nullptr;
    eng::Label* timeLabel = nullptr;
    eng::Label* levelLabel = nullptr;
    eng::Label* bestLabel = nullptr;
    eng::Label* leftTime = nullptr;
    eng::Label* leftTimeText = nullptr;
    eng::Label* limitTimeLabel = nullptr;
    eng::Node* edModelTitle = nullptr;
    eng::Node* playUI = nullptr;
    eng::Node* readyUI = nullptr;
    eng::Button* startBtn = nullptr;
    TilePlay* gamePlay = nullptr;
    eng::FadeGroup* contiuneOrRestart = nullptr;  // the panel's dialog; set by the panel
    std::vector<eng::Button*> btns;               // undo, give up, restart, hint
    eng::Button* hintBtn = nullptr;
    eng::Label* tipText = nullptr;

    // The object's switch (see the header comment).
    void SetEnabled(bool on);
    bool enabled() const { return activeSelf; }

    void PlayTimeCount(float time);
    void StartPlay();
    void InPlayUI(bool inPlay);
    void Pause();
    void Resume();
    void RefreshPanel();
    // The stored best time of the board size, alone (the clock keeps its reading).
    void RefreshBest();
    // The buttons' row: free play undo, give up, restart, hint; the daily
    // challenge has no restart.
    void PlaceButtons();

    InputController& input() { return input_; }
    bool controllerEnabled() const { return controllerOn_; }

    // The daily limit text: `limit` + whole seconds + " 秒" or " s".
    static std::string LimitText(int level, bool chinese);
    // Seconds with two decimals ("12.50").
    static std::string Seconds(float value);

private:
    class TouchForward;
    void OnEnable();
    void UpdateInput();

    eng::Node* playArea_ = nullptr;
    eng::Node* tm_ = nullptr;  // the clock's card, replaced by the time left in the daily challenge
    std::unique_ptr<TilePlay> play_;
    std::unique_ptr<TouchForward> forward_;
    InputController input_;
    bool controllerOn_ = true;
    bool inputOn_ = true;
    int clockSubscription_ = 0;
};
