#include "core/FifteenSearch.h"

#include <algorithm>
#include <climits>

namespace {

constexpr std::array<std::array<int8_t, 4>, 16> Neighbours() {
    std::array<std::array<int8_t, 4>, 16> n{};
    for (int p = 0; p < 16; ++p) {
        const int r = p / 4, c = p % 4;
        n[p] = {static_cast<int8_t>(r > 0 ? p - 4 : -1), static_cast<int8_t>(r < 3 ? p + 4 : -1),
                static_cast<int8_t>(c > 0 ? p - 1 : -1), static_cast<int8_t>(c < 3 ? p + 1 : -1)};
    }
    return n;
}
constexpr auto kNeighbours = Neighbours();

constexpr int Reflect(int cell) {
    return (cell % 4) * 4 + cell / 4;
}
// The tile whose home is the reflection of tile t's home.
constexpr int ReflectTile(int t) {
    return Reflect(t - 1) + 1;
}

struct GroupIndex {
    std::array<int8_t, 16> group{}, slot{};
    GroupIndex() {
        group.fill(-1);
        for (int g = 0; g < fifteen::kGroups; ++g)
            for (size_t i = 0; i < fifteen::Groups()[g].size(); ++i) {
                group[fifteen::Groups()[g][i]] = static_cast<int8_t>(g);
                slot[fifteen::Groups()[g][i]] = static_cast<int8_t>(i);
            }
    }
};
const GroupIndex& Index() {
    static const GroupIndex index;
    return index;
}

int Sum(const std::array<uint8_t, fifteen::kGroups>& v) {
    int s = 0;
    for (uint8_t x : v) s += x;
    return s;
}

}  // namespace

FifteenSearch::FifteenSearch(const TileLayout& start, int64_t nodeBudget) : budget_(nodeBudget) {
    if (start.size != 4 || !IsSolvableLayout(start)) {
        state_ = SearchProgress::Failed;
        return;
    }
    for (int i = 0; i < 16; ++i) start_[i] = static_cast<uint8_t>(start.cells[i]);
    goal_ = IsGoalLayout(start);
    if (goal_) state_ = SearchProgress::Solved;
}

bool FifteenSearch::Ready(int64_t& work) {
    if (tables_) return true;
    tables_ = fifteen::Shared();
    if (!tables_) tables_ = fifteen::LoadSharedFromCache();
    if (!tables_) {
        if (!builder_) builder_ = std::make_unique<fifteen::PatternTableBuilder>();
        const int64_t slice = std::max<int64_t>(work, 1);
        work -= slice;
        if (!builder_->Step(slice)) return false;
        tables_ = fifteen::PublishBuilt(builder_->Take());
        builder_.reset();
    }
    board_ = start_;
    for (int c = 0; c < 16; ++c) position_[board_[c]] = static_cast<uint8_t>(c);
    Frame& root = path_[0];
    root.blank = static_cast<int8_t>(position_[0]);
    root.parent = -1;
    root.nextDirection = 0;
    root.movedTile = 0;
    for (int g = 0; g < fifteen::kGroups; ++g) {
        root.straight[g] = GroupValue(g, false);
        root.reflected[g] = GroupValue(g, true);
    }
    bound_ = std::max(Sum(root.straight), Sum(root.reflected));
    StartPass();
    return true;
}

void FifteenSearch::StartPass() {
    depth_ = 0;
    path_[0].nextDirection = 0;
    nextBound_ = INT_MAX;
}

uint8_t FifteenSearch::GroupValue(int group, bool reflected) const {
    const std::vector<int>& tiles = fifteen::Groups()[group];
    uint8_t cells[fifteen::kMaxGroupTiles];
    for (size_t i = 0; i < tiles.size(); ++i) {
        // On the reflected board tile t stands where its mirror tile stands, mirrored.
        cells[i] = reflected ? static_cast<uint8_t>(Reflect(position_[ReflectTile(tiles[i])]))
                             : position_[tiles[i]];
    }
    return tables_->table[group][fifteen::PlacementRank(cells, static_cast<int>(tiles.size()))];
}

void FifteenSearch::Move(int from, int to) {
    const uint8_t tile = board_[from];
    board_[to] = tile;
    board_[from] = 0;
    position_[tile] = static_cast<uint8_t>(to);
    position_[0] = static_cast<uint8_t>(from);
}

SearchProgress FifteenSearch::Step(int64_t work) {
    if (state_ != SearchProgress::Running) return state_;
    if (!Ready(work)) return state_;
    const GroupIndex& index = Index();
    while (work-- > 0) {
        Frame& f = path_[depth_];
        if (f.nextDirection == 4) {
            if (depth_ == 0) {
                if (nextBound_ == INT_MAX) return state_ = SearchProgress::Failed;
                bound_ = nextBound_;
                StartPass();
                continue;
            }
            Move(path_[depth_ - 1].blank, f.blank);  // the tile goes back where it came from
            --depth_;
            continue;
        }
        const int to = kNeighbours[f.blank][f.nextDirection++];
        if (to < 0 || to == f.parent) continue;
        if (budget_ != kNoBudget && nodes_ >= budget_) return state_ = SearchProgress::Failed;
        ++nodes_;
        const int tile = board_[to];
        Move(to, f.blank);
        Frame& child = path_[depth_ + 1];
        child.straight = f.straight;
        child.reflected = f.reflected;
        const int g = index.group[tile], mirror = ReflectTile(tile);
        child.straight[g] = GroupValue(g, false);
        child.reflected[index.group[mirror]] = GroupValue(index.group[mirror], true);
        const int h = std::max(Sum(child.straight), Sum(child.reflected));
        const int f2 = depth_ + 1 + h;
        if (f2 > bound_) {
            nextBound_ = std::min(nextBound_, f2);
            Move(f.blank, to);
            continue;
        }
        child.blank = static_cast<int8_t>(to);
        child.parent = f.blank;
        child.nextDirection = 0;
        child.movedTile = static_cast<int8_t>(tile);
        ++depth_;
        if (h == 0) {
            steps_.clear();
            for (int d = 1; d <= depth_; ++d) steps_.push_back(path_[d].movedTile);
            return state_ = SearchProgress::Solved;
        }
    }
    return state_;
}
