#pragma once
// TilePlay: one game of the number-tile mode (ZUVEDA). It shows the target
// layout before play, makes and sizes the board, deals or restores the layout,
// turns touches into tile moves, records every move for undo, keeps the clock
// and saves the game after every change, so that leaving the panel or quitting
// the program loses nothing. Free play of a tier has a board of tier + 2 tiles
// per side and a clock counting up; the daily challenge counts down from a
// limit taken from the player's best times and is lost when it reaches 0.
//
// Space. The boards are children of the play area given to the constructor,
// a node in board space (100 layout units per board unit). boardCorrector is
// the area reserved for the board, in layout units; its centre is the board's
// centre and its shorter side sets the scale. The tiles are placed at their
// cells' centres, which already carry that scale, so the board node itself
// stays unscaled.
//
// Panels. play/ cannot reach the panel stack, so the controller raises the
// requests (pushPanel, activePanel with a UIPanelType value, adInter with the
// interstitial's placement text) and the in-game panel carries them out. It
// also raises what happened: saveRestored when StartPlay resumed a saved game
// (the panel offers to continue or restart), gameWon with the time, timeOut.
//
// The play area must outlive the controller, which removes its boards from it
// when it goes.
//
// Frame by frame (a routine started by the constructor): while `gaming` and
// enabled, the clock moves by the frame's scaled time (0 while the game is
// paused) and countEvent reports it.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/DailyLayoutStore.h"
#include "core/M3Board.h"
#include "core/TileSolveWorker.h"
#include "core/MoveHistory.h"
#include "core/UnRedoSliderDate.h"
#include "engine/base/Canvas.h"
#include "engine/base/Event.h"
#include "engine/base/Scheduler.h"
#include "play/InputHandler.h"
#include "play/TileWalkThrough.h"
#include "play/TileSave.h"

class TilePlay : public InputHandler {
public:
    static constexpr int kTiers = 8;  // boards 3 x 3 .. 10 x 10
    // UIPanelType values of the panels this controller asks for.
    static constexpr int kPanelGame = 3, kPanelMode3Over = 5, kPanelEveryDay = 12, kPanelEveryDayOver = 13;
    static constexpr int kTileLayer = 9;  // collider layer of the tiles, tag "Slider"

    explicit TilePlay(eng::Node& playArea);
    ~TilePlay() override;
    TilePlay(const TilePlay&) = delete;
    TilePlay& operator=(const TilePlay&) = delete;

    // ---- notifications ----
    eng::Event<float> countEvent;     // the clock, every frame of play
    eng::Event<int> pushPanel;        // open this UIPanelType on top
    eng::Event<int> activePanel;      // make this UIPanelType the active one
    eng::Event<std::string> adInter;  // ask for an interstitial with this placement
    eng::Event<> saveRestored;        // StartPlay resumed a saved game
    eng::Event<float> gameWon;        // the board was solved; the clock as OnStageWon stored it
    eng::Event<> timeOut;             // the daily clock reached 0
    // The hint's search has ended: true when its walk-through started, false
    // when it gave none (cancelled by a change of the board, or no solution).
    eng::Event<bool> hintReady;

    // ---- configuration ----
    std::array<float, kTiers> boardScalCfg{}, sliderScalCfg{}, spaceCfg{};  // index tier - 1
    eng::Rect boardCorrector{-319, -390, 638, 717};                         // layout units
    eng::Vec2 standardRatio{638, 717};

    // ---- state ----
    int size = 3;
    M3Board* board = nullptr;        // the play board, a child of the play area
    M3Board* tragetBoard = nullptr;  // the target layout shown before play
    std::vector<eng::Vec2> girdPos;  // emptied by SetBoardGrid; not read
    float boardScale = 1;
    bool isClickSlider = false;
    Slider* curSlider = nullptr;
    int level = 1;
    int stage = 1;
    float timeSpend = 0;  // elapsed seconds in free play, seconds left in the daily challenge
    MoveHistory<UnRedoSliderDate> history;  // the game's moves, for undo and the save; new each StartPlay
    TileWalkThrough gameGuide;
    int guideStep = -1;
    bool guiding = false;  // a walk-through runs: it expects tile guideStep next
    bool gaming = false;
    float edNPuzzleTime = 30;  // the daily limit, seconds

    // ---- operations ----
    void LoadTarget();
    bool StartPlay();  // starts or restores a game; returns false
    void Retry();
    void Undo();
    void ClearGameData(bool save);
    void ShowBoard(bool show);
    void OnRestartBtnClick();
    // Removes the target layout (the ready screen's start button).
    void ClearTarget();

    // Screen pixels, origin bottom-left (the touch dispatcher's). Only a touch
    // going down acts: a tap selects the tile under it and moves it if it can.
    void HandleTouchDown(eng::Vec2 touch, eng::Collider2D* hit) override;
    void HandleTouchMove(eng::Vec2 touch) override {}
    void HandleTouchUp(eng::Vec2 touch) override {}
    void ClickSlider(Slider& slider);
    UnRedoSliderDate CreateUndoRedoDate(Cell nullGrid) { return UnRedoSliderDate(nullGrid); }

    void Save(const std::string& key);
    void EveryDaySave();
    bool Load();
    bool LoadEdGameSave();
    void OnStageWon();
    void EveryDayOver();
    void TimeCount();
    bool CheckVictory() const { return board && board->CheckVictory(); }
    void StartGuide();

    // ---- the hint ----
    // Works out the board on the worker thread; the walk-through starts on
    // the frame its answer arrives (hintReady). False, nothing started, when
    // no game is in play or a hint is already being worked out or walked.
    bool StartHint();
    bool hintSolving() const { return hintWorker_.running(); }
    // Stops a walk-through or a search still running (the board changed).
    void EndHint();
    // The solving overlay covers the board: a search worked out between
    // frames may take a longer share of each.
    void HintCovered() { hintWorker_.SetFrameBudget(TileSolveWorker::kCoveredFrameBudget); }
    // Picks up the search's answer; the controller's routine calls it every frame.
    void PollHint();
    void SetBoardGrid(int size_);
    void Vibrate();
    void GUIdeOver() {}

    // The component switched on and off by the HUD: on subscribes the guide's
    // announcements, off ends a running guide. The clock runs only while on.
    void OnEnable();
    void OnDisable();
    bool enabled() const { return enabled_; }

    // The save key of the selected game: daily, or the tier's of the game state.
    std::string SaveKey() const;
    // The daily limit from the stored best times of the tier, whole seconds.
    static float DailyLimit(int tier);
    // The save text of the game now (what Save writes).
    TileSaveData SaveData() const;

private:
    void SetBoard(M3Board*& target, const char* name);
    void SizeBoard(M3Board& b, bool genSlider);
    void Dress(M3Board& b, bool hittable);
    void SaveCurrent();
    void EmptyCurrentSave();
    bool Restore(const std::string& key, int boardSize);
    void DestroyBoard(M3Board*& b);
    void KeepTicking();

    eng::Node* playArea_;
    std::unique_ptr<DailyLayoutStore> dailyStore_;
    int guideSubscription_ = 0;
    bool enabled_ = false;
    eng::Handle ticker_;
    eng::Handle vibrateLater_;
    TileSolveWorker hintWorker_;
};
