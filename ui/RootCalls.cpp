/*
 * Answers the menus' calls by picking, at the time of the call, the highest layer that exists.
 * Voice state, language changes, ad breaks, the leaderboard and the log button go to the
 * GameFacade when there is one; without it they fall back to the managers, the stored keys or a
 * log line. Sounds try the VoiceManager first and then the GameManager, while the stage summary
 * and the daily challenge go straight to the GameManager. The object behind Get sits in one static
 * slot that SetRoot can replace.
 */
#include "ui/RootCalls.h"

#include "engine/base/Log.h"
#include "services/BreakGate.h"
#include "services/InterTiming.h"
#include "state/GameFacade.h"
#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/SysLanManager.h"
#include "state/VoiceManager.h"
#include "ui/UIManager.h"

namespace {
std::unique_ptr<RootCalls>& Slot() {
    static std::unique_ptr<RootCalls> root;
    return root;
}
}  // namespace

RootCalls& RootCalls::Get() {
    // Building on demand means SetRoot(nullptr) just empties the slot and the next Get makes the
    // defaults again. A reference from Get dies at the next SetRoot, so fetch it anew for use
    // after that.
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<RootCalls>();
    return *slot;
}

void RootCalls::SetRoot(std::unique_ptr<RootCalls> root) {
    Slot() = std::move(root);
}

Language RootCalls::language() const {
    return LanguageFromFlag(Prefs::Store().GetInt(PlayerPre::sysLan, 0));
}

void RootCalls::PlaySound(const std::string& name, bool force) {
    if (VoiceManager* vm = VoiceManager::Instance())
        vm->PlayNormalSound(name, force);
    else
        GameManager::Instance().PlaySound(name, force);
}

bool RootCalls::isVoice() const {
    if (GameFacade* root = GameFacade::Instance()) return root->isVoice();
    if (VoiceManager* vm = VoiceManager::Instance()) return vm->isVoice();
    return PlayerPre::GetVoiceState() > 0;
}

void RootCalls::SetVoice(bool on) {
    if (GameFacade* root = GameFacade::Instance())
        root->SetVoice(on);
    else if (VoiceManager* vm = VoiceManager::Instance())
        vm->SetVoice(on);
    else
        PlayerPre::SetVoiceState(on ? 1 : 0);
}

void RootCalls::SetSysLanguage(int isChinese) {
    if (GameFacade* root = GameFacade::Instance()) return root->SetSysLanguage(isChinese);
    // The flag is stored before the texts reload, because the reload is passed no language.
    Prefs::Store().SetInt(PlayerPre::sysLan, isChinese);
    SysLanManager::Instance().SetSysLanguage();
}

void RootCalls::SubmitLeaderboard() {
    if (GameFacade* root = GameFacade::Instance()) return root->SubmitLeaderboard();
    eng::LogInfo("leaderboard: no application root, no scores submitted");
}

void RootCalls::ShowADInter(const std::string& reason) {
    if (GameFacade* root = GameFacade::Instance()) return root->ShowADInter(reason);
    BreakGateInput in;
    if (BasePanel* top = UIManager::Instance().GetTopPanel())
        in.topPanel = std::string(UIPanelTypeName(top->GetUIPanelType()));
    in.tutorialStage = GameManager::Instance().OnTutorialStage();
    // Guide keys count from 1 and the array from 0, so key 3 lands in guide[2]; a missing key
    // reads as 0.
    for (int n = 1; n <= 3; ++n) in.guide[n - 1] = Prefs::Store().GetInt(PlayerPre::GuideKey(n), 0);
    if (EnableShowInter(in)) InterTiming::Instance().InterShowTiming(reason);
}

void RootCalls::ShowLogBtn(bool visible) {
    if (GameFacade* root = GameFacade::Instance(); root && root->showLogBtn) return root->showLogBtn(visible);
    eng::LogDebug(std::string("diagnostic log button ") + (visible ? "shown" : "hidden") +
                  " (no application root to show it on)");
}

void RootCalls::SetModelRecord(int model) {
    GameManager::Instance().SetModelRecord(model);
}

bool RootCalls::DailyChallenge() const {
    return GameManager::Instance().DailyChallenge();
}
