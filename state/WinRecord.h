#pragma once
// What the last won game earned, as the win rules (state/StageWin.h) worked
// it out and stored it at the win. The result and reward panels show it and
// store nothing themselves.

namespace StageRecord {

// What recording a win did.
struct Win {
    int stars = 0;
    bool firstWin = false;         // the stage had not been won before
    bool improved = false;         // a better rating replaced an older one
    bool nextStageOpened = false;  // stage + 1 of the tier is now open
    bool nextTierOpened = false;   // stage 1 of tier + 1 is now open
    int passedInTier = 0;          // won stages of the tier afterwards
    int passedTotal = 0;           // won stages of the mode afterwards
};

}  // namespace StageRecord

struct WinRecord {
    // UNBLOCK and ESCAPE outside the daily challenge.
    StageRecord::Win stage;     // what recording the stage did
    int moves = 0;              // the game's moves, undone ones taken off
    int bestStep = 0;           // the stage's fewest moves; 0 when its record was missing
    int shownStars = 0;         // the stars the result panel shows for this game
    bool hintForWins = false;   // this first win completed a run of wins that gives a hint

    // ZUVEDA outside the daily challenge.
    bool newBestTime = false;  // the time replaced the tier's best (or was its first)

    // The reward panel: the hints held before this win's rewards, and how
    // many hints it gave (the stage gift or the daily challenge's reward).
    int tipsBefore = 0;
    int reward = 0;
};
