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
        int width = 500;          // boards kept per depth
        int rings = 2;            // rings whose tiles count whole
        int restTenths = 4;       // weight of the other tiles' distances, the rings' tiles' being 10
        int maxDepth = 600;       // moves the beam may make
        int stall = 20;           // depths without the rings' tiles nearer home before the beam stops
        int hashBits = 16;        // 2^bits slots in the table of boards seen
        int shortenWindow = 28;   // of the pass over the whole answer; 0: none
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
    struct Candidate {
        uint64_t hash;
        int32_t score;
        int32_t parent;  // its slot in the current layer
        uint8_t from;    // the cell whose tile moves into the empty cell
    };

    void Start();
    void ExpandOne(int slot);
    void NextLayer();
    void Select(size_t keep);
    void HandOver(int depth, int slot);
    void EndPlan();
    void DropSeen();
    bool Seen(uint64_t hash);
    uint8_t* BoardOf(int layer, int slot) { return boards_[layer].data() + static_cast<size_t>(slot) * cells_; }

    int n_, cells_;
    Options options_;
    TileLayout start_;
    TileCells geometry_;
    std::vector<uint8_t> weight_, ring_;  // per tile: tenths its distance counts; one of the rings'?
    std::vector<uint64_t> zobrist_;  // per cell and tile
    // The current layer (cur_) and the next: boards (cell -> tile), the
    // empty cell, the cell it left, the rings' tiles' distance, the score
    // and the hash.
    std::vector<uint8_t> boards_[2], blank_[2], previous_[2];
    std::vector<int32_t> ringDistance_[2], weighted_[2];
    std::vector<uint64_t> hash_[2];
    int cur_ = 0, count_ = 0, expanded_ = 0, depth_ = 0;
    int bestRing_ = 0, bestDepth_ = 0, bestSlot_ = 0;  // the board with the rings' tiles nearest home
    std::vector<Candidate> candidates_;
    std::vector<int32_t> counts_;   // per score above the least, for the cut
    std::vector<int32_t> parents_;  // per depth and slot
    std::vector<uint8_t> moved_;    // per depth and slot: the tile that moved
    std::vector<uint64_t> seen_;
    std::unique_ptr<TileReduceSearch> plan_;
    std::unique_ptr<TilePathShortener> shorten_;
    SearchProgress state_ = SearchProgress::Running;
};
