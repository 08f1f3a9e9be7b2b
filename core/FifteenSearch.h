#pragma once
// The optimal 4 x 4 search: IDA* (depth-first passes under a growing bound)
// guided by the additive pattern tables and their diagonal reflection. The
// depth-first pass keeps its path in a fixed array, so a Step can stop after
// any node and the next one goes on from there; nothing is allocated per
// node. While the run's tables are missing, the first Steps read them from
// the cache file or build them, a slice at a time (the run's one build,
// shared with every other search).
//
// A move shifts one tile, so it changes one group's index on the board and one
// on its reflection, each by an addition; the reflection's table is read only
// when the board's own bound does not already cut the move off.

#include <array>
#include <cstdint>
#include <memory>

#include "core/FifteenPatternTables.h"
#include "core/TileSearch.h"

class FifteenSearch : public TileSearch {
public:
    static constexpr int64_t kNoBudget = -1;
    // `nodeBudget` nodes at most, then Failed (kNoBudget: no limit). Without
    // `tables` the search uses the run's (fifteen::Shared).
    explicit FifteenSearch(const TileLayout& start, int64_t nodeBudget = kNoBudget,
                           std::shared_ptr<const fifteen::PatternTables> tables = nullptr);
    SearchProgress Step(int64_t work) override;
    bool optimal() const override { return true; }

    int bound() const { return bound_; }  // the current pass's limit on the solution length

private:
    // For each tile: the group whose index it moves on the board and the
    // digit it holds there, and the same on the reflected board (where tile t
    // stands mirrored in the place of its mirror tile).
    struct TileDigits {
        TileDigits() = default;
        explicit TileDigits(const std::array<std::vector<int>, fifteen::kGroups>& groups);
        std::array<int8_t, 16> group{}, reflectedGroup{};
        std::array<uint8_t, 16> shift{}, reflectedShift{};
    };
    struct Frame {
        int8_t blank, parent;  // the empty cell now and before the move that led here
        int8_t nextDirection;  // 0 .. 3 tried so far
        int8_t movedTile;
        uint8_t straightSum, reflectedSum;
        std::array<uint8_t, fifteen::kGroups> straight, reflected;  // the tables' values here
    };
    bool Ready(int64_t& work);
    void StartPass();

    int64_t budget_;
    std::shared_ptr<const fifteen::PatternTables> tables_;
    TileDigits digits_;
    std::array<const uint8_t*, fifteen::kGroups> lookup_{};
    std::array<uint8_t, 16> start_{}, board_{};                 // cell -> tile
    std::array<uint32_t, fifteen::kGroups> straightIndex_{}, reflectedIndex_{};  // into lookup_
    std::array<Frame, 96> path_{};
    int depth_ = 0;
    int bound_ = 0, nextBound_ = 0;
    bool goal_ = false;
    SearchProgress state_ = SearchProgress::Running;
};
