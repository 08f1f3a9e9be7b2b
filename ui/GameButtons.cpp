// The in-game panel's button handlers, its desktop keys and the screenshot
// routine. Buttons, keys and scripted taps all end up here.

#include <fstream>

#include "core/Mode.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Routine.h"
#include "services/Common.h"
#include "state/GameFacade.h"
#include "state/GameManager.h"
#include "state/PlayPause.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "ui/Game.h"
#include "ui/GameLayout.h"
#include "ui/MenuSprites.h"
#include "ui/RootCalls.h"
#include "ui/UIManager.h"
#include "state/WinHints.h"

namespace {
GameManager& GM() {
    return GameManager::Instance();
}
void Sound() {
    RootCalls::Get().PlaySound("button", true);
}
void AdBreak(const std::string& reason) {
    RootCalls::Get().ShowADInter(reason);
}
// The pointer is dereferenced unchecked, so the panel's dialogs must exist before a handler runs.
void ShowD(eng::FadeGroup* dialog, bool show) {
    GameLayout::ShowDialog(*dialog, show);
}

// Asks for a capture of the next frame, writes it once that frame is drawn.
// Without the panel's own hooks the application root's capture is used.
eng::Routine ShotRoutine(Game* game) {
    if (game->shotScreen)
        game->shotScreen();
    else if (GameFacade* root = GameFacade::Instance())
        root->ShotScreen();
    co_await eng::NextFrame();
    std::vector<uint8_t> bytes;
    // The two hooks are tested apart from each other. A panel that sets shotScreen but not getImg
    // would ask itself for the capture and then read the image from the root, so set both or
    // neither.
    if (game->getImg)
        bytes = game->getImg();
    else if (GameFacade* root = GameFacade::Instance())
        bytes = root->GetImg();
    if (game->dataFolder.empty()) {
        eng::LogWarning("screenshot: no data folder is set; nothing written");
    } else if (bytes.empty()) {
        eng::LogWarning("screenshot: the capture gave no image; nothing written");
    } else {
        const std::filesystem::path file = game->dataFolder / "Shot.png";
        // Truncating makes a new shot replace the previous Shot.png.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // One test covers a file that could not be opened as well as a failed write, since writing
        // to an unopened stream sets its fail state.
        if (!out) eng::LogWarning("screenshot: could not write " + file.string());
    }
    co_await eng::WaitReal(0.5f);
}
}  // namespace

// Plays no sound and tests nothing: OnBlockHintClick() and OnTileHintClick() do both themselves.
void Game::OnHitBtnClick() {
    area().HintPressed();
}

// Shows the waiting tip, runs Hit() and leaves a timer to take the tip down. The hint count is
// checked here but not lowered; hintOwed_ carries the debt.
void Game::OnBlockHintClick() {
    if (StageWon()) return;
    Sound();
    // A walk-through already runs, or its solution is still being worked out.
    if (GM().inGuide || solving) return;
    if (GM().tipCount() <= 0) return OnNoHintsLeft();
    ShowD(solvingTip, true);
    // Set before Hit(), so that a further press while the solution is outstanding returns at the
    // test above.
    solving = true;
    solvingShownAt = eng::Clock::Main().unscaledTime();
    hintOwed_ = true;  // paid when the solution comes with steps
    // solveTime spans just the Hit() call; work that goes on after it returns is not counted.
    const double start = stopwatch();
    Hit();
    solveTime = static_cast<float>(stopwatch() - start);
    // A timer left from an earlier press would take the new tip down too soon.
    solvingTipLater_.Cancel();
    solvingTipLater_ = eng::After(SolvingWinMinShowTime, [this] { SetSolvingTip(); }, eng::TimeKind::Real);
}

// Asks for a hint on the tile board. The count is tested here and lowered in OnTileHintReady(), so
// a refused StartHint() costs nothing.
void Game::OnTileHintClick() {
    Sound();
    if (!m3UI->enabled() || !m3UI->playUI->activeSelf || !m3play->gaming) return;
    // One hint at a time: a press during the search or its running walk-through does nothing
    // beyond the click sound.
    if (m3play->hintSolving() || (m3play->guiding && m3play->gameGuide.running())) return;
    if (GM().tipCount() <= 0) return OnNoHintsLeft();
    if (!m3play->StartHint()) return;
    Hit();
    // A quick answer (a 3 x 3, most 4 x 4 boards) shows no overlay at all.
    // The overlay is a dialog: the clock stands while it is up, so a long
    // search (the first 4 x 4 hint makes its tables) costs no time.
    solvingTipLater_.Cancel();
    solvingTipLater_ = eng::After(
        kTileSolvingTipDelay,
        [this] {
            // The search may be over when the delay ends. Showing the overlay then would hold the
            // clock after OnTileHintReady() had its chance to release it.
            if (!m3play->hintSolving()) return;
            ShowD(solvingTip, true);
            // Paired with the Release() in OnTileHintReady(), which runs only if the dialog is
            // still shown, so the dialog and the hold must start together.
            PlayPause::Main().Hold(PauseReason::HintSolving);
            m3play->HintCovered();
        },
        eng::TimeKind::Real);
}

