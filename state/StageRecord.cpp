/*
 * Records a won sliding stage in the store and in the game's loaded summary, and opens what the
 * win unlocks. RecordWin updates the move record, then passes each state change through
 * SetStagePrefabs, which refuses steps that would lower a state or skip a stage. The summary has
 * to match the mode being played, so EnsureSummary runs before it is read or changed. Milestones
 * and leaderboard lines come only from the branch for a stage not passed before.
 */
#include "state/StageRecord.h"

#include <cstdio>

#include "core/Mode.h"
#include "engine/base/Log.h"
#include "services/TrackEvent.h"
#include "state/GameManager.h"
#include "state/Leaderboard.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"

namespace StageRecord {
namespace {

// Pads with zeros to at least the width: 7 at width 3 gives "007", while 1234 keeps all four
// digits.
std::string Digits(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

// The summary must describe `model` before it is updated in place.
void EnsureSummary(int model) {
    auto& gm = GameManager::Instance();
    // The shape tells which mode is loaded: the column count is the mode's stages per tier, with
    // one row for each of the 8 tiers.
    if (gm.stagesStarCounts.columns() != StageCount(model) || gm.stagesStarCounts.rows() != 8)
        gm.SetModelRecord(model);
}

template <class Table>
void TotalMilestone(const Table& table, const std::string& name, int total) {
    for (int entry : table) {
        if (entry == total) {
            TrackEvent::AFTrack(name + std::to_string(total));
            return;
        }
        // The tables ascend, so a larger entry ends the search. For UNBLOCK, a total of 50 is
        // reported, while 51 stops at 100 without a report.
        if (entry > total) return;
    }
}

void Milestones(int model, int level, int passedInTier, int total) {
    const bool unblock = ModeOf(model) == Mode::Unblock;
    const std::string totalName = unblock ? "Complete_Total_Unblock_" : "Complete_Total_Escape_";
    const std::string levelName = unblock ? "Complete_Unblock_Sub_" : "Complete_Escape_Sub_";
    if (unblock)
        TotalMilestone(PlayerPre::unblockCompleteTotal, totalName, total);
    else
        TotalMilestone(PlayerPre::escapeCompleteTotal, totalName, total);
    // Both tables must keep the same length, as their array types have to match in this choice.
    const auto& levels = unblock ? PlayerPre::unblockCompleteLevel : PlayerPre::escapeCompleteLevel;
    for (int entry : levels)
        if (entry == passedInTier) {
            // The 25th passed stage in UNBLOCK tier 3 reports "Complete_Unblock_Sub_3_025".
            TrackEvent::AFTrack(levelName + std::to_string(level) + "_" + Digits(passedInTier, 3));
            break;
        }
}

}  // namespace

// Rates the best solution against the moves used. With a best of 9, 9 moves give 3 stars, 10 give
// 2 because 0.9 is not above the limit, and 13 give 1 (about 0.69). The check for zero moves also
// keeps the division valid.
int Stars(int bestStep, int moves) {
    if (moves <= 0) return 3;
    const float ratio = static_cast<float>(bestStep) / static_cast<float>(moves);
    if (ratio > 0.9f) return 3;
    if (ratio > 0.7f) return 2;
    return 1;
}

int StageCount(int model) {
    return StagesPerTier(ModeOf(model));
}

bool SetStagePrefabs(int model, int level, int stage, int state) {
    const int count = StageCount(model);
    if (count == 0 || stage < 1 || stage > count || level < 1 || level > 8) return false;
    // States only rise, from absent (-1) through open (0) to 1..3 stars; an equal or lower state
    // changes nothing and returns false.
    if (PlayerPre::GetLvKey(model, level, stage, -1) >= state) return false;
    // A stage can be opened or passed only after the one before it has at least one star. Stage 1
    // has no such condition, so the caller decides when a tier opens.
    if (stage >= 2 && PlayerPre::GetLvKey(model, level, stage - 1, -1) <= 0) return false;
    PlayerPre::SetLvKey(model, level, stage, state);
    EnsureSummary(model);
    GameManager::Instance().SetStageRecord(level, stage, state);
    return true;
}

Win RecordWin(int model, int level, int stage, int moves, int bestStep) {
    Win win;
    const int count = StageCount(model);
    if (count == 0 || level < 1 || level > 8 || stage < 1 || stage > count) {
        eng::LogWarning("StageRecord: no stage " + std::to_string(model) + "-" + std::to_string(level) + "-" +
                        std::to_string(stage) + " to record");
        return win;
    }
    EnsureSummary(model);
    auto& gm = GameManager::Instance();
    // The move record keeps the fewest moves of any win; a missing or
    // non-positive record (never won, or a store from before) takes this game.
    const std::string bestKey = PlayerPre::NmBestKey(model, level, stage);
    const int record = Prefs::Store().GetInt(bestKey, -1);
    if (record <= 0 || moves < record) Prefs::Store().SetInt(bestKey, moves);
    win.stars = Stars(bestStep, moves);
    const int before = PlayerPre::GetLvKey(model, level, stage, -1);
    // Covers both an absent and an open stage, so the unlocks and milestones below are not
    // repeated when a passed stage is replayed.
    if (before <= 0) {
        win.firstWin = SetStagePrefabs(model, level, stage, win.stars);
        // This has to follow the line that stores the win, or SetStagePrefabs would refuse the
        // next stage. After the last stage of a tier it refuses too, as the number exceeds the
        // count.
        if (PlayerPre::GetLvKey(model, level, stage + 1, -1) < 0)
            win.nextStageOpened = SetStagePrefabs(model, level, stage + 1, 0);
        const int passed = gm.stagesPassCounts[level - 1];
        // With 200 stages, the next tier opens at 100 to 198 passed stages, counting this win.
        // Tier 8 has no successor, and a tier whose first stage already has a record is left
        // alone.
        if (passed < count - 1 && passed >= count / 2 && level <= 7 &&
            PlayerPre::GetLvKey(model, level + 1, 1, -1) == -1)
            win.nextTierOpened = SetStagePrefabs(model, level + 1, 1, 0);
        const int total = gm.passedStagesAmount();
        eng::LogInfo("PlayTotalCount : " + std::to_string(total));
        for (const std::string& line : Leaderboard::ModeLines(gm, model)) eng::LogInfo(line);
        Milestones(model, level, passed, total);
    } else if (before < win.stars) {
        win.improved = SetStagePrefabs(model, level, stage, win.stars);
    }
    // Read last, so the result includes the updates made above.
    win.passedInTier = gm.stagesPassCounts[level - 1];
    win.passedTotal = gm.passedStagesAmount();
    return win;
}

void TrackWin(int model, int level, int stage, int passedTotal) {
    const char* mode = TrackName(ModeOf(model), "nPuzzle");
    TrackEvent::Track(std::string("Complete_") + mode, std::to_string(level), Digits(stage, 3));
    TrackEvent::Track("ClearStageTotal", "Total", Digits(passedTotal, 4));
}

// English names the number first and the tier second, with the singular for exactly one missing
// stage.
std::string LockedTierTipEn(int missing, const std::string& tierName) {
    const char* middle = missing == 1 ? "</color> more stage\nin <color=#DE7501FF>"
                                      : "</color> more stages\nin <color=#DE7501FF>";
    return "Complete <color=#DE7501FF>" + std::to_string(missing) + middle + tierName + "</color> to unlock.";
}

// The Chinese sentence puts the tier before the number, although the parameters keep the same
// order.
std::string LockedTierTipCh(int missing, const std::string& tierName) {
    return "去解锁，还需要在<color=#DE7501FF><size=32>" + tierName +
           "</size></color>等级中\n再完成<color=#DE7501FF><size=32>" + std::to_string(missing) +
           "</size></color>个关卡.";
}

}  // namespace StageRecord
