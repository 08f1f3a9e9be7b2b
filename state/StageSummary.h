#pragma once
// The stage summary of one sliding mode, which the menus show: stages won and
// stars per tier, and the state of every stage. It follows the stored stage
// states ("<mode>-<tier>-<stage>"): SetModelRecord reads them all, and
// SetStageRecord follows one that was just stored.

#include <array>
#include <cstdint>

#include "core/Grid2D.h"

class StageSummary {
public:
    // Invariant for the mode last loaded by SetModelRecord: stagesPassCounts[t]
    // counts the stages of tier t + 1 stored as 1..3, levelsStar[t] sums them.
    std::array<uint8_t, 2> modelStageCount{};   // stages per tier of modes 1 and 2: {200, 50} after OnInit
    std::array<uint8_t, 8> stagesPassCounts{};  // passed stages per tier of the loaded mode
    std::array<int, 8> levelsStar{};            // stars per tier of the loaded mode
    // Per tier (row) and stage (column): 0 open, 1..3 stars, 4 locked. Its
    // column count tells which mode is loaded (200: mode 1, 50: mode 2).
    Grid2D<uint8_t> stagesStarCounts;

    // Rebuilds the summary of mode 1 or 2 from the stored stage states (8 x 200
    // or 8 x 50 reads). Any other mode is logged and leaves the summary as it was.
    void SetModelRecord(int model);
    // The summary after a stage state was stored: the cell takes `state`; a
    // state of 1..3 counts the stage as passed (once) and moves the tier's stars
    // by the difference. A tier or stage outside the loaded summary is logged
    // and ignored.
    void SetStageRecord(int level, int stage, int state);

    // Sums over the tiers of the loaded mode; they have no setters (a summary
    // only follows the store).
    int passedStagesAmount() const;
    int modelStarAmount() const;

protected:
    // Stages per tier of the two sliding modes, from the mode table.
    static std::array<uint8_t, 2> SlidingStageCounts();
};
