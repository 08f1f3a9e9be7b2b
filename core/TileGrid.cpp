/*
 * Keeps the current tile layout, its empty cell and the starting position, and turns touches into
 * slides. CreateSlider installs a layout and records it as the start, ClickSlider leaves the move
 * rules to TileState, and Retry rebuilds the board from the record. layout and nullGrid must name
 * the same empty cell, so the methods that change one set the other too.
 */
#include "core/TileGrid.h"

#include <nlohmann/json.hpp>

#include "core/Level.h"
#include "core/TileSolvability.h"
#include "engine/base/JsonTools.h"
#include "engine/base/Log.h"

void to_json(nlohmann::json& j, const SliderBackup& b) {
    j = nlohmann::json{{"num", b.num}, {"coord", b.coord}};
}

void from_json(const nlohmann::json& j, SliderBackup& b) {
    b.num = JsonTools::ReadInt32(j, "num");
    // at() throws when "coord" is absent, so an entry without it is not read as cell (0, 0).
    j.at("coord").get_to(b.coord);
}

TileLayout TileGrid::RandomArr(int length, TileRandom& random) {
    if (length < 1) return {};
    const int count = length * length;
    std::vector<int> pool;
    pool.reserve(static_cast<size_t>(count));
    while (true) {
        TileLayout grid(length);
        pool.clear();
        for (int n = 0; n < count; ++n) pool.push_back(n);
        int zeroRow = 0;
        for (int r = 0; r < length; ++r) {
            for (int c = 0; c < length; ++c) {
                // Each draw takes its number out of the pool, so none repeats; erase keeps the
                // rest in order, on which the outcome of later draws depends.
                const int k = DrawIndex(random, static_cast<int>(pool.size()));
                grid(r, c) = pool[k];
                if (pool[k] == 0) zeroRow = r;
                pool.erase(pool.begin() + k);
            }
        }
        if (detect::detect_puzzle(grid, length, zeroRow)) return grid;
    }
}

bool TileGrid::CreateSlider(const TileLayout& board) {
    if (!board.IsPermutation()) {
        eng::LogError("M3Board.CreateSlider: not a tile layout; the board is left as it was");
        return false;
    }
    size = board.size;
    layout = board;
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            const int n = board(r, c);
            if (n != 0) {
                // Adds to the entries already there; Retry accepts exactly size*size - 1 of them,
                // 8 on a 3 x 3 board.
                sliderBackups.push_back({n, Cell(c, r)});
            } else {
                nullGrid = Cell(c, r);
                nullGridBackup = nullGrid;
            }
        }
    }
    return true;
}

std::vector<TileStep> TileGrid::ClickSlider(Cell touched) {
    std::vector<TileStep> steps;
    // The member layout is moved from here and must not be read until it is moved back below.
    TileState state{std::move(layout), nullGrid};
    state.Apply(touched, &steps);
    layout = std::move(state.layout);
    nullGrid = state.empty;
    return steps;
}

bool TileGrid::CheckVictory() const {
    if (isV) return true;
    // The state's test reads only the layout; the empty cell does not take part.
    return TileState{layout, nullGrid}.Won();
}

bool TileGrid::Retry() {
    TileLayout start(size);
    std::vector<bool> seen(static_cast<size_t>(size) * size, false);
    bool sound = InBoard(nullGridBackup) && sliderBackups.size() + 1 == seen.size();
    for (const SliderBackup& b : sliderBackups) {
        if (!sound) break;
        // Cell and number are range-checked before they index start and seen. A start cell that is
        // not 0 already holds another tile.
        if (!InBoard(b.coord) || b.coord == nullGridBackup || b.num < 1 || b.num >= size * size ||
            seen[b.num] || start(b.coord.y, b.coord.x) != 0) {
            sound = false;
            break;
        }
        seen[b.num] = true;
        start(b.coord.y, b.coord.x) = b.num;
    }
    if (!sound) {
        eng::LogError(
            "M3Board.Retry: the starting layout does not fit the board; keeping the tiles where they are");
        return false;
    }
    layout = start;
    nullGrid = nullGridBackup;
    return true;
}

std::vector<eng::Vec2> TileGrid::GetNullUDLR() const {
    std::vector<eng::Vec2> around;
    for (Cell d : {Cell(-1, 0), Cell(1, 0), Cell(0, -1), Cell(0, 1)}) {
        // Cell adds column and row, so (-1, 0) is the left neighbour; at an edge fewer than four
        // remain.
        const Cell c = nullGrid + d;
        if (InBoard(c)) around.emplace_back(static_cast<float>(c.x), static_cast<float>(c.y));
    }
    return around;
}

int TileGrid::GetNumByCoord(Cell coord) const {
    return InBoard(coord) ? layout(coord.y, coord.x) : 0;
}

bool TileGrid::Solve() const {
    const bool solvable = detect::detect_puzzle(layout, size, nullGrid.y);
    eng::LogInfo(solvable ? "有解" : "不可解");
    return solvable;
}
