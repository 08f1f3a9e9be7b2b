/*
 * Turns a finished game into stored progress, hints and events, and leaves the outcome in the game
 * manager's lastWin. Each win function first clears that record through Fresh, then fills it and
 * returns a reference to it, so the result holds only until the next win. Free play of the sliding
 * modes goes through StageRecord, while tile wins keep their times and counters here. Rewards pass
 * through GiveReward, which must run after Fresh or its numbers would be wiped.
 */
#include "state/StageWin.h"

#include <cmath>
#include <string>

#include "core/Mode.h"
#include "engine/base/Log.h"
#include "services/TrackEvent.h"
#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "state/StageRecord.h"
#include "state/Prefs.h"
#include "state/StoredRanges.h"
#include "state/WinHints.h"

namespace StageWin {
namespace {

// The completion counters of ZUVEDA tier L and their analytics events.
void CountTilesCompletion(int L) {
    // Each count is read, raised by one and written back, and the events carry the raised value,
    // so the first completion reports 1. The addition stops at the int maximum instead of wrapping
    // to a negative count.
    auto& store = Prefs::Store();
    const int c = StoredRanges::SaturatingAdd(store.GetInt(PlayerPre::NPuzzleCompleteCountKey(L), 0), 1);
    store.SetInt(PlayerPre::NPuzzleCompleteCountKey(L), c);
    TrackEvent::Track("Complete_Zuveda", std::to_string(L), std::to_string(c));

    const int k = StoredRanges::SaturatingAdd(store.GetInt(PlayerPre::NPuzzleLevelCountKey(L), 0), 1);
    store.SetInt(PlayerPre::NPuzzleLevelCountKey(L), k);
    const std::string sub = "Complete_Zuveda_Sub_" + std::to_string(L) + "_" + std::to_string(k);
    // The event goes out only when the count equals a listed milestone exactly, so passing between
    // two milestones sends nothing.
    for (int entry : PlayerPre::npuzzleCompleteLevel)
        if (entry == k) {
            TrackEvent::AFTrack(sub);
            break;
        }
    eng::LogInfo("AF Track :" + sub);

    // The total is summed after this win's counter was stored, so it already includes the win.
    int total = 0;
    for (int j = 1; j <= FindMode(Mode::Tiles)->tiers; ++j)
        total = StoredRanges::SaturatingAdd(total, store.GetInt(PlayerPre::NPuzzleCompleteCountKey(j), 0));
    eng::LogInfo("NPuzzlePlayTotalCount : " + std::to_string(total));
    // The total milestones of ZUVEDA go out under the name the attribution
    // dashboards already count them by.
    for (int entry : PlayerPre::npuzzleCompleteTotal) {
        if (entry == total) {
            TrackEvent::AFTrack("Complete_Total_Unblock_" + std::to_string(total));
            break;
        }
        // The early exit relies on npuzzleCompleteTotal being in ascending order; a smaller entry
        // placed after a larger one could be missed.
        if (entry > total) break;
    }
}

// A win starts a new record: what the last one earned is no longer shown.
WinRecord& Fresh(GameManager& gm) {
    gm.lastWin = WinRecord{};
    return gm.lastWin;
}

}  // namespace

void GiveReward(GameManager& gm, int hints) {
    // The held count must be taken before AddTips raises it: with 3 hints held and 1 given,
    // tipsBefore is 3 and reward is 1.
    gm.lastWin.tipsBefore = gm.tipCount();
    gm.lastWin.reward = hints;
    if (hints != 0) gm.AddTips(hints);
}

bool GivesStageGift(const GameManager& gm) {
    const int s = gm.stage();
    // The default -1 (locked) and 0 (open) both mean not yet won. Stage 20 stored as 0 gives the
    // gift; stored as 2 it does not, and stage 21 never does.
    return s % 10 == 0 && PlayerPre::GetLvKey(gm.model(), gm.level(), s, -1) <= 0;
}

const WinRecord& SlidingWon(GameManager& gm, int moves) {
    const int m = gm.model(), t = gm.level(), s = gm.stage();
    // The gift is decided by the stage as it was before this win is stored.
    const bool gift = GivesStageGift(gm);
    WinRecord& win = Fresh(gm);
    // rewardCount is left untouched without a gift and may hold an earlier value, which is why 0
    // is passed explicitly in that case.
    if (gift) gm.rewardCount = 1;
    GiveReward(gm, gift ? gm.rewardCount : 0);

    int best = 0;
    const auto& stages = gm.levelDatas();
    // Stage numbers start at 1 and the list at 0, and an entry may be null. If none is found, best
    // stays 0, which gives a ratio of 0 and so one star.
    if (s >= 1 && s <= static_cast<int>(stages.size()) && stages[s - 1])
        best = stages[s - 1]->bestStep;
    else
        eng::LogWarning("GameOver: no stage record for stage " + std::to_string(s) +
                        "; rated against 0 moves");
    win.moves = moves;
    win.bestStep = best;
    win.stage = StageRecord::RecordWin(m, t, s, moves, best);
    // The order of the operands matters: CountFirstWin runs only for a first win, so replays do
    // not move the count toward the next hint.
    win.hintForWins = win.stage.firstWin && WinHints::CountFirstWin();
    win.shownStars = win.stage.stars > 0 ? win.stage.stars : StageRecord::Stars(best, moves);
    // passedStagesAmount is asked after RecordWin has updated the summary, so a first win is part
    // of the total sent.
    StageRecord::TrackWin(m, t, s, gm.passedStagesAmount());
    return win;
}

const WinRecord& SlidingDailyWon(GameManager& gm) {
    const int m = gm.model();
    Fresh(gm);
    Prefs::Store().SetInt(PlayerPre::EveryDayKey(m), 0);
    Prefs::Store().SetString(PlayerPre::EdLevelKey(m), "");
    GiveReward(gm, gm.rewardCount);
    return gm.lastWin;
}

const WinRecord& TilesWon(GameManager& gm, float seconds) {
    const int L = gm.level();
    WinRecord& win = Fresh(gm);
    const float best = PlayerPre::GetBestTime(L, -1);
    // A best of 0 or -1 means no record, so any time is accepted then. With 42.5 stored, 40
    // replaces it and 42.5 again does not.
    win.newBestTime = seconds < best || best <= 0;
    if (win.newBestTime) {
        PlayerPre::SetBestTime(L, seconds);
        eng::LogInfo("提交NPuzzle排行榜 ：" +
                     std::to_string(static_cast<long long>(std::lround(seconds * 100))));
    }
    CountTilesCompletion(L);
    return win;
}

const WinRecord& TilesDailyWon(GameManager& gm, int tier, float seconds) {
    Fresh(gm);
    if (PlayerPre::GetEDBestTime(tier, 0) > seconds) PlayerPre::SetEDBestTime(tier, seconds);
    auto& store = Prefs::Store();
    store.SetString(PlayerPre::edNPuzzleGameSave, "");
    store.SetInt(PlayerPre::EveryDayKey(Number(Mode::Tiles)), 0);
    gm.edM3V = true;
    CloseTilesDaily();
    GiveReward(gm, gm.rewardCount);
    return gm.lastWin;
}

// An empty board string and tier -1 together mark that no daily board is drawn. TilesDailyWon
// calls this as well, but clears the saved game and the daily flag itself.
void CloseTilesDaily() {
    Prefs::Store().SetString(PlayerPre::EdLevelKey(Number(Mode::Tiles)), "");
    Prefs::Store().SetInt(PlayerPre::edNPuzzleLevel, -1);
}

}  // namespace StageWin
