/*
 * Shuffles boards by random moves of the blank, so a solvable board stays solvable. One generator
 * rebuilds the solved board for each string asked of it, walks the blank and writes out the cells;
 * the other walks on from the puzzle it holds.
 */
#include "core/TileGenerators.h"

#include <utility>

#include "engine/base/Log.h"

void RandomGenM3Board::setA(int side) {
    // A side outside 3 to 10 becomes 3; array keeps its old size until the next Shuzhi.
    a = (side >= 3 && side <= 10) ? side : 3;
}

int RandomGenM3Board::getA() const {
    eng::LogDebug(std::to_string(array.size()));
    return a;
}

std::string RandomGenM3Board::getShuju() {
    Shuzhi();
    return shuju;
}

// Refuses a move off the board and changes nothing; otherwise row and column follow the blank and
// index counts the move.
bool RandomGenM3Board::Step(int dRow, int dColumn, int& row, int& column) {
    const int r = row + dRow;
    const int c = column + dColumn;
    if (r < 0 || r >= a || c < 0 || c >= a) return false;
    std::swap(array[row][column], array[r][c]);
    row = r;
    column = c;
    ++index;
    return true;
}

void RandomGenM3Board::Shuzhi() {
    array.assign(a, std::vector<int>(a, 0));
    for (int r = 0; r < a; ++r)
        for (int c = 0; c < a; ++c) array[r][c] = r * a + c + 1;
    array[a - 1][a - 1] = 0;

    int row = a - 1;
    int column = a - 1;
    index = 0;
    // A move against the edge is skipped; the walk stops after 99 999 draws at the latest.
    for (int draws = 0; draws < 99999 && index <= 100000; ++draws) {
        switch (DrawIndex(random_, 8)) {
            case 1:
                Step(0, -1, row, column);
                break;
            case 2:
                Step(0, 1, row, column);
                break;
            case 3:
                Step(-1, 0, row, column);
                break;
            case 4:
                Step(1, 0, row, column);
                break;
            case 5:
                // The two moves are independent: on the bottom row the first is refused and the
                // second still runs.
                Step(1, 0, row, column);
                Step(0, -1, row, column);
                break;
            case 6:
                Step(0, -1, row, column);
                Step(-1, 0, row, column);
                break;
            case 7:
                Step(1, 0, row, column);
                Step(0, 1, row, column);
                break;
            default:
                break;
        }
    }

    shuju.clear();
    for (const auto& cells : array)
        for (int n : cells) {
            // No separator is written, so 1 followed by 2 reads the same as 12.
            shuju += std::to_string(n);
            eng::LogDebug(std::to_string(n));
        }
}

void NPuzzlerGenor::Next() {
    int blank = 0;
    for (int i = 0; i < 9; ++i)
        if (puzzle[i] == -1) blank = i;
    std::array<int, 4> choices{};
    int count = 0;
    // Neighbours are packed to the front, so a draw below count never picks a -1.
    for (int n : connections[blank])
        if (n != -1) choices[count++] = n;
    std::swap(puzzle[blank], puzzle[choices[DrawIndex(random_, count)]]);
}

void NPuzzlerGenor::Generate(int iterations) {
    for (int i = 0; i < iterations; ++i) Next();
}
