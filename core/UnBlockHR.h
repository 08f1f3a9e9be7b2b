#pragma once
// Breadth-first hint solver of the UNBLOCK board (6 x 6, exit at the right end
// of row 2). It reads the map string of HintMap.h and finds the shortest
// sequence of slides (a slide of any distance is one move) that brings 'A' to
// column 5 of row 2.
//
// The search order is the game's fixed one, so the hints are reproducible:
// level by level; within a level, nodes in generation order; per node the
// letters 'A' to the highest; a horizontal letter slides Left then Right, any
// other letter Up then Down, one node per cell of slide distance. A position is
// visited per moved block (key = cell part + moved letter); a slide stops at
// the first visited key. The first goal node of the first level holding one wins.
//
// Positions are packed as one 3-bit slot per letter (its leftmost column or
// top row), so the visited set and the levels hold plain 64-bit words. The
// slides themselves follow the board's rule in UnblockLine.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/UnblockLine.h"
#include "core/VisitedSet.h"

class UnBlockHR {
public:
    enum class Direct : int { Left = -1, Right = 1, Up = -6, Down = 6 };

    UnBlockHR() = default;

    // Runs the search; true when a goal was reached. A malformed map logs a
    // warning and returns false.
    bool Scan(std::string_view initMap);

    // After a successful Scan: the cell parts from the start to the goal, both included.
    std::vector<std::string> GetBestStepPrecess() const;

    // Position of the goal node within the last level after a successful Scan.
    int index = 0;
    size_t NodeCount() const { return states_.size(); }
    size_t LevelCount() const { return levelStart_.size(); }

private:
    static constexpr int kCells = 36;
    static constexpr int kMaxLetters = 19;  // 19 slots of 3 bits plus the moved letter fit one word

    uint64_t Occupancy(uint64_t state) const;
    static int PosOf(uint64_t state, int k) { return int(state >> (3 * k)) & 7; }
    static uint64_t WithPos(uint64_t state, int k, int p) {
        return (state & ~(uint64_t(7) << (3 * k))) | (uint64_t(p) << (3 * k));
    }
    // Generates the slides of letter k toward d (Back: Left/Up, Ahead:
    // Right/Down) from `state`, whose first step is known to be free; true at the goal.
    bool Move(UnblockLine::Toward d, uint64_t state, uint64_t others, int k, uint32_t parent);
    std::string ToCells(uint64_t state) const;

    std::string fixedCells_;         // the cell part with every letter cleared
    uint64_t fixedOcc_ = 0;            // cells that never change (obstacles, unmoved letters), and the edge
    std::vector<UnblockLine> letters_;  // 'A' .. the highest letter
    std::vector<char> hb, vb;        // letters of the two tail groups
    VisitedSet<uint64_t> history;    // packed positions, each with the letters moved into it
    std::vector<uint64_t> states_;   // every node of every level, in generation order
    std::vector<uint32_t> parents_;  // the node's parent as a position in states_
    std::vector<uint32_t> levelStart_;
    uint32_t goal_ = 0;  // position of the goal node in states_
    bool solved_ = false;
};
