#pragma once
// The difficulty bands of the eight tiers (Novice .. Hero): optimal solution
// lengths in moves, UNBLOCK counting slides and ESCAPE one-cell moves. The
// generator picks stages inside them; the level check holds the shipped files
// to them.

#include <array>

#include "tools/levels/TierPicker.h"

namespace levels {

inline constexpr size_t kUnblockStages = 200;
inline constexpr size_t kEscapeStages = 50;

inline TierPlan UnblockPlan() {
    TierPlan p;
    p.bands = {{{2, 10}, {10, 16}, {15, 21}, {20, 26}, {25, 31}, {30, 36}, {34, 42}, {40, 60}}};
    p.perTier = kUnblockStages;
    p.tutorial = {2, 4};
    p.perRunCap = 4;
    return p;
}

inline TierPlan EscapePlan() {
    TierPlan p;
    p.bands = {{{3, 20}, {15, 35}, {30, 50}, {45, 65}, {60, 80}, {75, 95}, {90, 115}, {110, 180}}};
    p.perTier = kEscapeStages;
    p.tutorial = {3, 8};
    p.perRunCap = 3;
    return p;
}

// The lowest optimal length the shipped files may hold in a tier: the band's
// floor, or the lower floor the generator had to accept (see the pack notes).
inline int MinimumLength(int model, int tier) {
    const TierPlan plan = model == 1 ? UnblockPlan() : EscapePlan();
    return plan.bands[tier - 1].lo;
}

}  // namespace levels
