#pragma once
// The draw of the day's three challenges. Challenge 1 is an UNBLOCK stage,
// challenge 2 an ESCAPE stage, challenge 3 a ZUVEDA board played against the
// clock. Each is drawn from the player's progress on its first start of the
// day and stored, so every later start that day replays the same puzzle; the
// start menu's daily reset clears the stored draws on a new date.
//
// The pure draws take the progress as numbers and a seeded engine; Start
// reads and writes the stored keys and sets up the game state for the
// in-game panel.

#include <optional>
#include <string>
#include <string_view>

#include "core/TileRandom.h"

namespace DailyDraw {

struct StagePick {
    int level = 0;  // tier 1..8
    int stage = 0;  // 1..200 (UNBLOCK) or 1..50 (ESCAPE)
    bool operator==(const StagePick&) const = default;
};

// The first tier 1..8 of UNBLOCK whose stage 1 has no stored state (not yet
// entered); 0 when all eight were entered. Both sliding challenges read it.
int FirstUnenteredTier();
// The highest ZUVEDA level 1..8 with a best time above 0; 0 when none.
int HighestSolvedBoardLevel();

// Challenge 1 or 2. While some tier is still locked the stage comes from the
// upper half of the highest tier entered (firstUnentered - 1, at least 1);
// with all eight entered, from the whole of a random tier (5..8 for
// UNBLOCK, 4..8 for ESCAPE).
StagePick DrawStage(int challenge, int firstUnentered, TileRandom& random);
// Challenge 3's board level (side = level + 2): 2 up to one below the
// highest solved level + 1, never above 5; 2 for a player who solved at most
// level 2.
int DrawBoardLevel(int highestSolved, TileRandom& random);

// "<tier>-<stage>" as stored under "EDLevel<n>"; Parse refuses anything
// else, and tiers or stages outside the challenge's mode.
std::string FormatStage(StagePick pick);
std::optional<StagePick> ParseStage(int challenge, std::string_view text);

// Starts challenge n (1..3) for `today`: the game state becomes that
// challenge (ed, model, level, stage, rewardCount, and for 1 and 2 the
// tier's stage records), the day's draw is made or reread, and today is
// stored under "EveryDay". A stored draw that does not read back is logged
// and drawn again. False (logged) when n is not 1..3 or the tier's level
// file is missing; nothing is stored then.
bool Start(int challenge, const std::string& today, TileRandom& random);

}  // namespace DailyDraw
