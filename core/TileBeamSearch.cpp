#include "core/TileBeamSearch.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/TileRandom.h"

TileBeamSearch::Options TileBeamSearch::Hint(int size) {
    Options o;
    o.plan = TileReduceSearch::Hint(size);
    if (size <= 8) o.width = 250;
    // The beam leaves the plan a tidier board: half its pool serves as well.
    o.plan.phaseNodes /= 2;
    // A few deals leave a 4 x 4 whose optimal search runs to millions of
    // nodes (over 100 ms); past 100 000 the plan shrinks it to 3 x 3 line by
    // line instead, a few moves longer on those deals and the same elsewhere.
    o.plan.finishNodes = 100'000;
    o.shortenWindow = o.plan.shortenWindow;
    o.plan.shortenWindow = 0;  // the pass goes over the whole answer instead
    return o;
}

TileBeamSearch::TileBeamSearch(const TileLayout& start, Options options)
    : n_(start.size),
      cells_(start.size * start.size),
      options_(options),
      start_(start),
      geometry_(start.size) {
    static_assert(10 * 10 <= kBoardBytes);
    if (n_ < 5 || n_ > 10 || !IsSolvableLayout(start)) {
        state_ = SearchProgress::Failed;
        return;
    }
    options_.width = std::clamp(options_.width, 1, kMaxWidth);
    options_.rings = std::clamp(options_.rings, 1, n_ - 4);
    options_.maxDepth = std::max(0, options_.maxDepth);
    options_.hashBits = std::clamp(options_.hashBits, 10, 26);

    const size_t cells = static_cast<size_t>(cells_);
    const size_t width = static_cast<size_t>(options_.width);
    TileRandom random(0x7113u);
    zobrist_.resize(cells * cells);
    for (uint64_t& z : zobrist_) z = (static_cast<uint64_t>(random()) << 32) ^ random();
    for (int layer = 0; layer < 2; ++layer) {
        boards_[layer].resize(width * kBoardBytes);
        slots_[layer].resize(width);
    }
    candidates_.resize(width * 4);
    // Left unset: a depth's row is written before it is read, and most
    // beams stop long before their last depth, whose pages are then never
    // touched.
    trailSize_ = width * (static_cast<size_t>(options_.maxDepth) + 1);
    trail_.reset(new uint32_t[trailSize_]);
    seen_.resize(size_t{1} << options_.hashBits);
    freeSlots_ = seen_.size();
    counts_.resize(4096);
    weight_.resize(cells);
    ring_.resize(cells);
    moves_.resize(cells * 5);
    for (int cell = 0; cell < cells_; ++cell)
        for (int back = 0; back <= 4; ++back) {
            Moves& moves = moves_[static_cast<size_t>(cell) * 5 + static_cast<size_t>(back)];
            for (int d = 0; d < 4; ++d) {
                const int q = geometry_.Beside(cell)[static_cast<size_t>(d)];
                if (q >= 0 && d != back) moves.cells[moves.count++] = static_cast<uint8_t>(q);
            }
        }
    Start();
}

TileBeamSearch::~TileBeamSearch() = default;

size_t TileBeamSearch::Bytes() const {
    size_t bytes = zobrist_.size() * 8 + seen_.size() * 8 + candidates_.size() * sizeof(Candidate) +
                   trailSize_ * 4 + moves_.size() * sizeof(Moves) + weight_.size() + ring_.size() +
                   counts_.size() * 4;
    for (int layer = 0; layer < 2; ++layer)
        bytes += boards_[layer].size() + slots_[layer].size() * sizeof(Slot);
    return bytes;
}

// The deal as the beam's first layer.
void TileBeamSearch::Start() {
    for (int cell = 0; cell + 1 < cells_; ++cell) {
        const bool ring = std::min(cell / n_, cell % n_) < options_.rings;
        ring_[static_cast<size_t>(cell + 1)] = ring;
        weight_[static_cast<size_t>(cell + 1)] = static_cast<uint8_t>(ring ? 10 : options_.restTenths);
    }
    count_ = 1;

    uint8_t* board = BoardOf(0, 0);
    Slot& first = slots_[0][0];
    int ring = 0, weighted = 0;
    uint64_t hash = 0;
    for (int cell = 0; cell < cells_; ++cell) {
        const int t = start_.cells[static_cast<size_t>(cell)];
        board[cell] = static_cast<uint8_t>(t);
        if (t == 0) {
            first.blank = static_cast<uint8_t>(cell);
            continue;
        }
        const int d = geometry_.Distance(t - 1, cell);
        if (ring_[static_cast<size_t>(t)]) ring += d;
        weighted += weight_[static_cast<size_t>(t)] * d;
        hash ^= zobrist_[static_cast<size_t>(cell) * cells_ + t];
    }
    first.back = 4;
    first.ringDistance = ring;
    first.weighted = weighted;
    first.hash = hash;
    Seen(hash);
    bestRing_ = ring;
    bestDepth_ = bestSlot_ = 0;
    if (ring == 0 || options_.maxDepth == 0) HandOver(0, 0);
}

