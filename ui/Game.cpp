/*
 * Runs the in-play panel: it starts, retries, restarts and clears a stage by passing each request
 * to the play area of the current mode. OnEnter clears both HUDs, shows the panel, subscribes the
 * keys, starts the stage and only then refreshes the texts; OnExit hides, unsubscribes and clears
 * with saving. A hint goes out through Hit to the play area, and the controllers answer through
 * the handlers set in WireControllers. There hintOwed_ ties a paid press to its solution, which is
 * why GameStart and Retry reset it. The GameCommands functions at the end look the panel up on the
 * stack and drive the same methods.
 */
#include "ui/Game.h"

#include <chrono>
#include <cstdio>

#include "core/Mode.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "services/AdBridge.h"
#include "services/Services.h"
#include "services/TrackEvent.h"
#include "state/GameManager.h"
#include "state/PlayPause.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/SysLanManager.h"
#include "ui/GameLayout.h"
#include "ui/GameSprites.h"
#include "ui/MenuSprites.h"
#include "ui/PanelRegistry.h"
#include "ui/RootCalls.h"
#include "ui/UIManager.h"

namespace {
GameManager& GM() {
    return GameManager::Instance();
}

bool FirstStage() {
    return GM().OnTutorialStage();
}

// The steady clock's zero is arbitrary, so only the difference between two readings means
// anything; changing the system time does not disturb it.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Game::Game() : BasePanel(UIPanelType::Game), stopwatch(SteadySeconds) {}

// The key handler captures this, so it must be gone before the panel is. After OnExit the stored
// id is already 0. The two handles are cancelled so that nothing they scheduled runs on a
// destroyed panel.
Game::~Game() {
    eng::Keyboard::Main().pressed.Unsubscribe(keySubscription_);
    solvingTipLater_.Cancel();
    shotRoutine_.Cancel();
}

Mode Game::mode() const {
    return GM().mode();
}

// Keeps one area and replaces it when the game's mode differs from the one it was made for. The
// replaced area is destroyed, so a reference taken here must not be held across a mode change.
PlayArea& Game::area() {
    if (!area_ || areaMode_ != mode()) {
        areaMode_ = mode();
        area_ = MakePlayArea(areaMode_, *this);
    }
    return *area_;
}
int Game::level() const {
    return GM().level();
}
int Game::stage() const {
    return GM().stage();
}

std::string Game::SaveKey() const {
    return m3play->SaveKey();
}

void Game::WireControllers() {
    // play/ cannot reach the panel stack: the controllers ask, the panel opens.
    mnPlay->showPanel = [](int type) { UIManager::Instance().PushPanel(static_cast<UIPanelType>(type)); };
    // Panel types arrive as plain ints and are cast back here, so the numbers the controllers send
    // must match UIPanelType.
    m3play->pushPanel.Subscribe(
        [](int type) { UIManager::Instance().PushPanel(static_cast<UIPanelType>(type)); });
    m3play->activePanel.Subscribe(
        [](int type) { UIManager::Instance().ActivePanel(static_cast<UIPanelType>(type)); });
    m3play->adInter.Subscribe([](const std::string& reason) { RootCalls::Get().ShowADInter(reason); });
    m3play->hintReady.Subscribe([this](bool walking) { OnTileHintReady(walking); });
    // The count drops before RefreshPanel so the refresh runs with the new number. With 5 hints
    // held, an owed 12-step answer leaves 4, and an owed answer of 0 steps leaves 5. If nothing is
    // owed the count is not touched.
    mnPlay->solveComplete.Subscribe([this](int steps) {
        solving = false;
        // A hint is paid for only when it has steps to show.
        if (hintOwed_ && steps > 0) GM().set_tipCount(GM().tipCount() - 1);
        if (hintOwed_ && steps == 0) eng::LogInfo("hint: the board has no solution; no hint spent");
        hintOwed_ = false;
        RefreshPanel();
        // With the default minimum of 1 s, an answer 1.3 s after solvingShownAt closes the overlay
        // here, while one at 0.4 s leaves it up. Unscaled time keeps counting while a dialog holds
        // the time scale at 0.
        const double shown = eng::Clock::Main().unscaledTime() - solvingShownAt;
        if (GameLayout::DialogShown(*solvingTip) && shown >= SolvingWinMinShowTime)
            GameLayout::ShowDialog(*solvingTip, false);
        eng::LogInfo("solvingTip hiden Solve Complete");
    });
}

// Both the language pass and AnyDialogShown walk this list, so a new dialog has to be added here
// to be translated and to count as open. The pointers are used unchecked and need BuildLayout to
// have run.
std::vector<eng::FadeGroup*> Game::Dialogs() const {
    return {solvingTip, contiuneOrRestart, goBackConfirm, restartConfirm, rebornConfirm};
}

bool Game::StageWon() {
    return area().Won();
}

bool Game::AnyDialogShown() const {
    for (eng::FadeGroup* d : Dialogs())
        if (GameLayout::DialogShown(*d)) return true;
    return false;
}

void Game::ApplyLanguage() {
    SysLanManager& lan = SysLanManager::Instance();
    const bool chinese = (RootCalls::Get().language() == Language::Chinese);
    for (eng::FadeGroup* d : Dialogs()) GameLayout::ApplyDialogLanguage(*d, chinese);
    // A path that finds no label is skipped silently, so renaming a button in the layout leaves
    // its caption unset without any error.
    auto caption = [](eng::Node* dialog, const char* path, const std::string& text) {
        if (auto* l = dialog->FindAs<eng::Label>(path)) l->text = text;
    };
    // Each button names what it does, so the question can be answered as written.
    caption(contiuneOrRestart, "BG/continue_Btn/Text", lan.continueGame);
    caption(contiuneOrRestart, "BG/restart_Btn/Text", lan.newGame);
    caption(goBackConfirm, "BG/PlayOn_Btn/Text", lan.keepPlaying);
    caption(goBackConfirm, "BG/GoBack_Btn/Text", lan.leave);
    caption(restartConfirm, "BG/Cancel_Btn/Text", lan.keepPlaying);
    caption(restartConfirm, "BG/Yes_Btn/Text", lan.restartStage);
    caption(rebornConfirm, "BG/Cancel_Btn/Text", lan.keepPlaying);
    caption(rebornConfirm, "BG/Yes_Btn/Text", lan.dealAgain);
}

// ---- panel callbacks ----

void Game::OnEnter() {
    // Starts from a clean panel without saving what is being cleared.
    ClearGameData(false);
    Show();
    ApplyLanguage();
    // An id of 0 means not subscribed; the test keeps a second entry without an exit from handling
    // each key press twice.
    if (keySubscription_ == 0)
        keySubscription_ =
            eng::Keyboard::Main().pressed.Subscribe([this](const eng::KeyPress& k) { OnKey(k); });
    GameStart();
    RefreshPanel();
    if (FirstStage()) Hit();  // the first stage is always guided, free of charge
}

void Game::OnPause() {
    PlayPause::Main().Hold(PauseReason::Covered);
    // ComeBackFromBG reads this flag to tell that the panel is already covered or paused.
    pause = true;
    mnUI->Pause();
    m3UI->Pause();
}

void Game::OnResume() {
    if (canvasGroup) canvasGroup->interactable = true;
    pause = false;
    PlayPause::Main().Run();
    mnUI->Resume();
    m3UI->Resume();
    RefreshPanel();
}

void Game::OnExit() {
    Hide();
    eng::Keyboard::Main().pressed.Unsubscribe(keySubscription_);
    // Back to 0, or the next OnEnter would take the old id for a live subscription and leave the
    // keys dead.
    keySubscription_ = 0;
    ClearGameData(true);
}

void Game::RefreshPanel() {
    const bool voice = RootCalls::Get().isVoice();
    // A setting that was never stored reads as 0, so vibration shows as off.
    const bool vibrate = Prefs::Store().GetInt(PlayerPre::Vibrate, 0) == 1;
    volumeBtn->sprite = vibrate ? GameSprites::vibrateOn : GameSprites::vibrateOff;
    volumeBtn->SetActive(Services::GetPlatform().HasHaptics());  // a switch that can do nothing is not offered
    soundBtn->sprite = voice ? MenuSprites::soundOn : MenuSprites::soundOff;

    SysLanManager& lan = SysLanManager::Instance();
    const Mode mode = this->mode();
    PlayArea& area = this->area();
    // The first stage of each mode states the goal once.
    const bool firstOfMode = !GM().ed() && GM().level() == 1 && area.StatesGoalOn(GM().stage());
    goalLine->SetActive(firstOfMode && mode != Mode::None);
    goalLine->text = area.Goal(lan);
    if (GM().ed()) {
        modeTitle->SetActive(area.TitleInDaily());
        area.RefreshHud();
        modeText->text = lan.dailyChallenge;
        const bool chinese = (RootCalls::Get().language() == Language::Chinese);
        // The Chinese numeral needs an entry from FindMode; if that is null, or the language is
        // not Chinese, the model number is shown instead.
        const std::string number =
            chinese && FindMode(mode) ? std::string(FindMode(mode)->chineseNumeral) : std::to_string(GM().model());
        modeTitle->text = lan.puzzle + " " + number;
    } else {
        modeTitle->SetActive(false);
        area.RefreshHud();
        modeText->text = area.Name(lan);
    }
}

// ---- operations ----

void Game::GameStart() {
    // Does not refresh the panel: OnEnter and GameCommands::StartGame call RefreshPanel
    // afterwards, once the new stage is in place.
    pause = false;
    solving = hintOwed_ = false;  // a hint asked for on the board before is not paid
    area().Start();
    AdBridge::UnlockAding();
}

void Game::Retry() {
    PlayPause::Main().Run();
    solving = hintOwed_ = false;
    area().Retry();
    // Comes after the area's retry so that the refresh inside OnResume shows the new board; it
    // also clears the pause flag and wakes both HUDs.
    OnResume();
    AdBridge::UnlockAding();
}

void Game::CycleM3UI() {
    m3UI->SetEnabled(false);
    m3UI->SetEnabled(true);
}

void Game::Restart() {
    area().Restart();
}

void Game::ClearGameData(bool save) {
    // Both HUDs are switched off before the area clears its board.
    mnUI->SetEnabled(false);
    m3UI->SetEnabled(false);
    area().Clear(save);
}

void Game::Hit() {
    char stageCode[16];
    // Level and stage take three digits each, zero-padded: level 2, stage 14 becomes "002014".
    std::snprintf(stageCode, sizeof stageCode, "%03d%03d", level(), stage());
    TrackEvent::Track(std::string("Hit") + TrackName(mode(), "Unblock"),
                      "HitStage", stageCode);
    RefreshPanel();
    GM().set_tipCount(GM().tipCount());
    area().ShowHint();
}

void Game::ComeBackFromBG() {
    // Already paused means a dialog or another panel is up, so a second pause panel is not stacked
    // on it.
    if (pause) {
        eng::LogInfo("ComeBackFromBG Pause");
        return;
    }
    eng::LogInfo("ComeBackFromBG not pause");
    UIManager::Instance().PushPanel(UIPanelType::Pause);
}

// ---- registration and the game state's forwards ----

void RegisterGamePanel() {
    GameSprites::Register();
    PanelRegistry::Register(Game::kLayout, [] { return std::make_unique<Game>(); });
}

namespace GameCommands {
namespace {
Game* OnStack() {
    // Gives null when the panel found is not a Game, which callers must test for.
    return dynamic_cast<Game*>(UIManager::Instance().GetExistPanel(UIPanelType::Game));
}
}  // namespace

void StartGame() {
    Game* game = OnStack();
    if (!game) {
        eng::LogWarning("StartGame: the in-game panel is not open; nothing started");
        return;
    }
    game->GameStart();
    game->RefreshPanel();
}
void Retry() {
    if (Game* game = OnStack()) game->Retry();
}
void Restart() {
    if (Game* game = OnStack()) game->Restart();
}
void ClearGameData() {
    if (Game* game = OnStack()) game->ClearGameData(false);
}
void RefreshHud() {
    Game* game = OnStack();
    if (!game) return;
    game->area().RefreshBehindResult();
    // The next RefreshPanel decides again whether the line is shown.
    game->goalLine->SetActive(false);  // its second line would peek out under the card
}
}  // namespace GameCommands
