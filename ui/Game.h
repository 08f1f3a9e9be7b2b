#pragma once
// Game: the panel shown while a stage is played, in every mode and in the
// daily challenge. It owns the two HUDs — SlidingHud with the
// sliding-block controller (UNBLOCK, ESCAPE) and TileHud with the
// number-tile controller (ZUVEDA) — and shows the one of the current mode,
// which it drives through that mode's play area (ui/PlayArea.h); it carries
// the buttons of play, the confirmation dialogs, the solving overlay of a
// hint and the desktop keys.
//
// While a dialog is up the panel is paused: the game clock stands (time
// scale 0) and the board takes no touches; every way out of a dialog either
// resumes the panel or leaves it.
//
// Nodes (under the panel root "Game"): Backdrop, BoardCorrector (the board's
// area), mnUI, m3UI, TopBar/{BackBtn, modeText, modeTitle, PauseBtn},
// Switches/{Sound_Btn, Vibrate_Btn}, and the dialogs contiuneOrRestart,
// goBackConfirm, restartConfirm, rebornConfirm, solvingTip (each with
// "BG/Tip_CH", "BG/Tip_EN" and its buttons).
//
// Keys (while this panel is in front): Escape leaves (the back dialog) or
// closes the open dialog as its "no" would; Ctrl+Z undo; H hint; R restart;
// P pause; Return starts ZUVEDA from its ready screen; F12 the screenshot;
// arrows, Tab and the number keys play the board (play/KeyPlay.h).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/Mode.h"
#include "engine/base/Button.h"
#include "engine/base/FadeGroup.h"
#include "engine/base/Keyboard.h"
#include "engine/base/Label.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Sprite.h"
#include "play/KeyPlay.h"
#include "ui/BasePanel.h"
#include "ui/TileHud.h"
#include "ui/SlidingHud.h"
#include "ui/PlayArea.h"

class Game : public BasePanel {
public:
    static constexpr const char* kLayout = "UIPanel/Game";

    Game();
    ~Game() override;

    void OnEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    void RefreshPanel() override;

    // ---- operations used by the result and reward panels ----
    void GameStart();
    void Retry();
    void Restart();
    void ClearGameData(bool save);
    void Hit();
    void ComeBackFromBG();

    // ---- button handlers ----
    void OnHitBtnClick();
    // The hint button on a sliding board: the solution is worked out at once
    // and its walk-through starts (paid when it has steps).
    void OnBlockHintClick();
    void OnRevokeBtnClick();
    void OnRefreshBtnClick();
    void OnYesBtnClick();
    void OnCancelBtnClick();
    void OnBackBtnclick();
    void OnGoBackBtnClick();
    void OnPlayOnBtnClick();
    void OnPauseBtnClick();
    void OnContiuneBtnClick();
    void OnReStartBtnClick();
    void OnRebornBtnClick();
    void OnRebornYesBtnClick();
    void OnRebornCancelBtnClick();
    void OnStartBtnClick();
    void OnSoundBtnClick();
    void OnVolumeBtnClick();
    void OnVibrateBtnClick();
    void OnTutorialBtnClick();
    void OnHelpBtnClick();
    void SetSolvingTip();
    // ZUVEDA's hint: starts the search; its walk-through starts, and the
    // hint is spent, when the answer comes (OnTileHintReady). The solving overlay
    // shows only when the search runs past kTileSolvingTipDelay.
    void OnTileHintClick();
    void OnTileHintReady(bool walking);
    // A hint pressed at none left: the free-hint offer, or where no video can
    // pay (the desktop) a word on how the next hint comes.
    void OnNoHintsLeft();
    static constexpr float kTileSolvingTipDelay = 0.1f;  // seconds

    // A desktop key (see the header comment); ignored unless this panel is in front.
    void OnKey(const eng::KeyPress& key);
    // Escape always; every other key while no dialog is up (the boards' keys).
    bool TakesKey(const eng::KeyPress& key) const override;

