/*
 * Picks the stage of a daily challenge and sets up GameManager to play it. Start sends sliding
 * challenges to StartSliding and the tile board to StartBoard; both reuse a valid stored draw and
 * otherwise make one from the player's progress. Nothing here compares `today` with the stored
 * day, so a draw is reused until its key is cleared or its value is found invalid.
 */
#include "state/DailyDraw.h"

#include <algorithm>
#include <charconv>

#include "core/Mode.h"
#include "engine/base/Log.h"
#include "state/GameFacade.h"
#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"

namespace DailyDraw {
namespace {

constexpr int kTiers = 8;

// Both ends are included: Between(random, 4, 8) asks DrawIndex for one of 5 values and adds 4.
// `to` must not lie below `from`.
int Between(TileRandom& random, int from, int to) {
    return from + DrawIndex(random, to - from + 1);
}

int StageCount(int challenge) {
    return StagesPerTier(ModeOf(challenge) == Mode::Unblock ? Mode::Unblock : Mode::Escape);
}

bool ParseNumber(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character that does not fit, so the end is checked too: "12x"
    // is refused. A sign passes, as in "-3", and is left to the range check in ParseStage.
    return ec == std::errc() && end == text.data() + text.size();
}

void Diagnostic(const GameManager& gm) {
    const std::string line = "Mode : " + std::to_string(gm.model()) +
                             "  Level : " + std::to_string(gm.level()) +
                             "  stage : " + std::to_string(gm.stage());
    if (GameFacade* root = GameFacade::Instance())
        root->Debug(line);
    else
        eng::LogInfo(line);
}

bool StartSliding(int challenge, const std::string& today, TileRandom& random) {
    auto& store = Prefs::Store();
    const std::string key = PlayerPre::EdLevelKey(challenge);
    const std::string stored = store.GetString(key, "");
    // An unset key gives an empty text, which does not parse and so counts as not drawn, without
    // the warning below.
    std::optional<StagePick> pick = ParseStage(challenge, stored);
    const bool drawn = !pick;
    if (drawn) {
        if (!stored.empty())
            eng::LogWarning("DailyDraw: the stored draw \"" + stored + "\" under " + key +
                            " is not a stage of this challenge; drawn again");
        pick = DrawStage(challenge, FirstUnenteredTier(), random);
    }
    GameManager& gm = GameManager::Instance();
    gm.set_ed(true);
    gm.set_model(challenge);
    gm.rewardCount = challenge;
    gm.set_level(pick->level);
    gm.set_stage(pick->stage);
    // The level file first: a draw whose stage cannot be played is not kept.
    if (!gm.LoadLevelDatas(challenge, pick->level)) {
        eng::LogWarning("DailyDraw: no level file for challenge " + std::to_string(challenge) + " (" +
                        FormatStage(*pick) + "); not started");
        gm.set_ed(false);
        return false;
    }
    if (drawn) store.SetString(key, FormatStage(*pick));
    store.SetString(PlayerPre::everyDay, today);
    if (ModeOf(challenge) == Mode::Escape) Diagnostic(gm);
    return true;
}

// Loads no level file, so unlike StartSliding it has no failing path and returns true.
bool StartBoard(const std::string& today, TileRandom& random) {
    auto& store = Prefs::Store();
    int level = store.GetInt(PlayerPre::edNPuzzleLevel, 0);
    const bool inProgress = !store.GetString(PlayerPre::edNPuzzleGameSave, "").empty();
    // Level 9 is dropped with or without a saved game, level 0 only with one; level 0 without a
    // save goes straight to the draw below.
    if (level > kTiers || (inProgress && level < 1)) {
        // Neither a board level nor "not drawn": the game that goes with it
        // cannot be sized, so it is dropped and the level drawn again.
        eng::LogWarning("DailyDraw: the stored board level " + std::to_string(level) +
                        " is not a level; the daily board is drawn again");
        store.SetString(PlayerPre::edNPuzzleGameSave, "");
        store.SetString(PlayerPre::EdLevelKey(Number(Mode::Tiles)), "");
        level = 0;
    }
    if (level <= 0) {
        level = DrawBoardLevel(HighestSolvedBoardLevel(), random);
        store.SetInt(PlayerPre::edNPuzzleLevel, level);
    }
    GameManager& gm = GameManager::Instance();
    gm.set_ed(true);
    gm.set_model(Mode::Tiles);
    gm.set_stage(1);
    gm.set_level(level);
    gm.rewardCount = 3;
    store.SetString(PlayerPre::everyDay, today);
    Diagnostic(gm);
    return true;
}

}  // namespace

// The result 0 means that all tiers have been entered; DrawStage then draws from the upper tiers.
int FirstUnenteredTier() {
    for (int tier = 1; tier <= kTiers; ++tier)
        if (!PlayerPre::HasLvKey(1, tier, 1)) return tier;
    return 0;
}

// Searches downwards, so gaps do not matter: with times for levels 2 and 5 it returns 5.
int HighestSolvedBoardLevel() {
    for (int level = kTiers; level >= 1; --level)
        if (PlayerPre::GetBestTime(level, 0) > 0) return level;
    return 0;
}

StagePick DrawStage(int challenge, int firstUnentered, TileRandom& random) {
    const int count = StageCount(challenge);
    if (firstUnentered >= 1 && firstUnentered <= kTiers) {
        // Tier 1 is open from the first launch, so the highest tier entered
        // is at least 1 even if its key went missing.
        const int tier = std::max(1, firstUnentered - 1);
        // Takes the upper half of the stages: a count of 20 gives 11 to 20, a count of 15 gives 8
        // to 15. With firstUnentered 4 the tier is 3.
        return {tier, Between(random, count / 2 + 1, count)};
    }
    const int tier = Between(random, ModeOf(challenge) == Mode::Unblock ? 5 : 4, kTiers);
    return {tier, Between(random, 1, count)};
}

int DrawBoardLevel(int highestSolved, TileRandom& random) {
    // A highest solved level of 3 gives bound 4 and a draw from 2 to 3; from 5 upwards the bound
    // stays 6, a draw from 2 to 5. With 0 or 1 the bound is 2, which would leave Between an empty
    // range, hence the early return.
    const int bound = std::min(std::max(highestSolved + 1, 2), 6);  // exclusive
    if (bound <= 2) return 2;
    return Between(random, 2, bound - 1);
}

std::string FormatStage(StagePick pick) {
    return std::to_string(pick.level) + "-" + std::to_string(pick.stage);
}

std::optional<StagePick> ParseStage(int challenge, std::string_view text) {
    // Splits at the first dash: "3-1" gives level 3 and stage 1, while "3-1-2" fails because "1-2"
    // is not a number.
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    StagePick pick;
    if (!ParseNumber(text.substr(0, dash), pick.level) || !ParseNumber(text.substr(dash + 1), pick.stage))
        return std::nullopt;
    // Levels 0 and 9 are refused, as is a stage above the challenge's own count.
    if (pick.level < 1 || pick.level > kTiers || pick.stage < 1 || pick.stage > StageCount(challenge))
        return std::nullopt;
    return pick;
}

bool Start(int challenge, const std::string& today, TileRandom& random) {
    if (IsSliding(ModeOf(challenge))) return StartSliding(challenge, today, random);
    if (ModeOf(challenge) == Mode::Tiles) return StartBoard(today, random);
    // Reached before anything is stored or set in GameManager, so an unknown number leaves the
    // state as it was.
    eng::LogWarning("DailyDraw: there is no challenge " + std::to_string(challenge));
    return false;
}

}  // namespace DailyDraw