// False the first time a board's hash is met, true after. A run of eight
// taken slots gives its first to the new board.
bool TileBeamSearch::Seen(uint64_t hash) {
    const uint64_t key = hash | 1;
    const size_t mask = seen_.size() - 1;
    const size_t first = static_cast<size_t>(hash >> 17) & mask;
    if (freeSlots_ == 0 && first + 8 <= seen_.size()) {
        // A few depths in, every slot is taken: the board was seen if its
        // run holds it. The eight are compared without a branch each.
        const uint64_t* run = &seen_[first];
        const bool held = (run[0] == key) | (run[1] == key) | (run[2] == key) | (run[3] == key) |
                          (run[4] == key) | (run[5] == key) | (run[6] == key) | (run[7] == key);
        if (!held) seen_[first] = key;
        return held;
    }
    for (size_t i = 0; i < 8; ++i) {
        uint64_t& slot = seen_[(first + i) & mask];
        if (slot == key) return true;
        if (slot == 0) {
            slot = key;
            --freeSlots_;
            return false;
        }
    }
    seen_[first] = key;
    return false;
}

// The children of the current layer's boards from `first` to `end`, as
// candidates for the next depth.
void TileBeamSearch::Expand(int first, int end) {
    const uint8_t* distance = geometry_.Distances();
    const uint64_t* zobrist = zobrist_.data();
    const uint8_t* weight = weight_.data();
    const size_t cells = static_cast<size_t>(cells_);
    Candidate* out = candidates_.data() + candidateCount_;
    for (int slot = first; slot < end; ++slot) {
        const Slot& parent = slots_[cur_][static_cast<size_t>(slot)];
        const uint8_t* board = BoardOf(cur_, slot);
        const size_t blank = parent.blank;
        const Moves& moves = moves_[blank * 5 + parent.back];
        const int count = moves.count;
        for (int i = 0; i < count; ++i) {
            const size_t from = moves.cells[i], t = board[from];
            out[i] = {parent.hash ^ zobrist[from * cells + t] ^ zobrist[blank * cells + t],
                      parent.weighted +
                          weight[t] * (distance[(t - 1) * cells + blank] - distance[(t - 1) * cells + from]),
                      static_cast<uint32_t>(slot) << 8 | static_cast<uint32_t>(from)};
        }
        out += count;
    }
    candidateCount_ = static_cast<size_t>(out - candidates_.data());
}

// Drops the children met before, and finds the least and the most score
// of the rest. The table outgrows the nearest caches, so each child's slot
// is fetched a few children ahead.
void TileBeamSearch::DropSeen() {
    const size_t mask = seen_.size() - 1;
    Candidate* c = candidates_.data();
    size_t out = 0;
    int low = std::numeric_limits<int>::max(), high = std::numeric_limits<int>::min();
    for (size_t i = 0; i < candidateCount_; ++i) {
        if (i + 8 < candidateCount_)
            __builtin_prefetch(&seen_[static_cast<size_t>(c[i + 8].hash >> 17) & mask]);
        if (Seen(c[i].hash)) continue;
        low = std::min(low, c[i].score);
        high = std::max(high, c[i].score);
        c[out++] = c[i];
    }
    candidateCount_ = out;
    low_ = low;
    high_ = high;
}

// The best `width` children become the next layer.
void TileBeamSearch::NextLayer() {
    expanded_ = 0;
    if (candidateCount_ == 0 || depth_ >= options_.maxDepth || depth_ - bestDepth_ > options_.stall) {
        HandOver(bestDepth_, bestSlot_);
        return;
    }
    DropSeen();
    if (candidateCount_ == 0) {
        HandOver(bestDepth_, bestSlot_);
        return;
    }
    const size_t keep = std::min(candidateCount_, static_cast<size_t>(options_.width));
    if (keep < candidateCount_) Select(keep);
    const int next = 1 - cur_;
    ++depth_;
    const size_t row = static_cast<size_t>(depth_) * static_cast<size_t>(options_.width);
    const uint8_t* distance = geometry_.Distances();
    const size_t cells = static_cast<size_t>(cells_);
    for (size_t k = 0; k < keep; ++k) {
        const Candidate& c = candidates_[k];
        const Slot& parent = slots_[cur_][static_cast<size_t>(c.parent())];
        Slot& child = slots_[next][k];
        const uint8_t* parentBoard = BoardOf(cur_, c.parent());
        uint8_t* board = BoardOf(next, static_cast<int>(k));
        // The tile is read from the parent's board: read from the copy, it
        // would wait for the copy to be written.
        const size_t blank = parent.blank, from = c.from(), t = parentBoard[from];
        std::memcpy(board, parentBoard, kBoardBytes);
        board[blank] = static_cast<uint8_t>(t);
        board[from] = 0;
        const int delta = distance[(t - 1) * cells + blank] - distance[(t - 1) * cells + from];
        child.hash = c.hash;
        child.weighted = c.score;
        child.ringDistance = parent.ringDistance + (ring_[t] ? delta : 0);
        child.blank = static_cast<uint8_t>(from);
        const std::array<int8_t, 4>& beside = geometry_.Beside(static_cast<int>(from));
        child.back = static_cast<uint8_t>(std::find(beside.begin(), beside.end(), blank) - beside.begin());
        trail_[row + k] = (c.link & ~0xFFu) | static_cast<uint32_t>(t);
        if (child.ringDistance < bestRing_) {
            bestRing_ = child.ringDistance;
            bestDepth_ = depth_;
            bestSlot_ = static_cast<int>(k);
        }
    }
    candidateCount_ = 0;
    cur_ = next;
    count_ = static_cast<int>(keep);
    if (bestRing_ == 0) HandOver(bestDepth_, bestSlot_);
}

