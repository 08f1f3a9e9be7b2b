#pragma once
// The run flags: what one part of the game writes during a run and another
// reads later (the walk-through in progress, the last number-tile time for the
// leaderboard, what the last win earned for the result panels). None is stored.

#include "state/WinRecord.h"

struct RunFlags {
    int edIndex = 0;                 // kept for the record; nothing reads it
    bool edM3V = true;               // the last number-tile daily challenge was won in time
    int rewardCount = 1;             // hints the reward panel grants
    bool inGuide = false;            // a guided walk-through is running
    float model3CompleteTime = 0.f;  // seconds of the last number-tile game, to 0.01
    float nPuzzleTimeCost = 0.f;     // the same, for the leaderboard log
    bool tragetPattern = false;      // number tiles show their target pattern before play
    WinRecord lastWin;               // what the last won game earned (state/StageWin.h)
};
