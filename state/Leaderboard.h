#pragma once
// The leaderboard scores. This build has no leaderboard service: each score
// becomes one log line, with the identifier of its board.
//
//   board  0..7   number-tile levels 1..8, best time in hundredths of a second
//   board  8, 9   UNBLOCK passed stages, stars
//   board 10, 11  ESCAPE passed stages, stars

#include <array>
#include <string>
#include <vector>

class GameManager;

namespace Leaderboard {

// The identifiers of the 12 boards, by board index.
const std::array<std::string, 12>& Ids();

// The lines of one submission. The sliding mode whose summary is loaded goes
// first; the other one is loaded next and stays loaded. Levels without a best
// time give no line.
std::vector<std::string> ScoreLines(GameManager& game);

// The two lines of one sliding mode (1 UNBLOCK, 2 ESCAPE) from the summary
// loaded now: passed stages, then stars.
std::vector<std::string> ModeLines(const GameManager& game, int model);

}  // namespace Leaderboard