// Moves the `keep` candidates of least score to the front: a count of
// scores finds the cut, those below it and the first at it are kept (in the
// order they were met, so the choice among equals is the search's own).
void TileBeamSearch::Select(size_t keep) {
    Candidate* c = candidates_.data();
    const int low = low_, high = high_;
    const int bins = std::min(high - low + 1, static_cast<int>(counts_.size()));
    std::fill(counts_.begin(), counts_.begin() + bins, 0);
    auto bin = [&](int score) { return std::min(score - low, bins - 1); };
    for (size_t i = 0; i < candidateCount_; ++i) ++counts_[static_cast<size_t>(bin(c[i].score))];
    int cut = 0;
    size_t below = 0;
    while (below + static_cast<size_t>(counts_[static_cast<size_t>(cut)]) < keep)
        below += static_cast<size_t>(counts_[static_cast<size_t>(cut++)]);
    // Kept or not is a toss-up for each candidate, so every one is written
    // and only the kept move the end on: no branch to guess wrong (hence
    // & and |, where && and || would branch).
    size_t atCut = keep - below, out = 0;
    for (size_t i = 0; i < candidateCount_ && out < keep; ++i) {
        const int b = bin(c[i].score);
        const bool atTheCut = (b == cut) & (atCut > 0), take = (b < cut) | atTheCut;
        atCut -= atTheCut;
        c[out] = c[i];
        out += take;
    }
}

// The beam's way to the board at `depth` and `slot`, and the plan from there.
void TileBeamSearch::HandOver(int depth, int slot) {
    steps_.assign(static_cast<size_t>(depth), 0);
    for (int d = depth, s = slot; d > 0; --d) {
        const size_t i =
            static_cast<size_t>(d) * static_cast<size_t>(options_.width) + static_cast<size_t>(s);
        steps_[static_cast<size_t>(d - 1)] = static_cast<int>(trail_[i] & 0xFF);
        s = static_cast<int>(trail_[i] >> 8);
    }
    TileLayout board = start_;
    ApplyTileSteps(board, steps_);
    plan_ = std::make_unique<TileReduceSearch>(board, options_.plan);
}

// The plan's moves after the beam's, then the pass over the whole answer.
void TileBeamSearch::EndPlan() {
    steps_.insert(steps_.end(), plan_->steps().begin(), plan_->steps().end());
    plan_.reset();
    if (options_.shortenWindow <= 0) {
        state_ = SearchProgress::Solved;
        return;
    }
    shorten_ = std::make_unique<TilePathShortener>(
        start_, steps_, TilePathShortener::Options{options_.shortenWindow, 3000, 4});
}

SearchProgress TileBeamSearch::Step(int64_t work) {
    while (state_ == SearchProgress::Running && work > 0) {
        if (shorten_) {
            if (!shorten_->Step(work, nodes_)) return state_;
            steps_ = shorten_->steps();
            shorten_.reset();
            return state_ = SearchProgress::Solved;
        }
        if (plan_) {
            const int64_t before = plan_->nodes();
            const SearchProgress p = plan_->Step(work);
            nodes_ += plan_->nodes() - before;
            work -= std::max<int64_t>(plan_->nodes() - before, 1);
            if (p == SearchProgress::Running) continue;
            if (p == SearchProgress::Failed) return state_ = SearchProgress::Failed;
            EndPlan();
            continue;
        }
        const int end = expanded_ + static_cast<int>(std::min<int64_t>(count_ - expanded_, work));
        Expand(expanded_, end);
        work -= end - expanded_;
        nodes_ += end - expanded_;
        expanded_ = end;
        if (expanded_ == count_) NextLayer();
    }
    return state_;
}
