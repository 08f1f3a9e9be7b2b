/*
 * Ties the managers, panels, sound, capture and advertising services together behind one live
 * object. Awake writes the first-launch defaults and then reads the language; Start brings up the
 * managers, opens the start menu and registers the answers for a return from the background. Those
 * callbacks capture this object, so the destructor takes them back. Panels, audio and capture may
 * each be absent, and the methods then log, fall back to the stored setting or do nothing.
 */
#include "state/GameFacade.h"

#include "engine/base/Log.h"
#include "engine/base/StartupTimeline.h"
#include "services/AdBridge.h"
#include "services/Background.h"
#include "services/BreakGate.h"
#include "services/InterTiming.h"
#include "state/FirstLaunch.h"
#include "state/GameManager.h"
#include "state/Leaderboard.h"
#include "state/PlayPause.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/SysLanManager.h"
#include "state/VoiceManager.h"

namespace {
GameFacade* live = nullptr;
}

GameFacade* GameFacade::Instance() {
    return live;
}

GameFacade::GameFacade() {
    // The newest facade becomes the live one; the destructor clears the pointer only if it still
    // refers to itself.
    live = this;
}

GameFacade::~GameFacade() {
    if (gameMng != nullptr) gameMng->SetFeedback(nullptr);
    if (sysLanMng != nullptr) sysLanMng->languageFlag = nullptr;
    // The services may outlive the root: their answers must not call into it.
    if (live == this) {
        AppPauseHandler::Instance().SetOnUnPlaying(nullptr);
        AppPauseHandler::Instance().SetOnPopUpPanel(nullptr);
        AppPauseHandler::Instance().SetShowPause(nullptr);
        live = nullptr;
    }
}

// ---- lifecycle ----

void GameFacade::Awake(bool deviceIsChinese) {
    // Has to precede the read of sysLan below, or a fresh install would get the fallback 0 even on
    // a Chinese device.
    RunFirstLaunchSetUp(deviceIsChinese);
    targetFrameRate = 60;
    multiTouchEnabled = false;
    languageFlag = Prefs::Store().GetInt(PlayerPre::sysLan, 0);
}

void GameFacade::Start() {
    InitManager();
    UIStart();
    eng::StartupTimeline::Mark("start menu built");
    AppPauseHandler& pause = AppPauseHandler::Instance();
    pause.SetOnUnPlaying([this] { return OnUnplaying(); });
    pause.SetOnPopUpPanel([this] { return PopUpPanel(); });
    pause.SetShowPause([this] { ShowPause(); });
}

void GameFacade::InitManager() {
    sysLanMng = &SysLanManager::Instance();
    // Set before OnInit so the language can already be asked for during it. The manager reads the
    // flag through this object rather than keeping its own copy.
    sysLanMng->languageFlag = [this] { return languageFlag; };
    sysLanMng->OnInit();
    eng::StartupTimeline::Mark("texts");
    // An existing voice manager is reused; one is created and owned here only when there is none
    // and an audio device was given. vcMng stays null without either.
    if (VoiceManager::Instance() == nullptr && audio_ != nullptr) {
        ownVoice_ = std::make_unique<VoiceManager>(*audio_);
        ownVoice_->Start();
    }
    eng::StartupTimeline::Mark("sound");
    vcMng = VoiceManager::Instance();
    if (vcMng == nullptr) eng::LogWarning("GameFacade: no sound device; the game runs silent");
    gameMng = &GameManager::Instance();
    gameMng->OnInit();
    gameMng->SetFeedback(this);
    eng::StartupTimeline::Mark("game state");
}

void GameFacade::UpdateManager() {
    if (sysLanMng != nullptr) sysLanMng->Update();
    if (vcMng != nullptr) vcMng->Update();
}

void GameFacade::DestroyManager() {
    if (sysLanMng != nullptr) sysLanMng->OnDestroy();
    if (gameMng != nullptr) {
        gameMng->OnDestroy();
        gameMng->SetFeedback(nullptr);
    }
}

void GameFacade::UIStart() {
    if (panels_ != nullptr)
        panels_->PushPanel("GameStart");
    else
        eng::LogWarning("GameFacade: no panels installed; the start menu cannot open");
}

// ---- feedback and switches ----

void GameFacade::PlaySound(const std::string& soundName, bool force) {
    if (vcMng != nullptr) vcMng->PlayNormalSound(soundName, force);
}

void GameFacade::Vibrate(int amplitude) {
    if (isVibrate()) AdBridge::ImpactFeedBack(amplitude);
}

