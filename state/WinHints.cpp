/*
 * Rewards runs of first wins with hints and supplies the texts that go with them. One question,
 * whether the advertising network can ever answer, settles both if wins are counted and what the
 * badge shows at zero hints, so the two agree.
 */
#include "state/WinHints.h"

#include "engine/base/Log.h"
#include "services/AdNetwork.h"
#include "services/Services.h"
#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/StoredRanges.h"

namespace WinHints {

bool VideoOfferPossible() {
    return Services::Network().CanEverAnswer();
}

bool CountFirstWin() {
    // Leaves before the store is read, so the stored count stands still wherever a video could
    // pay.
    if (VideoOfferPossible()) return false;
    eng::Preferences& store = Prefs::Store();
    int wins = store.GetInt(PlayerPre::winsForHint, 0);
    if (wins < 0 || wins >= kStagesPerHint) wins = 0;  // a stored count out of range starts again
    ++wins;
    // With 5 stages per hint, a stored 3 becomes 4 and is saved; a stored 4 becomes 5, so the
    // count restarts at 0 and the hint is given.
    if (wins < kStagesPerHint) {
        store.SetInt(PlayerPre::winsForHint, wins);
        return false;
    }
    store.SetInt(PlayerPre::winsForHint, 0);
    GameManager& gm = GameManager::Instance();
    gm.set_tipCount(StoredRanges::SaturatingAdd(gm.tipCount(), 1));
    eng::LogInfo("free hint for " + std::to_string(kStagesPerHint) + " stages won; hints " +
                 std::to_string(gm.tipCount()));
    return true;
}

std::string BadgeText(int hints) {
    if (hints > 0) return std::to_string(hints);
    return VideoOfferPossible() ? "+" : "0";
}

std::string NoHintsText(bool chinese) {
    const std::string n = std::to_string(kStagesPerHint);
    return chinese ? "提示已用完：每新过 " + n + " 关得 1 个提示"
                   : "No hints left: every " + n + " new stages\nwon give one";
}

std::string HintGivenText(bool chinese) {
    const std::string n = std::to_string(kStagesPerHint);
    return chinese ? "新过 " + n + " 关，获得 1 个提示" : n + " new stages won: +1 hint";
}

}  // namespace WinHints
