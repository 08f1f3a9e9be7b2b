#pragma once
// SlidingPlay: plays a stage of UNBLOCK (mode 1) or ESCAPE (mode 2). It makes
// the mode's board inside its board-space container "SliderCanvas", fits it
// into `boardCorrector`, builds the stage and dresses the blocks; it is the
// first touch handler of its dispatcher and turns touches into picks, drags
// and releases; it keeps the stage's moves in its history (`history()`, the
// one move count, announced by `sliderEvent`) for undo, runs
// the guided walk-through and, when the board reports the win, asks the panel
// layer for the result panel through `showPanel`.
//
// Frames: this node is the play area in layout units (the canvas frame of
// its parent). Its child "SliderCanvas" is board space: scaled 100 layout
// units per board unit, at this node's origin. The board node stays at the
// origin of board space with unit scale, so a block's local position is its
// board-space position; the board's fit to the screen comes from the piece
// scale and offset given to SetBoardSize, and the board's picture is drawn
// from its grid.
//
// Touch state: idle -> picked (isClickSlider, curSlider) -> dragged ->
// released. What a pick, a drag and a release do, the board and its fit, and
// the guide are the mode's rules (play/SlidingRules.h), which StartPlay takes
// from the mode table's sliding modes; ESCAPE ends a drag at its first
// one-cell move. sliderInMove keeps new picks out while an ESCAPE move (or an
// UNBLOCK win by drag) animates.
//
// Won: from the move that puts the escape block on the exit until the next
// StartPlay the board is final. Touches, undo and hints are refused, and the
// panel ignores every play control while Won() holds.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <string>

#include "core/M1Board.h"
#include "core/M2Board.h"
#include "core/Mode.h"
#include "core/MoveHistory.h"
#include "core/SliderUndoRecord.h"
#include "engine/base/Canvas.h"
#include "engine/base/Event.h"
#include "engine/base/Node.h"
#include "engine/base/Scheduler.h"
#include "play/BoardCamera.h"
#include "play/GameGuide.h"
#include "play/InputController.h"
#include "play/InputHandler.h"
#include "play/SlidingRules.h"
#include "play/SlidingSave.h"

class GameManager;

// Panel numbers of the panel table that the end of a stage opens.
inline constexpr int kPanelGameOver = 4;
inline constexpr int kPanelEveryDayOver = 13;

class SlidingPlay : public eng::Node, public InputHandler {
public:
    explicit SlidingPlay(GameManager& game);
    SlidingPlay();  // on GameManager::Instance()
    ~SlidingPlay() override;

    eng::Event<int> sliderEvent;  // +1 per move made, -1 per accepted undo (the count is history())
    eng::Event<int> solveComplete;  // the hint's solution is worked out: its steps (0: none, no guide)
    // Opens a panel by its number in the panel table (the panel layer sets it).
    std::function<void(int panelType)> showPanel;
    // The solution from the board's current cells; the board's hint solver by default.
    std::function<std::vector<HintStep>(SliderBoard&)> solver;

    HintStep guideStep{-1, -1, -1};  // the step the guide asks for; x = -1 when none
    std::array<Cell, 2> size{Cell(6, 6), Cell(5, 4)};
    float slider1ScalCfg = 0.39f, space1Cfg = 0;
    eng::Vec2 standardRatio{638, 625};
    float slider2ScalCfg = 0.46f, space2Cfg = 0;
    eng::Rect boardCorrector{-319, -352.5f, 638, 625};  // the board's area, layout units, this node's frame
    // Every move is saved under SlidingSaveKey(model) for a later launch, and
    // StartPlay looks for a saved game of the stage (the panel sets it).
    bool keepsProgress = false;
    SliderBoard* boardGO = nullptr;                     // the current board (a child of SliderCanvas)
    bool isClickSlider = false;
    bool revokeGuide = false;
    eng::Vec2 clickPos, clickDownPos;
    DirSlider* curSlider = nullptr;
    int model = 0, level = 0, stage = 0;
    SliderUndoRecord undoTempData;
    float speed = 0;
    float mSpeed = 0;
    eng::Vec2 startMousePos;
    float clickTime = 0, startMouseTime = 0;
    eng::Vec2 slideDir;
    bool sliderInMove = false;
    float boardScale = 1;
    float boardWHRatio = 0.71f;
    eng::Vec2 offset;

    eng::Node& sliderCanvas() { return *sliderCanvas_; }
    InputController& input() { return input_; }
    M1GameGuide& m1Guide() { return *m1Guide_; }
    // The game this area plays in: its boards' context (stage record, templates, feedback).
    PlayContext& playContext() const;
    M2GameGuide& m2Guide() { return *m2Guide_; }
    const BoardCamera& camera() const { return camera_; }

    void StartPlay();
    bool Won() const { return won_; }
    // The stage's moves: the move count and what undo takes back. StartPlay
    // starts it anew; a continued saved game starts it from the saved count.
    MoveHistory<SliderUndoRecord>& history() { return history_; }
    int moves() const { return history_.Count(); }
    // A sound saved game of this stage was found by StartPlay; Continue puts its
    // blocks, move count and undo history back, Drop throws it away.
    bool OffersSavedGame() const { return offered_.has_value(); }
    void ContinueSavedGame();
    void DropSavedGame();
    void HandleTouchDown(eng::Vec2 touch, eng::Collider2D* hit) override;
    void HandleTouchMove(eng::Vec2 touch) override;
    void HandleTouchUp(eng::Vec2 touch) override;
    eng::Vec2 GetTouchPoint(eng::Vec2 touch) const { return camera_.ScreenToBoard(touch); }
    void Undo();
    void Retry();
    void StartGuide();
    void GuideOver();
    void OnStageWon();
    void OnExitStarted();
    void SliderMoveOver(DirSlider& block);
    void SliderRevokeMoveOver(DirSlider& block);
    void Vibrate();
    // Leaving play: the board goes, the guides and the dispatcher stop.
    void OnDisable();

private:
    // The rules of each mode work the touch state and the moves directly.
    friend class UnblockRules;
    friend class EscapeRules;

    bool Guided() const { return guideStep.x != -1; }
    // The guide of the mode in play (UNBLOCK's when no sliding mode is).
    GameGuide& guide();
    void DestroyBoard();
    // A move is made (`before` takes it back); the move that solves the board makes it final.
    void CountMove(const SliderUndoRecord& before);
    // The board would not take the move just tried: the block shakes, a soft knock sounds.
    void Refuse(DirSlider& block, eng::Vec2 direction);
    void SaveProgress();
    void LookForSavedGame();
    void ClearSave();
    static float Now();

    GameManager& game_;
    const SlidingRules* rules_ = nullptr;  // of the mode StartPlay started; none for a mode that does not slide
    eng::Node* sliderCanvas_ = nullptr;
    BoardCamera camera_;
    InputController input_;
    std::unique_ptr<M1GameGuide> m1Guide_;
    std::unique_ptr<M2GameGuide> m2Guide_;
    eng::Handle guideRoutine_, lateVibration_;
    bool won_ = false;
    bool refusedThisTouch_ = false;  // one shake per touch, however long the drag pushes (and none
                                     // for a touch that began while a block settled)
    MoveHistory<SliderUndoRecord> history_;
    std::optional<SlidingSave> offered_;
    std::optional<Level> resumeFrom_;  // the board StartPlay builds, while resuming
};