bool GameFacade::isVoice() const {
    // Without a voice manager the switch lives in the stored state alone, so the setting still
    // reads and changes on a silent device.
    return vcMng != nullptr ? vcMng->isVoice() : PlayerPre::GetVoiceState() == 1;
}

void GameFacade::SetVoice(bool voice) {
    if (vcMng != nullptr)
        vcMng->SetVoice(voice);
    else
        PlayerPre::SetVoiceState(voice ? 1 : 0);
}

bool GameFacade::isVibrate() const {
    return Prefs::Store().GetInt(PlayerPre::Vibrate, 0) == 1;
}

void GameFacade::set_isVibrate(bool on) {
    Prefs::Store().SetInt(PlayerPre::Vibrate, on ? 1 : 0);
}

void GameFacade::SetSysLanguage(int isChinese) {
    // The flag changes before the manager is told, since the manager's languageFlag callback
    // returns this field.
    languageFlag = isChinese;
    Prefs::Store().SetInt(PlayerPre::sysLan, isChinese);
    SysLanManager::Instance().SetSysLanguage();
}

// ---- ad breaks ----

std::optional<std::string> GameFacade::Top() const {
    return panels_ != nullptr ? panels_->TopPanel() : std::nullopt;
}

bool GameFacade::Open(const char* type) const {
    return panels_ != nullptr && panels_->OnStack(type);
}

bool GameFacade::EnableShowInter() const {
    BreakGateInput in;
    in.topPanel = Top();
    in.tutorialStage = GameManager::Instance().OnTutorialStage();
    // Guide keys count from 1 and the array from 0: the value for n = 2 lands in guide[1].
    for (int n = 1; n <= 3; ++n) in.guide[n - 1] = Prefs::Store().GetInt(PlayerPre::GuideKey(n), 0);
    return ::EnableShowInter(in);
}

void GameFacade::ShowADInter(const std::string& e) {
    // Passing the gate is not enough for a break: InterTiming still refuses until its counter
    // reaches the period, and its answer is dropped here.
    if (EnableShowInter()) InterTiming::Instance().InterShowTiming(e);
}

// ---- background rule ----

bool GameFacade::OnUnplaying() const {
    // Being in play needs "Game" somewhere on the stack and neither result panel. With no panels
    // installed Open is false throughout, so this answers true and no pause dialog follows.
    return Open("GameOver") || Open("Mode3Over") || !Open("Game");
}

bool GameFacade::PopUpPanel() const {
    const auto top = Top();
    if (!top) return false;
    if (*top == "Pause" || *top == "MovieFree") return true;
    // Play already paused under "Game" counts as a dialog unless tragetPattern is set, so
    // returning to the app does not push "Pause" on top of it.
    return *top == "Game" && PlayPause::Main().paused() && !GameManager::Instance().tragetPattern;
}

void GameFacade::ShowPause() {
    if (panels_ != nullptr) panels_->PushPanel("Pause");
}

// ---- screenshots, rating, leaderboard ----

void GameFacade::ShotScreen() {
    ShotScreen(shotArea);
}

void GameFacade::ShotScreen(const eng::Rect& area) {
    if (capture_ != nullptr)
        capture_->CaptureNextFrame(area);
    else
        eng::LogWarning("GameFacade: no screen to capture");
}

std::vector<uint8_t> GameFacade::GetImg() const {
    return capture_ != nullptr ? capture_->LastImage() : std::vector<uint8_t>{};
}

void GameFacade::ShowCommet() {
    GameManager& gm = GameManager::Instance();
    // Leaves before counting once the comment key is 1 or while ed is set, so such calls bring the
    // request no nearer. Otherwise a count of 18 becomes 19 and nothing shows; the next call makes
    // it 20, pushes "Comment" and starts again from 0.
    if (Prefs::Store().GetInt(PlayerPre::comment, 0) == 1 || gm.ed()) return;
    gm.set_playCount(gm.playCount() + 1);
    if (gm.playCount() >= 20) {
        if (panels_ != nullptr) panels_->PushPanel("Comment");
        gm.set_playCount(0);
    }
}

void GameFacade::SubmitLeaderboard() {
    // The score lines go to the log only; nothing is sent from here.
    for (const std::string& line : Leaderboard::ScoreLines(GameManager::Instance())) eng::LogInfo(line);
}

void GameFacade::Debug(const std::string& errMsg) {
    eng::LogInfo(errMsg);
}
