#include "core/TileReduceSearch.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "core/EightPuzzleTable.h"
#include "core/FifteenSearch.h"
#include "core/TileCells.h"

// ---- one phase: A* over boards in which only the phase's tiles count ----

class TileReduceSearch::PhaseSearch {
public:
    PhaseSearch(int n, int64_t capacity) : n_(n), capacity_(capacity), geometry_(n) {
        while (stride_ < static_cast<size_t>(n) * n) stride_ += 8;
        boards_.resize(static_cast<size_t>(capacity) * stride_);
        nodes_.resize(static_cast<size_t>(capacity));
        buckets_.assign(kBuckets, -1);
        size_t slots = 1;
        while (slots < static_cast<size_t>(capacity) * 2) slots <<= 1;
        slots_.assign(slots, Slot{});
        path_.reserve(static_cast<size_t>(capacity));
    }

    // Starts the phase from `board`, in the first `limit` boards of the pool.
    void Start(const std::vector<uint8_t>& board, const Phase& phase, int weightTenths, int restTenths,
               int64_t limit) {
        phase_ = &phase;
        weight_ = weightTenths;
        restWeight_ = restTenths;
        limit_ = static_cast<int32_t>(std::min(capacity_, limit));
        inPhase_.fill(0);
        for (size_t i = 0; i < phase.tiles.size(); ++i) inPhase_[phase.tiles[i]] = static_cast<uint8_t>(i + 1);
        int rest = 0;
        for (int cell = 0; cell < n_ * n_; ++cell)
            if (const int t = board[cell]; t != 0 && !inPhase_[t] && !phase.walls[cell]) rest += Distance(t, cell);
        count_ = 0;
        ClearQueue();
        ++stamp_;
        stampBits_ = static_cast<uint64_t>(stamp_) << 32;
        for (size_t i = 0; i < phase.tiles.size(); ++i)
            for (int cell = 0; cell < n_ * n_; ++cell)
                toHome_[i][cell] = static_cast<uint8_t>(Distance(phase.tiles[i], cell));
        std::copy(board.begin(), board.end(), boards_.begin());
        nodes_[0].parent = -1;
        nodes_[0].moved = 0;
        nodes_[0].parentBlank = kNoCell;
        nodes_[0].g = 0;
        nodes_[0].rest = static_cast<int16_t>(rest);
        MakeKey(0);
        Insert(nodes_[0].key, Hash(nodes_[0].key));
        count_ = 1;
        best_ = -1;
        const Away away = AwayOf(nodes_[0].key);
        Push(0, Estimate(away, away.distance, KeyByte(nodes_[0].key, phase.tiles.size())));
        startH_ = nodes_[0].h;
    }

    // Expands up to `work` nodes: Running, Solved (path() holds the moves and
    // board() the board at the end) or Failed (the pool is full, or no way).
    SearchProgress Step(int64_t& work, int64_t& nodes) {
        while (work > 0) {
            const int32_t at = Pop();
            if (at < 0) return SearchProgress::Failed;
            if (nodes_[at].h == 0) {
                Finish(at);
                return SearchProgress::Solved;
            }
            --work;
            ++nodes;
            const uint8_t* board = MakeBoard(at);
            const size_t count = phase_->tiles.size(), mask = slots_.size() - 1;
            const Key key = nodes_[static_cast<size_t>(at)].key;
            const int blank = KeyByte(key, count), parentBlank = nodes_[static_cast<size_t>(at)].parentBlank;
            // The children's keys first, each with a look ahead into the
            // hash table, so its memory is on the way while they are checked.
            std::array<Child, 4> children;
            size_t found = 0;
            for (int q : geometry_.Beside(blank)) {
                if (q < 0 || q == parentBlank || phase_->walls[q]) continue;
                Child& c = children[found++];
                c.from = q;
                c.key = key;
                if (const int t = board[q]; inPhase_[t]) MoveInKey(c.key, inPhase_[t] - 1u, q, blank);
                MoveInKey(c.key, count, blank, q);
                c.hash = Hash(c.key);
                __builtin_prefetch(&slots_[c.hash & mask]);
            }
            const Away away = AwayOf(key);
            for (size_t i = 0; i < found; ++i) {
                const Child& c = children[i];
                if (count_ == limit_) return SearchProgress::Failed;
                if (!Insert(c.key, c.hash)) continue;  // reached before
                const int32_t child = count_++;
                const int q = c.from, t = board[q];
                nodes_[child].parent = at;
                nodes_[child].moved = static_cast<uint8_t>(t);
                nodes_[child].parentBlank = static_cast<uint8_t>(blank);
                nodes_[child].g = static_cast<int16_t>(nodes_[at].g + 1);
                nodes_[child].rest = static_cast<int16_t>(
                    nodes_[at].rest + (inPhase_[t] ? 0 : Distance(t, blank) - Distance(t, q)));
                nodes_[static_cast<size_t>(child)].key = c.key;
                Push(child, EstimateChild(away, q, inPhase_[t], blank));
            }
        }
        return SearchProgress::Running;
    }

