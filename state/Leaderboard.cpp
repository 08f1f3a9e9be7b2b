/*
 * Turns saved progress into log lines for the boards. A sliding mode gives two lines from the
 * summary loaded in the game, and a number-tile level gives one line from its best time in the
 * store. Only one sliding mode's summary is loaded at a time, so ScoreLines switches modes between
 * its two SlidingLines calls and leaves the game on the second.
 */
#include "state/Leaderboard.h"

#include <cmath>

#include "core/Mode.h"
#include "state/GameManager.h"
#include "state/PlayerPre.h"

namespace Leaderboard {

// The order is the board index: SlidingLines uses 8 and 10 for passed stages and expects the stars
// board right after each.
const std::array<std::string, 12>& Ids() {
    static const std::array<std::string, 12> ids{
        "blockaway.zuveda.level1", "blockaway.zuveda.level2", "blockaway.zuveda.level3",
        "blockaway.zuveda.level4", "blockaway.zuveda.level5", "blockaway.zuveda.level6",
        "blockaway.zuveda.level7", "blockaway.zuveda.level8", "blockaway.unblock.passed",
        "blockaway.unblock.stars", "blockaway.escape.passed", "blockaway.escape.stars"};
    return ids;
}

namespace {

// The model only picks the wording and the boards; the numbers come from whichever summary is
// loaded, so the caller must load that mode first.
void SlidingLines(const GameManager& game, int model, std::vector<std::string>& lines) {
    const bool unblock = ModeOf(model) == Mode::Unblock;
    const int board = unblock ? 8 : 10;
    const std::string passed = unblock ? "排行榜提交Unblock成绩 ：通关 " : "排行榜提交Escape成绩 ：通关";
    const std::string stars = unblock ? "排行榜提交Unblock成绩 ：星星 " : "排行榜提交Escape成绩 ：星星 ";
    lines.push_back(passed + std::to_string(game.passedStagesAmount()) + "   Index : " + Ids()[board]);
    lines.push_back(stars + std::to_string(game.modelStarAmount()) + "   Index : " + Ids()[board + 1]);
}

}  // namespace

std::vector<std::string> ModeLines(const GameManager& game, int model) {
    std::vector<std::string> lines;
    SlidingLines(game, model, lines);
    return lines;
}

std::vector<std::string> ScoreLines(GameManager& game) {
    std::vector<std::string> lines;
    // 200 columns: mode 1 is loaded; anything else (mode 2, or none yet) starts with mode 2.
    const int first = game.stagesStarCounts.columns() == 200 ? 1 : 2;
    // Swaps the modes: 1 gives 2, and 2 gives 1.
    const int second = 3 - first;
    if (game.stagesStarCounts.columns() == 0) game.SetModelRecord(first);
    SlidingLines(game, first, lines);
    game.SetModelRecord(second);
    SlidingLines(game, second, lines);
    for (int level = 1; level <= 8; ++level) {
        // Hundredths, rounded: 12.34 s is stored as a float just below 12.34.
        const long v = std::lround(PlayerPre::GetBestTime(level, 0) * 100.0);
        if (v > 0) lines.push_back("提交NPuzzle排行榜 ：" + std::to_string(v));
    }
    return lines;
}

}  // namespace Leaderboard
