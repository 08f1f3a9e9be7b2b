/*
 * Rebuilds and maintains the per-tier win and star totals of one sliding mode. SetModelRecord
 * replaces the grid and both tier arrays from the store, and SetStageRecord then adjusts them cell
 * by cell without reading the store again. The two sums therefore describe whichever mode was
 * loaded last, so a load must come before any update.
 */
#include "state/StageSummary.h"

#include <string>

#include "core/Mode.h"
#include "engine/base/Log.h"
#include "state/PlayerPre.h"

std::array<uint8_t, 2> StageSummary::SlidingStageCounts() {
    return {static_cast<uint8_t>(StagesPerTier(Mode::Unblock)), static_cast<uint8_t>(StagesPerTier(Mode::Escape))};
}

void StageSummary::SetModelRecord(int model) {
    if (!IsSliding(ModeOf(model))) {
        eng::LogWarning("SetModelRecord: mode " + std::to_string(model) +
                        " has no tiers; the summary is kept");
        return;
    }
    const int at = ModeIndex(ModeOf(model));  // the sliding modes are the table's first rows
    // A column count of 0 would make an empty grid, and every later SetStageRecord would be turned
    // away as outside it.
    if (modelStageCount[at] == 0) modelStageCount = SlidingStageCounts();  // OnInit not run yet
    const int count = modelStageCount[at];
    stagesStarCounts = Grid2D<uint8_t>(8, count);
    stagesPassCounts.fill(0);
    for (int tier = 1; tier <= 8; ++tier) {
        int sum = 0;
        for (int s = 1; s <= count; ++s) {
            const int v = PlayerPre::GetLvKey(model, tier, s, -1);
            if (v > 0) {
                ++stagesPassCounts[tier - 1];
                sum += v;
            }
            // A stored value outside -1..3 (a damaged store) shows as locked
            // rather than wrapping round in the 8-bit cell.
            stagesStarCounts(tier - 1, s - 1) = static_cast<uint8_t>(v == -1 || v < 0 || v > 3 ? 4 : v);
        }
        levelsStar[tier - 1] = sum;
    }
}

void StageSummary::SetStageRecord(int level, int stage, int state) {
    if (!stagesStarCounts.Inside(level - 1, stage - 1)) {
        eng::LogWarning("SetStageRecord: tier " + std::to_string(level) + " stage " + std::to_string(stage) +
                        " is outside the loaded summary; ignored");
        return;
    }
    uint8_t& cell = stagesStarCounts(level - 1, stage - 1);
    // The old value must be read before the cell is overwritten, because it decides whether this
    // is a first win or a better one.
    const int old = cell;
    cell = static_cast<uint8_t>(state);
    if (state < 1 || state > 3) return;  // an opened stage is recorded as 0 this way
    if (old >= 1 && old <= 3) {
        // A stage going from 2 to 3 stars adds 1 here and leaves the passed count alone; one going
        // from open (0) to 2 stars takes the other branch and adds 1 passed stage and 2 stars.
        levelsStar[level - 1] += state - old;
    } else {
        ++stagesPassCounts[level - 1];
        levelsStar[level - 1] += state;
    }
}

int StageSummary::passedStagesAmount() const {
    int sum = 0;
    for (uint8_t n : stagesPassCounts) sum += n;
    return sum;
}

int StageSummary::modelStarAmount() const {
    int sum = 0;
    for (int n : levelsStar) sum += n;
    return sum;
}