    const std::vector<int>& path() const { return path_; }
    // After a full pool: the first `percent` of the way (one move at least)
    // to the board nearest the phase's end that the search met, when that is
    // nearer than where the phase started. Less than all of it leaves the
    // next search room to find a better way for the rest.
    bool TakeBest(int percent) {
        if (best_ < 0 || nodes_[best_].h >= startH_) return false;
        // The shallowest board on the way at `keep` moves or more that is
        // still nearer than the start: each stretch kept brings the phase
        // nearer its end, so the phase cannot go round in circles.
        const int keep = std::max(1, nodes_[best_].g * percent / 100);
        int32_t node = best_;
        for (int32_t at = best_; nodes_[at].parent >= 0 && nodes_[at].g > keep; at = nodes_[at].parent)
            if (nodes_[nodes_[at].parent].h < startH_) node = nodes_[at].parent;
        Finish(node);
        return true;
    }
    const uint8_t* board() const { return end_; }

private:
    // The phase's tiles' cells, then the empty cell, the rest zero: two
    // words to copy, hash and compare, however many tiles the phase has.
    // Byte i is bits 8i.. of the words, so a move changes a key by two xors
    // (writing bytes into a word that is read next would stall the hash).
    // A phase has at most a line of tiles (10), so bytes 12-15 are free.
    struct Key {
        uint64_t w[2];
    };
    static int KeyByte(const Key& key, size_t i) { return static_cast<int>((key.w[i >> 3] >> (8 * (i & 7))) & 0xFF); }
    // Byte i goes from cell `from` to cell `to`.
    static void MoveInKey(Key& key, size_t i, int from, int to) {
        key.w[i >> 3] ^= static_cast<uint64_t>(from ^ to) << (8 * (i & 7));
    }
    static constexpr uint8_t kNoCell = 0xFF;
    // What the search keeps of a board besides its cells, in one record, so
    // a board taken from the open list costs one look into memory for it.
    struct Node {
        Key key;
        int32_t parent;  // -1 for the phase's first board
        int32_t next;    // the next board in the same bucket of the open list
        int16_t g, rest, h;
        uint8_t moved;        // the tile that moved to make this board
        uint8_t parentBlank;  // the parent's empty cell (kNoCell for the first board), not to go back to
    };
    struct Child {
        int from;  // the cell of the tile that moves into the gap
        Key key;
        uint64_t hash;
    };
    // A board's bytes in the pool: its cells rounded up to whole words for
    // the copy. Boards are kept by node: an expanded board's parent was
    // expanded first.
    size_t stride_ = 8;
    // A hash slot holds the key itself, so telling boards apart costs one
    // look into the table rather than a second into the pool; the phase's
    // stamp rides in the key's free top bytes (a slot of an older phase is
    // empty), so four slots share a cache line.
    struct Slot {
        uint64_t w0 = 0, w1 = 0;  // the key's words, w1 with the stamp in its top 32 bits
    };

    int Distance(int tile, int cell) const {
        return geometry_.Distance(tile - 1, cell);
    }

    uint8_t* Board(int32_t node) { return boards_.data() + static_cast<size_t>(node) * stride_; }
    // A board's cells are written when it is expanded (most boards queued
    // never are), from its parent's and the move that made it; the first
    // board's when the phase starts.
    uint8_t* MakeBoard(int32_t node) {
        const Node& record = nodes_[static_cast<size_t>(node)];
        uint8_t* b = Board(node);
        if (record.parent < 0) return b;
        CopyBoard(Board(record.parent), b);
        b[record.parentBlank] = record.moved;
        b[KeyByte(record.key, phase_->tiles.size())] = 0;
        return b;
    }
    void CopyBoard(const uint8_t* from, uint8_t* to) const {
        for (size_t i = 0; i < stride_; i += 8) std::memcpy(to + i, from + i, 8);
    }
    void MakeKey(int32_t node) {
        const uint8_t* b = Board(node);
        Key& key = nodes_[static_cast<size_t>(node)].key;
        key = Key{};
        const size_t count = phase_->tiles.size();
        for (int cell = 0; cell < n_ * n_; ++cell) {
            const uint8_t t = b[cell];
            if (t == 0)
                MoveInKey(key, count, 0, cell);
            else if (inPhase_[t])
                MoveInKey(key, inPhase_[t] - 1u, 0, cell);
        }
    }

