#include "ui/RootCalls.h"

#include "engine/base/Log.h"
#include "services/BreakGate.h"
#include "services/InterTiming.h"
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
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<RootCalls>();
    return *slot;
}

void RootCalls::SetRoot(std::unique_ptr<RootCalls> root) {
    Slot() = std::move(root);
}

int RootCalls::isChineseLanguge() const {
    return Prefs::Store().GetInt(PlayerPre::sysLan, 0) == 1 ? 1 : 0;
}

void RootCalls::PlaySound(const std::string& name, bool force) {
    if (VoiceManager* vm = VoiceManager::Instance())
        vm->PlayNormalSound(name, force);
    else
        GameManager::Instance().PlaySound(name, force);
}

bool RootCalls::isVoice() const {
    if (VoiceManager* vm = VoiceManager::Instance()) return vm->isVoice();
    return PlayerPre::GetVoiceState() > 0;
}

void RootCalls::SetVoice(bool on) {
    if (VoiceManager* vm = VoiceManager::Instance())
        vm->SetVoice(on);
    else
        PlayerPre::SetVoiceState(on ? 1 : 0);
}

void RootCalls::SetSysLanguage(int isChinese) {
    Prefs::Store().SetInt(PlayerPre::sysLan, isChinese);
    SysLanManager::Instance().SetSysLanguage();
}

void RootCalls::SubmitLeaderboard() {
    eng::LogInfo("leaderboard: no application root, no scores submitted");
}

void RootCalls::ShowADInter(const std::string& reason) {
    BreakGateInput in;
    if (BasePanel* top = UIManager::Instance().GetTopPanel())
        in.topPanel = std::string(UIPanelTypeName(top->GetUIPanelType()));
    GameManager& gm = GameManager::Instance();
    in.model = gm.model();
    in.level = gm.level();
    in.stage = gm.stage();
    for (int n = 1; n <= 3; ++n) in.guide[n - 1] = Prefs::Store().GetInt(PlayerPre::GuideKey(n), 0);
    if (EnableShowInter(in)) InterTiming::Instance().InterShowTiming(reason);
}

void RootCalls::ShowLogBtn(bool visible) {
    eng::LogDebug(std::string("diagnostic log button ") + (visible ? "shown" : "hidden") +
                  " (no application root to show it on)");
}

void RootCalls::SetModelRecord(int model) {
    if (model != 1 && model != 2) {
        eng::LogWarning("SetModelRecord: mode " + std::to_string(model) + " has no tiers; summary unchanged");
        return;
    }
    GameManager& gm = GameManager::Instance();
    if (gm.modelStageCount[0] == 0) gm.modelStageCount = {200, 50};  // OnInit not run (tests, tools)
    const int count = gm.modelStageCount[model - 1];
    for (int tier = 1; tier <= 8; ++tier) {
        int passed = 0, stars = 0;
        for (int s = 1; s <= count; ++s) {
            int v = PlayerPre::GetLvKey(model, tier, s, -1);
            if (v > 0) ++passed, stars += v;
        }
        gm.stagesPassCounts[tier - 1] = static_cast<uint8_t>(passed);
        gm.levelsStar[tier - 1] = stars;
    }
}

bool RootCalls::DailyChallenge() const {
    auto& store = Prefs::Store();
    for (int n = 1; n <= 3; ++n)
        if (store.GetInt(PlayerPre::GuideKey(n), 0) == 0) return false;
    for (int n = 1; n <= 3; ++n)
        if (store.GetInt(PlayerPre::EveryDayKey(n), 0) == 1) return true;
    return false;
}
