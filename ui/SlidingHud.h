#pragma once
// SlidingHud: the HUD of UNBLOCK and ESCAPE, on the same node as the play
// controller (`gamePlay`, its child). It shows the controller's move count
// (its history, on every move and undo), the tier name and stage
// number, the stored move record against the stage's best solution, and the
// hints left. The in-game panel binds the buttons of its "buttons" row
// (restartBtn, undoBtn, hintBtn with the hint count "tipText").
//
// Switching the HUD on and off is switching the controller with it: off ends
// the stage (the board goes, the guides stop). Pause / Resume switch only
// the controller's touch input.
//
// Nodes (under "mnUI"): Info/Level (levelLabel, levelText),
// Info/Move (moveLabel, moveText), Info/Best (tgLabel, tgStep),
// SlidingPlay (the board), buttons/restartBtn, buttons/undoBtn,
// buttons/hintBtn/TipBadge/tipText.

#include <string>

#include "engine/base/Button.h"
#include "engine/base/Label.h"
#include "engine/base/Node.h"
#include "play/SlidingPlay.h"

class SlidingHud : public eng::Node {
public:
    SlidingHud();
    ~SlidingHud() override;

    eng::Label* levelText = nullptr;
    eng::Label* moveText = nullptr;
    eng::Label* tgStep = nullptr;
    eng::Label* moveLabel = nullptr;
    eng::Label* levelLabel = nullptr;
    eng::Label* tgLabel = nullptr;
    eng::Label* tipText = nullptr;
    SlidingPlay* gamePlay = nullptr;

    eng::Node* buttons = nullptr;
    eng::Button* restartBtn = nullptr;
    eng::Button* undoBtn = nullptr;
    eng::Button* hintBtn = nullptr;

    // The object's switch: off ends the controller's stage.
    void SetEnabled(bool on);
    bool enabled() const { return activeSelf; }

    // moveText shows the controller's move count.
    void ShowMoves();
    void RefreshPanel();
    void Pause();
    void Resume();

    // The move record text: the stored "NormalModeBest-..." or "-", "/", bestStep.
    static std::string RecordText(int model, int level, int stage);
    // The loaded stage's bestStep, 0 when there is no record.
    static int BestStep(int stage);

private:
    int subscription_ = 0;
};