    static uint64_t Hash(const Key& key) {
        uint64_t h = key.w[0] ^ (key.w[1] * 0x9E3779B97F4A7C15ull);
        h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
        h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 33);
    }

    // False when a board with the same key is already known.
    bool Insert(const Key& key, uint64_t hash) {
        const size_t mask = slots_.size() - 1;
        const uint64_t w1 = key.w[1] | stampBits_;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if ((s.w1 >> 32) != stamp_) {
                s.w0 = key.w[0];
                s.w1 = w1;
                return true;
            }
            if (s.w0 == key.w[0] && s.w1 == w1) return false;
        }
    }

    // The phase's tiles that are away from home on a board: their cells
    // and their distances home, worked out once for all its children.
    struct Away {
        int distance = 0;
        size_t count = 0;
        std::array<uint8_t, 16> cell, place;  // place: the tile's place in the key + 1
    };
    Away AwayOf(const Key& key) const {
        Away away;
        uint64_t word = key.w[0];
        for (size_t i = 0; i < phase_->tiles.size(); ++i, word >>= 8) {
            if (i == 8) word = key.w[1];
            const int cell = static_cast<int>(word & 0xFF);
            if (const int d = toHome_[i][cell]) {
                away.distance += d;
                away.cell[away.count] = static_cast<uint8_t>(cell);
                away.place[away.count++] = static_cast<uint8_t>(i + 1);
            }
        }
        return away;
    }

    // The phase's tiles' distances home, and the empty cell's walk to the
    // nearest of them that is not home (it must stand beside a tile before
    // that tile moves, and those moves move no tile that is away). `skip`:
    // the place + 1 of a tile of `away` that is home now, 0 for none.
    int Estimate(const Away& away, int distance, int gap, int skip = 0) const {
        if (distance == 0) return 0;
        const uint8_t* fromGap = geometry_.Distances() + static_cast<size_t>(gap) * n_ * n_;
        int approach = 1 << 20;
        for (size_t k = 0; k < away.count; ++k)
            if (away.place[k] != skip) approach = std::min(approach, fromGap[away.cell[k]] - 1);
        return distance + approach;
    }
    // The same for the child whose tile on `from` (of the phase's at `place`
    // + 1, or 0) moved into the parent's gap on `gap`.
    int EstimateChild(const Away& away, int from, int place, int gap) const {
        if (place == 0) return Estimate(away, away.distance, from);
        const std::array<uint8_t, 100>& toHome = toHome_[place - 1];
        const int distance = away.distance + toHome[gap] - toHome[from];
        // Away still, the tile stands beside the new gap: no walk to add.
        if (toHome[gap] != 0) return distance;
        return Estimate(away, distance, from, place);
    }

    void Push(int32_t node, int h) {
        if (best_ < 0 || h < nodes_[best_].h || (h == nodes_[best_].h && nodes_[node].g < nodes_[best_].g)) best_ = node;
        // The other tiles' distances count a little too: among equally short
        // ways to bring the phase home, the one that tidies the rest wins.
        const int f = std::min(nodes_[node].g * 10 + weight_ * h + restWeight_ * nodes_[node].rest, kBuckets - 1);
        nodes_[node].h = static_cast<int16_t>(h);
        nodes_[node].next = buckets_[f];
        buckets_[f] = node;
        low_ = std::min(low_, f);
        high_ = std::max(high_, f);
        ++queued_;
    }

    // The open node of least f, the last one queued among equals (most often
    // the child nearest the goal); -1 when none is left.
    int32_t Pop() {
        if (queued_ == 0) return -1;
        while (buckets_[low_] < 0) ++low_;
        const int32_t node = buckets_[low_];
        buckets_[low_] = nodes_[node].next;
        --queued_;
        return node;
    }

    void ClearQueue() {
        if (high_ >= low_) std::fill(buckets_.begin() + low_, buckets_.begin() + high_ + 1, -1);
        low_ = kBuckets - 1;
        high_ = 0;
        queued_ = 0;
    }

    void Finish(int32_t node) {
        path_.clear();
        for (int32_t at = node; nodes_[at].parent >= 0; at = nodes_[at].parent) path_.push_back(nodes_[at].moved);
        std::reverse(path_.begin(), path_.end());
        end_ = MakeBoard(node);
    }

    int n_;
    int64_t capacity_;
    TileCells geometry_;
    const Phase* phase_ = nullptr;
    int weight_ = 10, restWeight_ = 0;
    std::array<uint8_t, 101> inPhase_{};  // tile -> its place in the key + 1; 0: not the phase's
    // Per tile of the phase, in key order: each cell's distance to its home.
    std::array<std::array<uint8_t, 100>, 10> toHome_{};
    int32_t count_ = 0;
    int32_t limit_ = 0;  // this phase's share of the pool
    int32_t best_ = -1;
    int startH_ = 0;
    uint32_t stamp_ = 0;
    uint64_t stampBits_ = 0;  // stamp_ where a slot's w1 keeps it
    std::vector<uint8_t> boards_;
    std::vector<Node> nodes_;
    // The open list: one chain of nodes per f value (f is a whole number), so
    // a push and a pop cost no comparisons; f past the last bucket shares it.
    static constexpr int kBuckets = 1 << 18;
    std::vector<int32_t> buckets_;
    int low_ = kBuckets - 1, high_ = 0;
    int64_t queued_ = 0;
    std::vector<Slot> slots_;
    std::vector<int> path_;
    const uint8_t* end_ = nullptr;
};

