#pragma once
// The rules of a won game in one place: what a win earns and what is stored
// for it, applied once, by the play controller, at the moment of the win.
// The result panels (the stage result, the number-tile result, the reward
// box) only show what the last win recorded (`RunFlags::lastWin`).
//
// UNBLOCK and ESCAPE
//   - free play: the first win of every tenth stage gives the stage gift (1
//     hint); the stage is rated and stored, stages and tiers open
//     (state/StageRecord.h), the win events go out, and a first win counts
//     towards the hint of state/WinHints.h;
//   - the daily challenge: that challenge ("EveryDay<n>") is done and its
//     drawn stage ("EDLevel<n>") forgotten; it gives `rewardCount` hints.
// ZUVEDA
//   - free play: the time becomes the tier's best when it beats it (or there
//     was none); the completion counters of the tier go up, with their events;
//   - the daily challenge: the time left becomes the tier's daily reference
//     when it is lower; the challenge is done, its board, save and tier
//     forgotten; it gives `rewardCount` hints.

#include "state/WinRecord.h"

class GameManager;

namespace StageWin {

// The selected stage of UNBLOCK or ESCAPE won outside the daily challenge in
// `moves`. Sets `rewardCount` to 1 when the win gives the stage gift.
const WinRecord& SlidingWon(GameManager& gm, int moves);
// True when a win of the selected stage gives the stage gift: the first win
// of a tenth stage. Asked before the win is stored.
bool GivesStageGift(const GameManager& gm);

// The daily challenge of the selected sliding mode won.
const WinRecord& SlidingDailyWon(GameManager& gm);

// A board of the selected ZUVEDA tier solved in free play in `seconds`.
const WinRecord& TilesWon(GameManager& gm, float seconds);

// The ZUVEDA daily challenge of `tier` solved with `secondsLeft` on its clock.
const WinRecord& TilesDailyWon(GameManager& gm, int tier, float secondsLeft);
// The ZUVEDA daily challenge is over: its drawn board and its tier are forgotten.
void CloseTilesDaily();

// Hints given by a win's reward, before the reward panel shows them: the
// panel counts up from what was held before.
void GiveReward(GameManager& gm, int hints);

}  // namespace StageWin
