#pragma once
// Two generators of number-tile layouts by random walks of the empty cell from
// the goal, so every layout they make is solvable.

#include <array>
#include <string>
#include <vector>

#include "core/TileNeighbours.h"
#include "core/TileRandom.h"

// A walk of up to 99 999 draws on an a x a board (3 .. 10).
class RandomGenM3Board {
public:
    explicit RandomGenM3Board(TileRandom& random) : random_(random) {}

    void setA(int side);  // 3 .. 10; anything else falls back to 3
    int getA() const;     // logs the number of rows
    // Walks the empty cell and returns the layout as its numbers row by row, without separators.
    std::string getShuju();
    void Shuzhi();

    std::string shuju;
    int a = 3;
    std::vector<std::vector<int>> array;  // rows; 0 is the empty cell
    int index = 0;                        // moves made by the last walk

private:
    bool Step(int dRow, int dColumn, int& row, int& column);
    TileRandom& random_;
};

// A 3 x 3 walk. Cells are numbered 0 .. 8 row by row; -1 marks the empty cell.
class NPuzzlerGenor {
public:
    explicit NPuzzlerGenor(TileRandom& random) : random_(random) {}

    void Next();  // swaps the empty cell with one of its neighbours, chosen uniformly
    void Generate(int iterations);

    std::array<int, 9> puzzle{1, 2, 3, 4, 5, 6, 7, 8, -1};
    // Neighbours of each cell, padded with -1.
    static constexpr auto connections = TileNeighbours<3>();

private:
    TileRandom& random_;
};