void Game::OnNoHintsLeft() {
    // No advertising network can ever pay out here: no video offer, the way
    // hints come instead is said.
    if (!WinHints::VideoOfferPossible())
        Toast::PopTip(WinHints::NoHintsText(RootCalls::Get().language() == Language::Chinese));
    else
        UIManager::Instance().PushPanel(UIPanelType::MovieFree);
}

void Game::OnTileHintReady(bool walking) {
    solvingTipLater_.Cancel();
    // The open dialog is the record that a hold was taken. After a quick answer it never opened,
    // and there is nothing to release.
    if (GameLayout::DialogShown(*solvingTip)) {
        ShowD(solvingTip, false);
        PlayPause::Main().Release(PauseReason::HintSolving);
    }
    // A hint is paid for when its walk-through starts: a search that gave
    // none (the board changed under it) costs nothing.
    if (walking) GM().set_tipCount(GM().tipCount() - 1);
    RefreshPanel();
}

// Runs when the minimum show time is over. It takes down the tip alone and leaves `solving` as it
// is.
void Game::SetSolvingTip() {
    if (!GameLayout::DialogShown(*solvingTip)) return;
    ShowD(solvingTip, false);
    eng::LogInfo("solvingTip hiden under min time");
}

void Game::OnRevokeBtnClick() {
    if (StageWon()) return;
    Sound();
    area().Undo();
}

// Nothing restarts yet: the dialog opens and play pauses. OnYesBtnClick() then restarts, while
// OnCancelBtnClick() resumes the same board.
void Game::OnRefreshBtnClick() {
    if (StageWon()) return;
    Sound();
    ShowD(restartConfirm, true);
    OnPause();
}

void Game::OnYesBtnClick() {
    Sound();
    ShowD(restartConfirm, false);
    AdBreak("On Restart ui panel click yes on btn");
    Restart();
}

void Game::OnCancelBtnClick() {
    Sound();
    OnResume();
    ShowD(restartConfirm, false);
    // After a refusal the area decides whether an ad may follow; a confirmed restart shows one
    // without asking.
    if (area().BreakAfterDialogs()) AdBreak("On Restart ui panel click cancel btn");
}

void Game::OnBackBtnclick() {
    if (StageWon()) return;
    Sound();
    ShowD(goBackConfirm, true);
    OnPause();
}

void Game::OnGoBackBtnClick() {
    Sound();
    ShowD(goBackConfirm, false);
    OnResume();
    // With ed() set the way back leads to the start menu, otherwise to the stage list that the
    // current area names.
    const UIPanelType to = GM().ed() ? UIPanelType::GameStart : area().StageList();
    UIManager::Instance().SwitchPanel(to);
    AdBreak("OnGoBackBtnClick");
}

// Undoes OnBackBtnclick(): the dialog closes at once, but play resumes only after the possible ad
// call.
void Game::OnPlayOnBtnClick() {
    Sound();
    ShowD(goBackConfirm, false);
    if (area().BreakAfterDialogs()) AdBreak("On Pause ui panel click play on btn");
    OnResume();
}

void Game::OnPauseBtnClick() {
    if (StageWon()) return;
    Sound();
    UIManager::Instance().PushPanel(UIPanelType::Pause);
}

void Game::OnContiuneBtnClick() {
    ShowD(contiuneOrRestart, false);
    // The saved game is put back first, so play resumes on the restored board.
    area().ContinueSaved();
    OnResume();
}

void Game::OnReStartBtnClick() {
    Sound();
    area().NewGame();
}

void Game::OnRebornBtnClick() {
    Sound();
    ShowD(rebornConfirm, true);
    OnPause();
}

void Game::OnRebornYesBtnClick() {
    Sound();
    // Overwritten before CycleM3UI() and ClearGameData() run, so neither can read the earlier save
    // back under this key.
    Prefs::Store().SetString(SaveKey(), "");
    ShowD(rebornConfirm, false);
    CycleM3UI();
    m3play->ClearGameData(false);
    AdBreak("On reborn ui panel click yes btn");
}

void Game::OnRebornCancelBtnClick() {
    Sound();
    OnResume();
    ShowD(rebornConfirm, false);
}

void Game::OnStartBtnClick() {
    GM().tragetPattern = false;
    Sound();
    // Written at each start; after the first time the value no longer changes.
    Prefs::Store().SetInt(PlayerPre::GuideKey(3), 1);
    OnResume();
    m3UI->StartPlay();
}

