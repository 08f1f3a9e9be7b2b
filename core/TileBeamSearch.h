#pragma once
// A second search for boards above 4 x 4: a beam over whole boards tidies
// the deal, then the line-by-line plan (TileReduceSearch) solves the board
// from there, and the shortening pass goes over the whole answer.
//
// The beam keeps, at each depth, the `width` boards of least weighted
// distance among the children of the boards it kept one depth before: the
// first `rings` rings' tiles' distances home counted whole, the other
// tiles' a little. Every board it keeps has made the same number of moves,
// so the score needs no g term. Tiles of many lines travel home at once,
// which a line-at-a-time plan cannot do; the beam cannot turn a line's last
// tiles into place, so it stops once `stall` depths meet no board with the
// rings' tiles nearer home (or after `maxDepth` moves, or when every child
// was met before) and hands the board with them nearest home to the plan.
// The plan ends with the optimal 4 x 4 search and always solves, so every
// deal is solved.
//
// Boards seen before are dropped through a fixed table of their hashes (a
// lossy one: a full probe run overwrites, at worst letting a board be
// met twice). Memory is fixed when the search is made: two layers of
// boards, the candidates, a parent and a move per board per depth and the
// hash table; the plan, with its own fixed pool, is made at the hand-over.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/TileCells.h"
#include "core/TilePathShortener.h"
#include "core/TileReduceSearch.h"
#include "core/TileSearch.h"

class TileBeamSearch : public TileSearch {
public:
    struct Options {
        int width = 500;                 // boards kept per depth
        int rings = 2;                   // rings whose tiles count whole
        int restTenths = 4;              // weight of the other tiles' distances, the rings' tiles' being 10
        int maxDepth = 600;              // moves the beam may make
        int stall = 20;                  // depths without the rings' tiles nearer home before the beam stops
        int hashBits = 16;               // 2^bits slots in the table of boards seen
        int shortenWindow = 28;          // of the pass over the whole answer; 0: none
        TileReduceSearch::Options plan;  // from the beam's board on (its own pass left out)
    };
    // The hint's beam (measured on random deals, bench_core_TileSolvers):
    // 500 boards (250 on 8 x 8, where the plan alone is quick), two rings,
    // a 4 x 4 finish of at most 100 000 nodes, and the game's hint from this
    // size up.
    static Options Hint(int size);
    static constexpr int kHintFrom = 8;

    TileBeamSearch(const TileLayout& start, Options options);
    ~TileBeamSearch() override;
    SearchProgress Step(int64_t work) override;
    bool optimal() const override { return false; }

    // Bytes held for the beam's own tables (not the plan's, made at the hand-over).
    size_t Bytes() const;

private:
    // A child met while expanding a depth. The cut reads every one, so it
    // is kept to 16 bytes.
    struct Candidate {
        uint64_t hash;
        int32_t score;
        uint32_t link;  // its parent's slot in the current layer << 8 | the cell whose tile moves
        int parent() const { return static_cast<int>(link >> 8); }
        size_t from() const { return link & 0xFF; }
    };
    // A board of a layer besides its cells.
    struct Slot {
        uint64_t hash;
        int32_t weighted;      // the score
        int32_t ringDistance;  // the rings' tiles' distance home
        uint8_t blank;         // the empty cell
        uint8_t back;          // which of TileCells::Beside(blank) it left; 4: none
    };
    // The cells whose tiles may move into the empty cell, in the order of
    // TileCells::Beside, but for the move back: per empty cell and `back`.
    struct Moves {
        uint8_t count;
        uint8_t cells[4];
    };
    static constexpr int kMaxWidth = 1 << 24;  // what a candidate's parent can hold
    // Boards lie this far apart whatever their size: a copy of a known
    // length is a few moves of the processor, not a call.
    static constexpr size_t kBoardBytes = 112;

    void Start();
    void Expand(int first, int end);
    void NextLayer();
    void Select(size_t keep);
    void HandOver(int depth, int slot);
    void EndPlan();
    void DropSeen();
    [[gnu::always_inline]] inline bool Seen(uint64_t hash);
    uint8_t* BoardOf(int layer, int slot) {
        return boards_[layer].data() + static_cast<size_t>(slot) * kBoardBytes;
    }

    int n_, cells_;
    Options options_;
    TileLayout start_;
    TileCells geometry_;
    std::vector<Moves> moves_;
    std::vector<uint8_t> weight_, ring_;  // per tile: tenths its distance counts; one of the rings'?
    std::vector<uint64_t> zobrist_;       // per cell and tile
    // The current layer (cur_) and the next: boards (cell -> tile) and the rest of each.
    std::vector<uint8_t> boards_[2];
    std::vector<Slot> slots_[2];
    int cur_ = 0, count_ = 0, expanded_ = 0, depth_ = 0;
    int bestRing_ = 0, bestDepth_ = 0, bestSlot_ = 0;  // the board with the rings' tiles nearest home
    std::vector<Candidate> candidates_;  // the next depth's children so far, room for four a board
    size_t candidateCount_ = 0;
    int low_ = 0, high_ = 0;             // the least and the most score of those not seen before
    std::vector<int32_t> counts_;        // per score above the least, for the cut
    std::unique_ptr<uint32_t[]> trail_;  // per depth and slot: its parent's slot << 8 | the tile that moved
    size_t trailSize_ = 0;
    std::vector<uint64_t> seen_;
    size_t freeSlots_ = 0;  // of seen_
    std::unique_ptr<TileReduceSearch> plan_;
    std::unique_ptr<TilePathShortener> shorten_;
    SearchProgress state_ = SearchProgress::Running;
};
