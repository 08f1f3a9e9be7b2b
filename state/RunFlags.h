#pragma once
// The run flags: what one part of the game writes during a run and another
// reads later (the HUD's move count for the result panel, the walk-through in
// progress, the last number-tile time for the leaderboard). None is stored.

struct RunFlags {
    int mnOpCount = 0;               // moves of the current mode-1/2 game (the HUD writes it)
    int edIndex = 0;                 // kept for the record; nothing reads it
    bool edM3V = true;               // the last number-tile daily challenge was won in time
    int rewardCount = 1;             // hints the reward panel grants
    bool inGuide = false;            // a guided walk-through is running
    float model3CompleteTime = 0.f;  // seconds of the last number-tile game, to 0.01
    float nPuzzleTimeCost = 0.f;     // the same, for the leaderboard log
    bool tragetPattern = false;      // number tiles show their target pattern before play
};