// ---- the plan ----

TileReduceSearch::TileReduceSearch(const TileLayout& start, Options options)
    : n_(start.size), options_(options) {
    if (n_ < 3 || n_ > 10 || !IsSolvableLayout(start)) {
        state_ = SearchProgress::Failed;
        return;
    }
    board_.assign(start.cells.begin(), start.cells.end());
    start_ = start;
    finishSide_ = options_.finishWith4x4 && n_ >= 4 ? 4 : 3;
    search_ = std::make_unique<PhaseSearch>(n_, options_.phaseNodes);
    placer_ = std::make_unique<TilePlacer>(n_);
    NextLine();
}

TileReduceSearch::~TileReduceSearch() = default;

// The lines that may go next: the unsolved part's top row while it has more
// rows than the finish takes, its left column likewise. With both open each
// is tried (the row first); otherwise rows and columns take turns.
void TileReduceSearch::NextLine() {
    phases_.clear();
    phase_ = 0;
    const bool row = n_ - top_ > finishSide_, column = n_ - left_ > finishSide_;
    if (!row && !column) return;  // the finish's turn
    lineStart_ = board_;
    lineSteps_ = steps_.size();
    if (row && column && options_.trialNodes > 0)
        StartLine(true, true);
    else
        StartLine(row && (!column || top_ <= left_), false);
}

// Cuts the line into phases and starts the first.
void TileReduceSearch::StartLine(bool row, bool trial) {
    row_ = row;
    trial_ = trial;
    std::vector<uint8_t> walls(static_cast<size_t>(n_) * n_, 0);
    for (int cell = 0; cell < n_ * n_; ++cell)
        if (cell / n_ < top_ || cell % n_ < left_) walls[cell] = 1;
    std::vector<uint8_t> cells;
    for (int k = row ? left_ : top_; k < n_; ++k)
        cells.push_back(static_cast<uint8_t>(row ? top_ * n_ + k : k * n_ + left_));
    phases_.clear();
    std::vector<uint8_t> tiles;
    for (size_t i = 0; i < cells.size(); ++i) {
        tiles.push_back(static_cast<uint8_t>(cells[i] + 1));
        const bool pairsWithNext = options_.pairLastTwo && i + 2 == cells.size();
        const bool last = i + 1 == cells.size();
        if (!pairsWithNext && (last || (i + 1) % options_.tilesPerPhase == 0)) phases_.push_back({tiles, walls});
    }
    phase_ = 0;
    StartPhase();
}

void TileReduceSearch::StartPhase() {
    weight_ = options_.weightTenths;
    search_->Start(board_, phases_[phase_], weight_, options_.restTenths, PhaseLimit());
}