void Game::OnSoundBtnClick() {
    RootCalls& root = RootCalls::Get();
    const bool on = !root.isVoice();
    root.SetVoice(on);
    // The click comes after SetVoice(), so switching on is heard and switching off stays silent.
    if (on) Sound();
    soundBtn->sprite = on ? MenuSprites::soundOn : MenuSprites::soundOff;
}

// The same switch as OnSoundBtnClick(), but the picture is left to RefreshPanel() instead of being
// set here.
void Game::OnVolumeBtnClick() {
    RootCalls& root = RootCalls::Get();
    const bool on = !root.isVoice();
    root.SetVoice(on);
    if (on) Sound();
    RefreshPanel();
}

void Game::OnVibrateBtnClick() {
    Sound();
    eng::Preferences& store = Prefs::Store();
    // A missing setting counts as 0, so the first tap stores 1 and the next one 0.
    store.SetInt(PlayerPre::Vibrate, store.GetInt(PlayerPre::Vibrate, 0) == 1 ? 0 : 1);
    RefreshPanel();
}

void Game::OnTutorialBtnClick() {
    Sound();
}

void Game::OnHelpBtnClick() {
    Sound();
    // Tested up front, since without a hook or a root the routine would wait a frame only to
    // report that it has no image.
    if (!shotScreen && !GameFacade::Instance()) {
        eng::LogWarning("screenshot: no capture is set up; nothing written");
        return;
    }
    // A second press replaces the running shot, so two routines do not write the same file.
    shotRoutine_.Cancel();
    shotRoutine_ = eng::StartRoutine(ShotRoutine(this));
}

// Mirrors OnKey(): Escape is taken even with a dialog open, because it answers that dialog, while
// other keys are left alone until the dialogs are gone.
bool Game::TakesKey(const eng::KeyPress& key) const {
    if (eng::Keyboard::Is(key, "Escape") || eng::Keyboard::Is(key, "AC Back")) return true;
    return !AnyDialogShown();
}

void Game::OnKey(const eng::KeyPress& key) {
    // Keys count only while this panel is on top and accepts input, so a panel pushed over it
    // keeps them from reaching the board.
    if (UIManager::Instance().GetTopPanel() != this || !canvasGroup || !canvasGroup->interactable) return;
    using eng::Keyboard;
    if (Keyboard::Is(key, "Escape") || Keyboard::Is(key, "AC Back")) {
        // A held Escape would otherwise open the leave dialog, close it at the next repeat through
        // OnPlayOnBtnClick(), and so on.
        if (key.repeat) return;
        // Escape answers the open dialog the safe way, else asks to leave.
        if (GameLayout::DialogShown(*goBackConfirm))
            OnPlayOnBtnClick();
        else if (GameLayout::DialogShown(*restartConfirm))
            OnCancelBtnClick();
        else if (GameLayout::DialogShown(*rebornConfirm))
            OnRebornCancelBtnClick();
        else if (GameLayout::DialogShown(*contiuneOrRestart))
            OnContiuneBtnClick();
        else if (!GameLayout::DialogShown(*solvingTip))
            OnBackBtnclick();
        // Escape goes no further, even when the solving tip alone is up and nothing was done.
        return;
    }
    if (AnyDialogShown()) return;
    const bool sliding = mnUI->enabled();
    const bool tilesInPlay = m3UI->enabled() && m3UI->playUI->activeSelf;
    const bool tilesReady = m3UI->enabled() && m3UI->readyUI->activeSelf;
    // The board in play sees the key first, repeats included; a key it takes does not reach the
    // shortcuts below.
    if (sliding && blockKeys_->Key(key)) return;
    if (tilesInPlay && tileKeys_->Key(key)) return;
    // Stands before the repeat test, so holding Ctrl+Z takes back move after move. The shortcuts
    // after that test act once per press.
    if (Keyboard::Is(key, "Z") && key.ctrl) {
        if (sliding || tilesInPlay) OnRevokeBtnClick();
    } else if (key.repeat) {
        return;
    } else if (Keyboard::Is(key, "H") && !key.ctrl) {
        if (sliding || tilesInPlay) OnHitBtnClick();
    } else if (Keyboard::Is(key, "R") && !key.ctrl) {
        if (sliding || tilesInPlay) OnRefreshBtnClick();
    } else if (Keyboard::Is(key, "P")) {
        OnPauseBtnClick();
    } else if (Keyboard::Is(key, "Return")) {
        // Return starts the tiles from their ready view only; during play it does nothing here.
        if (tilesReady) OnStartBtnClick();
    } else if (Keyboard::Is(key, "F12")) {
        OnHelpBtnClick();
    }
}
