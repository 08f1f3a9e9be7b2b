/*
 * Reads a tile board from text, solves it with one of two searches and prints the result as one
 * JSON line. ParseTiles accepts only a permutation of 0 to n * n - 1, with 0 as the empty cell.
 * SolveTilesCommand tests first whether the goal can be reached; if not, both searches are skipped
 * but the line is still printed. Explanations go to stderr, which leaves the JSON alone on stdout.
 */
#include "tools/solve/TileCommand.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/FifteenPatternTables.h"
#include "core/NPuzzle.h"
#include "core/TileSolver.h"

// Sets `why` only when it returns nothing. Empty text fails at the size test, as 0 numbers fit no
// board.
std::optional<TileLayout> ParseTiles(const std::string& text, std::string& why) {
    std::vector<int> numbers;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == ',' || text[at] == '\t' || text[at] == '\n') {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != '\t' && text[end] != '\n')
            ++end;
        const std::string word = text.substr(at, end - at);
        int value = 0;
        auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word must be consumed: "12a" parses as 12 but stops before its end and is
        // refused. A number too large for int is refused through ec.
        if (ec != std::errc() || ptr != word.data() + word.size()) {
            why = "\"" + word + "\" is not a number";
            return std::nullopt;
        }
        numbers.push_back(value);
        at = end;
    }
    const int count = static_cast<int>(numbers.size());
    // 16 numbers stop at size 4; 15 match no square, so size runs on to 11 and the test below
    // fails.
    int size = 3;
    while (size <= 10 && size * size != count) ++size;
    if (size > 10) {
        why = std::to_string(count) + " numbers make no square board of 3 x 3 to 10 x 10";
        return std::nullopt;
    }
    std::vector<int> seen(static_cast<size_t>(count), 0);
    for (int v : numbers) {
        // Comes before the count in `seen`, which a value out of range would index outside its
        // bounds.
        if (v < 0 || v >= count) {
            why = "the number " + std::to_string(v) + " is not on a " + std::to_string(size) + " x " +
                  std::to_string(size) + " board (0 to " + std::to_string(count - 1) + ")";
            return std::nullopt;
        }
        if (++seen[static_cast<size_t>(v)] == 2) {
            why = "the number " + std::to_string(v) + " appears more than once";
            return std::nullopt;
        }
    }
    for (int v = 0; v < count; ++v)
        if (!seen[static_cast<size_t>(v)]) {
            why = "the number " + std::to_string(v) + " is missing";
            return std::nullopt;
        }
    TileLayout layout(size);
    layout.cells = numbers;
    return layout;
}

namespace {
// The A* solver's answer as tile numbers: each node after the first has the
// empty cell where the tile that moved stood.
std::optional<std::vector<int>> AStarSteps(const TileLayout& board) {
    std::vector<int> cells;
    // The search numbers tiles from 0, so tile 8 goes in as 7, and the steps add the 1 back.
    for (int v : board.cells) cells.push_back(v == 0 ? npuzzle::NPuzzle::BLANKVAL : v - 1);
    npuzzle::NPuzzle puzzle(npuzzle::Node(cells, board.size, board.size));
    const auto path = puzzle.SolveWithAStar(1);
    if (!path) return std::nullopt;
    std::vector<int> steps;
    // For 1 2 3 4 5 6 7 0 8 the empty cell moves from position 7 to 8. The node before holds 7 at
    // position 8, so the step is tile 8.
    for (size_t i = 1; i < path->size(); ++i) {
        const int at = npuzzle::NPuzzle::FindBlankIndex((*path)[i]);
        steps.push_back((*path)[i - 1].state[static_cast<size_t>(at)] + 1);
    }
    // A start on the goal comes back as a detour of two moves: nothing to do.
    if (IsGoalLayout(board)) steps.clear();
    return steps;
}
}  // namespace

int SolveTilesCommand(const TileLayout& board, bool astar) {
    const bool solvable = IsSolvableLayout(board);
    // The 4 x 4 tables are read or built before the clock starts: "ms" is the search.
    if (solvable && !astar && board.size >= 4) fifteen::EnsureShared();
    const auto started = std::chrono::steady_clock::now();
    // Without a value means no solution; a value with an empty list means the board is already
    // solved, printed as solved with 0 moves.
    std::optional<std::vector<int>> steps;
    bool optimal = false;
    if (solvable && astar) {
        steps = AStarSteps(board);
        optimal = steps.has_value();  // the mended A* finds shortest paths
    } else if (solvable) {
        TileSolution s = SolveTiles(board);
        if (s.solved) steps = std::move(s.steps);
        optimal = s.optimal;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // The ordered kind keeps the keys in the order they are set here.
    nlohmann::ordered_json line;
    line["mode"] = 3;
    line["size"] = board.size;
    line["solved"] = steps.has_value();
    line["moves"] = steps ? static_cast<int>(steps->size()) : 0;
    line["optimal"] = steps.has_value() && optimal;
    line["steps"] = steps ? *steps : std::vector<int>{};
    // Rounds to three decimals: 1.23456 becomes 1.235.
    line["ms"] = std::round(ms * 1000.0) / 1000.0;
    std::printf("%s\n", line.dump().c_str());
    if (!solvable)
        std::fprintf(stderr, "blockaway-solve: this board cannot reach the goal (its tiles have the wrong parity)\n");
    else if (!steps)
        std::fprintf(stderr, "blockaway-solve: the A* search stopped at its node budget; no solution\n");
    // Status 3 covers both an unreachable goal and a search that gave up; only the stderr message
    // tells them apart.
    return steps ? 0 : 3;
}