    Mode mode() const;
    // The play area of the current mode (ui/PlayArea.h), made when the mode changes.
    PlayArea& area();
    int level() const;
    int stage() const;

    eng::Label* modeText = nullptr;
    eng::Label* modeTitle = nullptr;
    eng::Label* goalLine = nullptr;  // "GoalLine": the mode's goal, on its first stage only
    SlidingPlay* mnPlay = nullptr;
    TilePlay* m3play = nullptr;
    SlidingHud* mnUI = nullptr;
    TileHud* m3UI = nullptr;
    eng::FadeGroup* contiuneOrRestart = nullptr;
    eng::FadeGroup* solvingTip = nullptr;
    eng::FadeGroup* goBackConfirm = nullptr;
    eng::FadeGroup* restartConfirm = nullptr;
    eng::FadeGroup* rebornConfirm = nullptr;
    // Seconds of the game's clock (frames, unscaled) the solving overlay stays
    // up at least, from the hint press; the time the solve itself took does
    // not count, so a headless run and a window show it for the same frames.
    float SolvingWinMinShowTime = 1;
    eng::Button* volumeBtn = nullptr;  // shows the vibration switch
    eng::Button* soundBtn = nullptr;
    float solveTime = 0;  // seconds spent inside the last hint request (steady clock; logged)
    double solvingShownAt = 0;  // the game clock's unscaled time when the overlay came up
    bool solving = false;
    bool pause = false;
    eng::Node* boardCorrector = nullptr;  // the board's area: a Graphic of its size, drawing nothing

    // The screenshot of the board area: `shotScreen` asks for a capture of the
    // next rendered frame, `getImg` hands its encoded bytes over, and the file
    // is written to `dataFolder` / "Shot.png". The application sets them; without
    // the two calls the application root's capture is used.
    std::function<void()> shotScreen;
    std::function<std::vector<uint8_t>()> getImg;
    static inline std::filesystem::path dataFolder;  // one per run: the player's data folder
    // Seconds of a steady clock, for timing the hint request (tests replace it).
    std::function<double()> stopwatch;

    // The board's area in the panel's frame (layout units).
    static constexpr eng::Rect kBoardArea{-330, -400, 660, 770};
    // ESCAPE's controller lifts its board above the rectangle it is given (by
    // its y scale / 0.55 x 0.7 board units) and the board is taller than it is
    // wide: the rectangle handed over is lower and shorter, so the board
    // itself lands in the middle of kBoardArea.
    static constexpr eng::Rect kEscapeBoardRect{-330, -455, 660, 660};

    // For the play areas: the tile HUD switched off and on again (a fresh
    // board), and the store key of the tile game's save.
    void CycleM3UI();
    std::string SaveKey() const;

protected:
    void BuildLayout(eng::FadeGroup& root) override;

private:
    std::vector<eng::FadeGroup*> Dialogs() const;
    bool AnyDialogShown() const;
    // The stage's winning move is made: play controls wait for the result panel.
    bool StageWon();
    void ApplyLanguage();
    void WireControllers();

    int keySubscription_ = 0;
    bool hintOwed_ = false;  // a hint button press waits for its solution to be paid for
    std::unique_ptr<BlockKeys> blockKeys_;  // arrows, Tab and numbers on a sliding board
    std::unique_ptr<TileKeys> tileKeys_;    // arrows on the number-tile board
    std::unique_ptr<PlayArea> area_;
    Mode areaMode_ = Mode::None;
    eng::Handle solvingTipLater_;
    eng::Handle shotRoutine_;
};

// Registers the panel's layout with the panel table and its icons.
void RegisterGamePanel();

// The game state's forwards to the in-game panel, for the result and reward
// panels: each acts on the Game panel when it is on the panel stack and does
// nothing otherwise (StartGame logs that).
namespace GameCommands {
void StartGame();
void Retry();
void Restart();
void ClearGameData();
// The HUD behind a result panel, which stays in sight under the panel's dim:
// it reads the stored records again (the panel has just stored one), and the
// goal line hides until the next stage starts.
void RefreshHud();
}  // namespace GameCommands
