#pragma once
// The part of the in-game panel that plays one kind of board: a HUD with its
// controller (SlidingHud with SlidingPlay for the sliding blocks,
// TileHud with TilePlay for the number tiles). The panel (ui/Game)
// drives the area of the current mode through this face and asks it what
// differs between the modes.

#include <memory>
#include <string>

#include "core/Mode.h"
#include "ui/UIPanelType.h"

class Game;
class SysLanManager;

class PlayArea {
public:
    explicit PlayArea(Game& game) : game_(game) {}
    virtual ~PlayArea() = default;
    PlayArea(const PlayArea&) = delete;
    PlayArea& operator=(const PlayArea&) = delete;

    // ---- the game's course ----
    // A new game on the panel: the board laid out or dealt, and the offer to go
    // on with a saved game when there is one.
    virtual void Start() = 0;
    virtual void Retry() = 0;
    // The restart dialog's yes.
    virtual void Restart() = 0;
    // The panel is left or started again; both HUDs are already switched off.
    virtual void Clear(bool save) = 0;
    // The saved-game offer's answers.
    virtual void ContinueSaved() = 0;
    virtual void NewGame() = 0;

    // ---- play ----
    virtual void HintPressed() = 0;
    // After a hint was asked for (and tracked): what the area shows of it.
    virtual void ShowHint() = 0;
    virtual void Undo() = 0;
    // The winning move is made; play controls wait for the result panel.
    virtual bool Won() const = 0;

    // ---- what the panel shows ----
    virtual void RefreshHud() = 0;
    // Behind the result panel: the HUD shows what the result rates.
    virtual void RefreshBehindResult() = 0;
    virtual const std::string& Name(const SysLanManager& texts) const = 0;
    virtual const std::string& Goal(const SysLanManager& texts) const = 0;
    // The goal line is shown on the first stage of tier 1 (any stage of a
    // tier without stages of its own).
    virtual bool StatesGoalOn(int stage) const = 0;
    // The daily challenge names its puzzle under the top bar.
    virtual bool TitleInDaily() const = 0;
    // Answering a dialog on this area may be followed by an advertising break.
    virtual bool BreakAfterDialogs() const = 0;
    // The list a stage of this area is chosen from (the way back).
    virtual UIPanelType StageList() const = 0;

protected:
    Game& game_;
};

// The area that plays `mode` on `game`; Mode::None (nothing selected) gets the
// sliding area, as the panel always did. Defined in ui/PlayAreas.cpp, which
// holds every area: besides the mode table (core/Mode.h) the one place that
// picks code by mode, so a new mode's area is one more case there.
std::unique_ptr<PlayArea> MakePlayArea(Mode mode, Game& game);
