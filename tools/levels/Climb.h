#pragma once
// Hill climbing towards hard stages, shared by both modes. A mode supplies
//
//   Board RandomBoard(Rng&) const;                 a fresh random position
//   Board Mutate(const Board&, Rng&) const;        a nearby block set
//   Scored<Board> Evaluate(const Board&) const;    the hardest position of its component
//   int Solve(const Board&) const;                 optimal length, -1 when unsolvable
//   std::string Key(const Board&) const;           identity for duplicates
//   Scored<Board> Hardest(const Board&) const;     Evaluate for larger clusters, no peaks (Reduce)
//   StageFacts Facts(const Board&) const;          the stage measures, filler included (TierPicker.h)
//
// A climb keeps the hardest position it has reached, accepts a mutation that
// is at least as hard, and records each distinct position it accepts: easy
// ones from the start of a climb, hard ones from its end, so one pool feeds
// every tier. Rejected mutations at least `keepFloor` long are recorded too.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tools/levels/Rng.h"

namespace levels {

template <class Board>
struct Scored {
    int length = -1;  // optimal solution length; -1 unsolvable or too large to enumerate
    Board board;
    std::vector<Scored> peaks;  // other hard starts of the same block set (see ComponentInfo)
};

template <class Board>
struct Candidate {
    Board board;
    int length = 0;
    std::string key;
    uint32_t run = 0;    // the climb that found it
    uint32_t order = 0;  // its place among that climb's records
};

// A climb from `from` (a random board when it is empty).
template <class Mode>
std::vector<Candidate<typename Mode::Board>> ClimbFrom(const Mode& mode, const typename Mode::Board* from,
                                                       uint64_t seed, uint32_t run, int iterations, int patience,
                                                       int keepFloor, int slackPercent = 0) {
    using Board = typename Mode::Board;
    Rng rng(seed);
    std::vector<Candidate<Board>> out;
    std::set<std::string> seen;
    Scored<Board> best;
    if (from) best = mode.Evaluate(*from);
    for (int tries = 0; tries < 50 && best.length < 0; ++tries) best = mode.Evaluate(mode.RandomBoard(rng));
    if (best.length < 0) return out;
    auto recordOne = [&](const Scored<Board>& s) {
        std::string key = mode.Key(s.board);
        if (!seen.insert(key).second) return;
        out.push_back({s.board, s.length, std::move(key), run, static_cast<uint32_t>(out.size())});
    };
    auto record = [&](const Scored<Board>& s) {
        recordOne(s);
        for (const Scored<Board>& p : s.peaks) recordOne(p);
    };
    record(best);
    // A climb that has not improved for `patience` mutations has found its hill.
    for (int it = 0, lastGain = 0; it < iterations && it - lastGain < patience; ++it) {
        Scored<Board> next = mode.Evaluate(mode.Mutate(best.board, rng));
        // With some slack the climb may also step down a little, off a plateau
        // that no single mutation leaves upwards.
        const bool slack = slackPercent > 0 && next.length >= 0 && next.length + 2 >= best.length &&
                           rng.Chance(slackPercent);
        if (next.length < best.length && !slack) {
            // A step down from a high hill is still a hard stage worth keeping.
            if (next.length >= keepFloor) record(next);
            continue;
        }
        if (next.length > best.length || slack) lastGain = it;
        best = std::move(next);
        record(best);
    }
    return out;
}

template <class Mode>
std::vector<Candidate<typename Mode::Board>> ClimbRun(const Mode& mode, uint64_t seed, uint32_t run,
                                                      int iterations, int patience, int keepFloor) {
    return ClimbFrom<Mode>(mode, nullptr, seed, run, iterations, patience, keepFloor);
}

// Drops blocks that do not lengthen the stage. Without such a block the same
// position is at most as long; when it is just as long the block was filler,
// so it goes, and the hardest position of the smaller set (never shorter)
// takes the place. Ends when every block counts.
template <class Mode>
Scored<typename Mode::Board> Reduce(const Mode& mode, Scored<typename Mode::Board> s) {
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 1; i < s.board.BlockCount(); ++i) {
            auto smaller = s.board.Without(i);
            if (mode.Solve(smaller) != s.length) continue;
            Scored<typename Mode::Board> e = mode.Hardest(smaller);
            // When the larger component cannot be enumerated, the same start
            // without the block is still as long.
            s = e.length >= s.length ? std::move(e)
                                     : Scored<typename Mode::Board>{s.length, std::move(smaller), {}};
            changed = true;
            break;
        }
    }
    return s;
}

// Whether every block but the escape block lengthens the stage.
template <class Mode>
bool HasNoFiller(const Mode& mode, const typename Mode::Board& board, int length) {
    for (size_t i = 1; i < board.BlockCount(); ++i)
        if (mode.Solve(board.Without(i)) >= length) return false;
    return true;
}

}  // namespace levels
