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

// The loop works on copies in locals: a store to the board of bytes could
// otherwise change any member as far as the compiler knows, and each would be
// read again after every move. A child is weighed by its indices before the
// tile moves, so a child the bound cuts off costs no move there and back.
SearchProgress FifteenSearch::Step(int64_t work) {
    if (state_ != SearchProgress::Running) return state_;
    if (!Ready(work)) return state_;
    const TileDigits digits = digits_;
    const std::array<const uint8_t*, fifteen::kGroups> lookup = lookup_;
    std::array<uint8_t, 16> board = board_;
    std::array<uint32_t, fifteen::kGroups> straightIndex = straightIndex_, reflectedIndex = reflectedIndex_;
    int depth = depth_, bound = bound_, nextBound = nextBound_;
    int64_t nodes = nodes_;
    const int64_t budget = budget_ == kNoBudget ? INT64_MAX : budget_;
    // The indices with `tile` moved from one cell to the other.
    auto straightAfter = [&](int tile, int from, int to) {
        return straightIndex[digits.group[tile]] + Delta(from, to, digits.shift[tile]);
    };
    auto reflectedAfter = [&](int tile, int from, int to) {
        return reflectedIndex[digits.reflectedGroup[tile]] + Delta(Reflect(from), Reflect(to), digits.reflectedShift[tile]);
    };
    auto move = [&](int tile, int from, int to) {
        straightIndex[digits.group[tile]] = straightAfter(tile, from, to);
        reflectedIndex[digits.reflectedGroup[tile]] = reflectedAfter(tile, from, to);
        board[to] = static_cast<uint8_t>(tile);
        board[from] = 0;
    };
    // The tables are far larger than the caches, so nearly every look-up is
    // a miss; asking for every child's entries as a board is entered lets the
    // misses overlap instead of coming one after the other.
    auto fetchChildren = [&](const Frame& f) {
        for (const int8_t from : kNeighbours[f.blank]) {
            if (from < 0) break;
            if (from == f.parent) continue;
            const int tile = board[from];
            __builtin_prefetch(lookup[digits.group[tile]] + straightAfter(tile, from, f.blank));
            __builtin_prefetch(lookup[digits.reflectedGroup[tile]] + reflectedAfter(tile, from, f.blank));
        }
    };
    if (depth == 0 && path_[0].nextDirection == 0) fetchChildren(path_[0]);
    while (work-- > 0) {
        Frame& f = path_[depth];
        if (f.nextDirection == 4) {
            if (depth == 0) {
                if (nextBound == INT_MAX) {
                    state_ = SearchProgress::Failed;
                    break;
                }
                bound = nextBound;  // the next pass
                nextBound = INT_MAX;
                f.nextDirection = 0;
                fetchChildren(f);
                continue;
            }
            move(f.movedTile, path_[depth - 1].blank, f.blank);  // the tile goes back where it came from
            --depth;
            continue;
        }
        const int to = kNeighbours[f.blank][f.nextDirection++];
        if (to < 0) {
            f.nextDirection = 4;
            continue;
        }
        if (to == f.parent) continue;
        if (nodes >= budget) {
            state_ = SearchProgress::Failed;
            break;
        }
        ++nodes;
        const int tile = board[to];
        const int g = digits.group[tile];
        const uint8_t straight = lookup[g][straightAfter(tile, to, f.blank)];
        const int straightSum = f.straightSum - f.straight[g] + straight;
        if (depth + 1 + straightSum > bound) {
            nextBound = std::min(nextBound, depth + 1 + straightSum);
            continue;
        }
        const int rg = digits.reflectedGroup[tile];
        const uint8_t reflected = lookup[rg][reflectedAfter(tile, to, f.blank)];
        const int reflectedSum = f.reflectedSum - f.reflected[rg] + reflected;
        if (depth + 1 + reflectedSum > bound) {
            nextBound = std::min(nextBound, depth + 1 + reflectedSum);
            continue;
        }
        move(tile, to, f.blank);
        Frame& child = path_[++depth];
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
        if (straightSum == 0) {
            steps_.clear();
            for (int d = 1; d <= depth; ++d) steps_.push_back(path_[d].movedTile);
            state_ = SearchProgress::Solved;
            break;
        }
        fetchChildren(child);
    }
    board_ = board;
    straightIndex_ = straightIndex;
    reflectedIndex_ = reflectedIndex;
    depth_ = depth;
    bound_ = bound;
    nextBound_ = nextBound;
    nodes_ = nodes;
    return state_;
}
