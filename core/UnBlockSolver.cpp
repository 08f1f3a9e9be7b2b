#include "core/UnBlockSolver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>

#include "engine/base/Log.h"

BoardSolution::BoardSolution(int moveCount, std::vector<UnblockState> startFirst) : MoveCount(moveCount) {
    // The start ends on top of the stack.
    Moves.assign(startFirst.rbegin(), startFirst.rend());
}

std::optional<UnblockState> BoardSolution::Pop() {
    if (Moves.empty()) return std::nullopt;
    if (curBoard_) backup.push_back(*curBoard_);
    curBoard_ = Moves.back();
    Moves.pop_back();
    return curBoard_;
}

std::optional<UnblockState> BoardSolution::Restore() {
    if (backup.empty()) return std::nullopt;
    if (curBoard_) Moves.push_back(*curBoard_);
    curBoard_ = backup.back();
    backup.pop_back();
    return curBoard_;
}

void BoardSolution::RestoreAll() {
    while (!backup.empty()) Restore();
}

namespace {

// The search keeps a state as the leads of the blocks that can slide, three
// bits each, 21 to a word: one word for any stage of the game, more for a
// board crowded with single cells. Every other block keeps its start lead.
class LeadKeys {
public:
    explicit LeadKeys(const UnblockState& start) : leads_(start.Blocks().size()) {
        const std::vector<UnblockBlock>& blocks = start.Blocks();
        slot_.assign(blocks.size(), -1);
        int slots = 0;
        for (size_t i = 0; i < blocks.size(); ++i) {
            leads_[i] = blocks[i].Lead();
            // A lead outside 0..7 means the block is not wholly on the grid: it never slides.
            if (!blocks[i].obstacle && leads_[i] >= 0 && leads_[i] < 8) slot_[i] = slots++;
        }
        words_ = std::max<size_t>(1, (size_t(slots) + kPerWord - 1) / kPerWord);
    }

    size_t Words() const { return words_; }
    void Encode(const UnblockState& state, uint64_t* key) const {
        std::fill(key, key + words_, 0);
        for (size_t i = 0; i < slot_.size(); ++i)
            if (slot_[i] >= 0) Set(key, i, state.Blocks()[i].Lead());
    }
    // The key after block i slides to lead `to`. Only a block with a slot slides.
    void Set(uint64_t* key, size_t i, int to) const {
        const int k = slot_[i];
        uint64_t& word = key[size_t(k / kPerWord)];
        const int shift = 3 * (k % kPerWord);
        word = (word & ~(uint64_t(7) << shift)) | (uint64_t(to) << shift);
    }
    // Puts `state` (a state of the same stage) at the leads of `key`.
    void Decode(const uint64_t* key, UnblockState& state) {
        for (size_t i = 0; i < slot_.size(); ++i) {
            const int k = slot_[i];
            if (k >= 0) leads_[i] = int((key[size_t(k / kPerWord)] >> (3 * (k % kPerWord))) & 7);
        }
        state.SetLeads(leads_.data());
    }

private:
    static constexpr int kPerWord = 21;
    std::vector<int> slot_;   // block -> its field in the key, -1 for none
    std::vector<int> leads_;  // scratch for Decode; start leads for blocks without a field
    size_t words_ = 1;
};

// The states reached, in the order the search reaches them, which is the
// breadth-first queue: keys in one flat array, the node each was reached
// from, and an open-addressing set of node numbers over the keys.
class NodeStore {
public:
    explicit NodeStore(size_t words) : words_(words), table_(size_t(1) << kStartBits, kEmpty) {}

    size_t Size() const { return parent_.size(); }
    const uint64_t* Key(uint32_t node) const { return keys_.data() + node * words_; }
    uint32_t Parent(uint32_t node) const { return parent_[node]; }

    // A node with no entry in the set (the start).
    void AddUnlisted(const uint64_t* key, uint32_t parent) {
        keys_.insert(keys_.end(), key, key + words_);
        parent_.push_back(parent);
    }
    // Adds a node for `key` unless one is listed for it already; false then.
    bool AddNew(const uint64_t* key, uint32_t parent) {
        if (2 * (listed_ + 1) > table_.size()) Grow();
        size_t at = Slot(key);
        for (; table_[at] != kEmpty; at = (at + 1) & (table_.size() - 1))
            if (std::equal(key, key + words_, Key(table_[at]))) return false;
        table_[at] = uint32_t(Size());
        ++listed_;
        AddUnlisted(key, parent);
        return true;
    }

private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    static constexpr int kStartBits = 12;

    size_t Slot(const uint64_t* key) const {
        uint64_t h = 0;
        for (size_t w = 0; w < words_; ++w) h = (h ^ key[w]) * 0x9E3779B97F4A7C15ull;
        return size_t(h >> (64 - bits_));
    }
    void Grow() {
        ++bits_;
        std::vector<uint32_t> old(size_t(1) << bits_, kEmpty);
        old.swap(table_);
        for (uint32_t node : old) {
            if (node == kEmpty) continue;
            size_t at = Slot(Key(node));
            while (table_[at] != kEmpty) at = (at + 1) & (table_.size() - 1);
            table_[at] = node;
        }
    }

    size_t words_;
    std::vector<uint64_t> keys_;
    std::vector<uint32_t> parent_;
    std::vector<uint32_t> table_;
    size_t listed_ = 0;
    int bits_ = kStartBits;
};

}  // namespace

std::optional<BoardSolution> UnBlockSolver::Solver(const UnblockState& initial) {
    if (initial.Blocks().empty()) {
        eng::LogWarning("UnBlockSolver: the board has no blocks");
        return std::nullopt;
    }
    using Clock = std::chrono::steady_clock;
    // The line per node is only timed and written when someone reads it.
    const bool logged = eng::LogWanted(eng::LogLevel::Debug);
    LeadKeys codec(initial);
    const size_t words = codec.Words();
    NodeStore nodes(words);
    std::vector<uint64_t> key(words), next(words);
    codec.Encode(initial, key.data());
    nodes.AddUnlisted(key.data(), 0);  // the start is not put in the set
    UnblockState state = initial;
    for (uint32_t node = 0; node < nodes.Size(); ++node) {
        const Clock::time_point began = logged ? Clock::now() : Clock::time_point{};
        std::copy_n(nodes.Key(node), words, key.begin());
        codec.Decode(key.data(), state);
        if (state.Blocks()[0].col > 3) {
            std::vector<UnblockState> path;
            for (uint32_t m = node;; m = nodes.Parent(m)) {
                codec.Decode(nodes.Key(m), state);
                path.push_back(state);
                if (m == 0) break;
            }
            std::reverse(path.begin(), path.end());
            const int moves = int(path.size()) - 1;
            return BoardSolution(moves, std::move(path));
        }
        state.ForEachMove([&](const UnblockMove& move) {
            std::copy(key.begin(), key.end(), next.begin());
            codec.Set(next.data(), size_t(move.block), move.to);
            nodes.AddNew(next.data(), node);
        });
        if (!logged) continue;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        char line[64];
        std::snprintf(line, sizeof line, "%u         %.3f", node, ms);
        eng::LogDebug(line);
    }
    return std::nullopt;
}
