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
    p.tutorialMaxLength = 4;
    return p;
}

inline TierPlan EscapePlan() {
    TierPlan p;
    p.bands = {{{3, 20}, {15, 35}, {30, 50}, {45, 65}, {60, 80}, {75, 95}, {90, 115}, {110, 180}}};
    p.perTier = kEscapeStages;
    p.reach = 10;
    p.tutorialMaxLength = 8;
    return p;
}

// The goals for the record-hard end of tier 8, which the level check reports:
// UNBLOCK holds at least this many stages of the floor or more and reaches the
// hardest; ESCAPE reaches its hardest.
inline constexpr int kUnblockRecordFloor = 50;
inline constexpr long kUnblockRecordStages = 10;
inline constexpr int kUnblockRecordHardest = 55;
inline constexpr int kEscapeRecordHardest = 179;

}  // namespace levels
