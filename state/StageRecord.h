#pragma once
// The rules by which a won stage of UNBLOCK or ESCAPE is rated and stored,
// and by which stages and tiers open. The win rules (state/StageWin.h) apply
// them at the win; they can be played through without a panel.
//
// Stage state under the key <mode>-<tier>-<stage>: absent locked, 0 open,
// 1..3 won with that many stars.
//   - a stage is stored only when it improves on the stored state and the
//     stage before it is won (or it is stage 1);
//   - the first win of stage s opens stage s + 1 of the tier;
//   - the win that brings a tier to half of its stages won (100 of 200, 25 of
//     50) opens stage 1 of the next tier; tier 8 opens nothing.

#include <string>

#include "state/WinRecord.h"

namespace StageRecord {

// Stars for a game of `moves` against a best solution of `bestStep`:
// ratio best / moves above 0.9 gives 3, above 0.7 gives 2, else 1. A game of
// no moves (impossible for a real win) counts as matching the best.
int Stars(int bestStep, int moves);

// Stages per tier: 200 in mode 1, 50 in mode 2, 0 for any other mode.
int StageCount(int model);

// Stores `state` for the stage when it improves on the stored one (see the
// header comment) and updates the game state's summary. True when it stored.
bool SetStagePrefabs(int model, int level, int stage, int state);

// Records a won game: the move record "NormalModeBest-m-t-s" keeps the fewest
// moves of any win (an int, as it always was), the stars are stored if better, and on a first win the
// next stage and, at half a tier, the next tier open. The summary of the game
// state is rebuilt first when it holds another mode. Sends the attribution
// milestones of a first win and logs the totals.
Win RecordWin(int model, int level, int stage, int moves, int bestStep);

// The analytics events of a won stage: "Complete_<Mode>" with the tier and
// the stage in three digits, then "ClearStageTotal" with the mode's total.
void TrackWin(int model, int level, int stage, int passedTotal);

// The locked-tier message: `missing` stages still to win in the tier named
// `tierName` (rich text, the message box's own wording).
std::string LockedTierTipEn(int missing, const std::string& tierName);
std::string LockedTierTipCh(int missing, const std::string& tierName);

}  // namespace StageRecord