// The line is home. A tried line's cost is its moves and what it leaves to
// do; once both are tried the cheaper (the row on a tie) is kept as it was
// found, and the other line is left for later.
void TileReduceSearch::LineDone() {
    if (!trial_) {
        ++(row_ ? top_ : left_);
        NextLine();
        return;
    }
    TileLayout rest(n_);
    std::copy(board_.begin(), board_.end(), rest.cells.begin());
    const int64_t cost = static_cast<int64_t>(steps_.size() - lineSteps_) * 10 +
                         static_cast<int64_t>(options_.restAheadTenths) * TileLowerBound(rest);
    if (row_) {
        rowCost_ = cost;
        rowBoard_ = board_;
        rowSteps_.assign(steps_.begin() + static_cast<std::ptrdiff_t>(lineSteps_), steps_.end());
        board_ = lineStart_;
        steps_.resize(lineSteps_);
        StartLine(false, true);
        return;
    }
    if (rowCost_ <= cost) {
        board_ = rowBoard_;
        steps_.resize(lineSteps_);
        steps_.insert(steps_.end(), rowSteps_.begin(), rowSteps_.end());
        ++top_;
    } else {
        ++left_;
    }
    NextLine();
}
bool TileReduceSearch::StartFinish() {
    // The unsolved square in the bottom right, renumbered as a small board.
    const int side = finishSide_, offset = n_ - side;
    TileLayout small(side);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            const int t = board_[static_cast<size_t>((r + offset) * n_ + c + offset)];
            if (t == 0) continue;
            const int home = t - 1;
            small(r, c) = (home / n_ - offset) * side + (home % n_ - offset) + 1;
        }
    if (side == 4)
        finish_ = std::make_unique<FifteenSearch>(small, options_.finishNodes);
    else
        finish_ = std::make_unique<EightSearch>(small);
    return true;
}

void TileReduceSearch::AppendFinish(const std::vector<int>& smallSteps, int side) {
    const int offset = n_ - side;
    for (int s : smallSteps) {
        const int r = (s - 1) / side + offset, c = (s - 1) % side + offset;
        steps_.push_back(r * n_ + c + 1);
    }
}

SearchProgress TileReduceSearch::Step(int64_t work) {
    while (state_ == SearchProgress::Running && work > 0) {
        if (shorten_) {
            const int64_t before = nodes_;
            if (!shorten_->Step(work, nodes_)) return state_;
            steps_ = shorten_->steps();
            shorten_.reset();
            work -= nodes_ - before;
            return state_ = SearchProgress::Solved;
        }
        if (phase_ < phases_.size()) {
            const SearchProgress p = search_->Step(work, nodes_);
            if (p == SearchProgress::Running) return state_;
            if (p == SearchProgress::Failed) {
                // A full pool: keep the way to the board nearest the phase's
                // end and go on from there; failing that, the same phase greedier.
                if (search_->TakeBest(options_.keepPercent)) {
                    for (int t : search_->path()) steps_.push_back(t);
                    std::copy(search_->board(), search_->board() + board_.size(), board_.begin());
                    search_->Start(board_, phases_[phase_], weight_, options_.restTenths, PhaseLimit());
                    continue;
                }
                if (weight_ < 1000) {
                    weight_ *= 3;
                    search_->Start(board_, phases_[phase_], weight_, options_.restTenths, PhaseLimit());
                    continue;
                }
                // Even the greediest search met no nearer board: the phase's
                // tiles go home by rule, a longer way but a sure one.
                if (!placer_->Place(board_, phases_[phase_].tiles, phases_[phase_].walls, steps_))
                    return state_ = SearchProgress::Failed;
            } else {
                for (int t : search_->path()) steps_.push_back(t);
                std::copy(search_->board(), search_->board() + board_.size(), board_.begin());
            }
            if (++phase_ < phases_.size())
                StartPhase();
            else
                LineDone();
            continue;
        }
        if (!finish_) StartFinish();
        const int64_t before = finish_->nodes();
        const SearchProgress p = finish_->Step(work);
        nodes_ += finish_->nodes() - before;
        work -= std::max<int64_t>(finish_->nodes() - before, 1);
        if (p == SearchProgress::Running) continue;
        if (p == SearchProgress::Solved) {
            AppendFinish(finish_->steps(), finishSide_);
            if (options_.shortenWindow <= 0) return state_ = SearchProgress::Solved;
            shorten_ = std::make_unique<TilePathShortener>(
                start_, steps_, TilePathShortener::Options{options_.shortenWindow, 3000, 4});
            continue;
        }
        if (finishSide_ == 3) return state_ = SearchProgress::Failed;
        // The 4 x 4 finish ran past its budget: lines down to 3 x 3, then the 3 x 3 table.
        finish_.reset();
        finishSide_ = 3;
        NextLine();
    }
    return state_;
}
