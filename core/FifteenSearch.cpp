#include "core/FifteenSearch.h"

#include <algorithm>
#include <climits>

#include "core/TileNeighbours.h"

namespace {

constexpr auto kNeighbours = TileNeighbours<4>();

constexpr int Reflect(int cell) {
    return (cell % 4) * 4 + cell / 4;
}
// The tile whose home is the reflection of tile t's home.
constexpr int ReflectTile(int t) {
    return Reflect(t - 1) + 1;
}

// The index's digit for a tile moved from one cell to another, as an addition (mod 2^32).
inline uint32_t Delta(int from, int to, int shift) {
    return static_cast<uint32_t>(to - from) << shift;
}

}  // namespace

FifteenSearch::TileDigits::TileDigits(const std::array<std::vector<int>, fifteen::kGroups>& groups) {
    for (int g = 0; g < fifteen::kGroups; ++g)
        for (size_t i = 0; i < groups[g].size(); ++i) {
            const int t = groups[g][i];
            group[t] = static_cast<int8_t>(g);
            shift[t] = static_cast<uint8_t>(4 * i);
        }
    for (int t = 1; t < 16; ++t) {
        reflectedGroup[t] = group[ReflectTile(t)];
        reflectedShift[t] = shift[ReflectTile(t)];
    }
}

FifteenSearch::FifteenSearch(const TileLayout& start, int64_t nodeBudget,
                             std::shared_ptr<const fifteen::PatternTables> tables)
    : budget_(nodeBudget), tables_(std::move(tables)) {
    if (start.size != 4 || !IsSolvableLayout(start)) {
        state_ = SearchProgress::Failed;
        return;
    }
    for (int i = 0; i < 16; ++i) start_[i] = static_cast<uint8_t>(start.cells[i]);
    goal_ = IsGoalLayout(start);
    if (goal_) state_ = SearchProgress::Solved;
}

bool FifteenSearch::Ready(int64_t& work) {
    if (lookup_[0]) return true;
    if (!tables_) {
        const int64_t slice = std::max<int64_t>(work, 1);
        work -= slice;
        tables_ = fifteen::StepSharedBuild(slice);
        if (!tables_) return false;
    }
    digits_ = TileDigits(tables_->groups());
    const TileDigits& digits = digits_;
    for (int g = 0; g < fifteen::kGroups; ++g) lookup_[g] = tables_->byCells[g].data();
    board_ = start_;
    straightIndex_.fill(0);
    reflectedIndex_.fill(0);
    Frame& root = path_[0];
    for (int c = 0; c < 16; ++c) {
        const int t = board_[c];
        if (t == 0) {
            root.blank = static_cast<int8_t>(c);
            continue;
        }
        straightIndex_[digits.group[t]] += static_cast<uint32_t>(c) << digits.shift[t];
        reflectedIndex_[digits.reflectedGroup[t]] += static_cast<uint32_t>(Reflect(c)) << digits.reflectedShift[t];
    }
    root.parent = -1;
    root.nextDirection = 0;
    root.movedTile = 0;
    root.straightSum = root.reflectedSum = 0;
    for (int g = 0; g < fifteen::kGroups; ++g) {
        root.straight[g] = lookup_[g][straightIndex_[g]];
        root.reflected[g] = lookup_[g][reflectedIndex_[g]];
        root.straightSum = static_cast<uint8_t>(root.straightSum + root.straight[g]);
        root.reflectedSum = static_cast<uint8_t>(root.reflectedSum + root.reflected[g]);
    }
    bound_ = std::max(root.straightSum, root.reflectedSum);
    StartPass();
    return true;
}

void FifteenSearch::StartPass() {
    depth_ = 0;
    path_[0].nextDirection = 0;
    nextBound_ = INT_MAX;
}

void FifteenSearch::Move(int tile, int from, int to) {
    const TileDigits& digits = digits_;
    board_[to] = static_cast<uint8_t>(tile);
    board_[from] = 0;
    straightIndex_[digits.group[tile]] += Delta(from, to, digits.shift[tile]);
    reflectedIndex_[digits.reflectedGroup[tile]] += Delta(Reflect(from), Reflect(to), digits.reflectedShift[tile]);
}

SearchProgress FifteenSearch::Step(int64_t work) {
    if (state_ != SearchProgress::Running) return state_;
    if (!Ready(work)) return state_;
    const TileDigits& digits = digits_;
    while (work-- > 0) {
        Frame& f = path_[depth_];
        if (f.nextDirection == 4) {
            if (depth_ == 0) {
                if (nextBound_ == INT_MAX) return state_ = SearchProgress::Failed;
                bound_ = nextBound_;
                StartPass();
                continue;
            }
            Move(f.movedTile, path_[depth_ - 1].blank, f.blank);  // the tile goes back where it came from
            --depth_;
            continue;
        }
        const int to = kNeighbours[f.blank][f.nextDirection++];
        if (to < 0) {
            f.nextDirection = 4;
            continue;
        }
        if (to == f.parent) continue;
        if (budget_ != kNoBudget && nodes_ >= budget_) return state_ = SearchProgress::Failed;
        ++nodes_;
        const int tile = board_[to];
        Move(tile, to, f.blank);
        const int g = digits.group[tile];
        const uint8_t straight = lookup_[g][straightIndex_[g]];
        const int straightSum = f.straightSum - f.straight[g] + straight;
        const int depth = depth_ + 1;
        if (depth + straightSum > bound_) {
            nextBound_ = std::min(nextBound_, depth + straightSum);
            Move(tile, f.blank, to);
            continue;
        }
        const int rg = digits.reflectedGroup[tile];
        const uint8_t reflected = lookup_[rg][reflectedIndex_[rg]];
        const int reflectedSum = f.reflectedSum - f.reflected[rg] + reflected;
        if (depth + reflectedSum > bound_) {
            nextBound_ = std::min(nextBound_, depth + reflectedSum);
            Move(tile, f.blank, to);
            continue;
        }
        Frame& child = path_[depth];
        child.straight = f.straight;
        child.reflected = f.reflected;
        child.straight[g] = straight;
        child.reflected[rg] = reflected;
        child.straightSum = static_cast<uint8_t>(straightSum);
        child.reflectedSum = static_cast<uint8_t>(reflectedSum);
        child.blank = static_cast<int8_t>(to);
        child.parent = f.blank;
        child.nextDirection = 0;
        child.movedTile = static_cast<int8_t>(tile);
        depth_ = depth;
        if (straightSum == 0) {
            steps_.clear();
            for (int d = 1; d <= depth_; ++d) steps_.push_back(path_[d].movedTile);
            return state_ = SearchProgress::Solved;
        }
    }
    return state_;
}
