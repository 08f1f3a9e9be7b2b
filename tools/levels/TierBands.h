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
    p.reach = 10;
    return p;
}

inline TierPlan EscapePlan() {
    TierPlan p;
    p.bands = {{{3, 20}, {15, 35}, {30, 50}, {45, 65}, {60, 80}, {75, 95}, {90, 115}, {110, 180}}};
    p.perTier = kEscapeStages;
    p.reach = 10;
    return p;
}

// The lowest optimum the shipped files hold in each tier: the band's floor.
// Where the generator's candidates run dry it reaches lower (its log prints
// the floor it used), and this table says so until a longer search fills the
// tier.
inline int ShippedFloor(int model, int tier) {
    constexpr std::array<int, 8> unblock{2, 10, 15, 20, 25, 30, 34, 40};
    constexpr std::array<int, 8> escape{3, 15, 30, 45, 60, 75, 90, 110};
    return (model == 1 ? unblock : escape)[tier - 1];
}

// The goals for the record-hard end of tier 8, which the level check reports:
// UNBLOCK holds at least this many stages of the floor or more and reaches the
// hardest; ESCAPE reaches its hardest.
inline constexpr int kUnblockRecordFloor = 50;
inline constexpr long kUnblockRecordStages = 10;
inline constexpr int kUnblockRecordHardest = 55;
inline constexpr int kEscapeRecordHardest = 179;

// The longest tutorial (stage 1 of tier 1) of each mode: the guide walks it.
inline int TutorialMaxLength(int model) {
    return model == 1 ? 4 : 8;
}

}  // namespace levels
