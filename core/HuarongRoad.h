#pragma once
// Breadth-first hint solver of the ESCAPE board (5 rows x 4 columns, exit at
// the bottom): the shortest sequence of one-cell moves (any block, any of the
// four directions) that brings 'A' onto the two middle cells of the bottom row.
//
// Fixed search order: level by level, nodes in generation order, per node the
// letters 'A' to the highest, each tried Left, Right, Up, Down. The visited key
// is the normalised cell part (every block of a tail group written as the
// group's first character, so same-kind blocks are interchangeable) plus the
// moved letter; a position whose left-right mirror was visited with the same
// moved letter counts as visited too. The first goal node of the first level
// holding one wins.
//
// A node is packed as one 5-bit slot per letter (the index of its first cell);
// a visited key is the normalised cell part as 20 character codes of 3 bits
// (one machine word) when the board has at most 8 distinct normalised
// characters, else of 5 bits.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class HuarongRoad {
public:
    enum class Direct : int { Left = -1, Right = 1, Up = -4, Down = 4 };

    explicit HuarongRoad(bool single = true) : single(single) {}

    // Runs the search; true when a goal was reached. A malformed map logs a
    // warning and returns false.
    bool Scan(std::string_view initMap);

    // After a successful Scan: the cell parts from the start to the goal, both included.
    std::vector<std::string> GetBestStepPrecess() const { return path_; }

    int index = 0;       // position of the goal node within the last level
    bool single = true;  // kept for callers; the search does not consult it
    size_t NodeCount() const { return nodes_; }
    size_t LevelCount() const { return levels_; }
    size_t VisitedBytes() const { return visitedBytes_; }

private:
    template <class K, class S>
    friend class EscapeSearch;

    std::vector<std::string> cs;  // the tail groups (interchangeable blocks)
    std::vector<std::string> path_;
    size_t nodes_ = 0, levels_ = 0, visitedBytes_ = 0;
};
