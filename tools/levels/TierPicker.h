#pragma once
// Picks the stages of the eight tiers of one mode from a pool of climbed
// candidates, hardest tier first (its candidates are the rarest):
//   - a tier takes stages whose optimal length lies in its band, spread over
//     the band's lengths, and at most `perRunCap` from one climb while others
//     remain, so neighbouring stages are seldom near-copies;
//   - from tier `reduceFromTier` on, filler blocks are removed first (Reduce);
//   - every stage must pass `verify` (the game's own solver agrees);
//   - when a band runs dry its floor drops one move at a time, and the floor
//     used is reported;
//   - stage 1 of tier 1 is a short tutorial with few blocks;
//   - within a tier the stages are ordered by length, so it never falls.
// The batches handed to the threads are fixed in size, so the choice does not
// depend on the thread count.

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/levels/Climb.h"
#include "tools/levels/Parallel.h"

namespace levels {

struct Band {
    int lo = 0, hi = 0;
};

struct TierPlan {
    std::array<Band, 8> bands;
    size_t perTier = 0;
    Band tutorial;           // length range of stage 1 of tier 1
    int reduceFromTier = 3;  // 1-based
    size_t perRunCap = 3;
};

template <class Board>
struct Tier {
    std::vector<Scored<Board>> stages;
    int floor = 0;  // the lowest length the band had to accept
};

template <class Board>
struct PickedTiers {
    std::array<Tier<Board>, 8> tiers;
    size_t refused = 0;  // candidates the verifier turned down
};

template <class Mode>
using Verifier = std::function<bool(const typename Mode::Board&, int length)>;

template <class Mode>
PickedTiers<typename Mode::Board> PickTiers(const Mode& mode,
                                            std::vector<Candidate<typename Mode::Board>> pool,
                                            const TierPlan& plan, int threads, const Verifier<Mode>& verify) {
    using Board = typename Mode::Board;
    constexpr size_t kBatch = 48;
    PickedTiers<Board> picked;
    auto& tiers = picked.tiers;

    std::set<std::string> seen, used;
    std::vector<Candidate<Board>> unique;
    for (auto& c : pool)
        if (c.length >= 1 && seen.insert(c.key).second) unique.push_back(std::move(c));
    // A candidate once reduced and verified keeps that result, so a stage that
    // came out too short for one tier can still serve a lower one.
    std::vector<std::optional<Scored<Board>>> ready(unique.size());
    std::vector<bool> taken(unique.size(), false);
    auto lengthOf = [&](size_t i) { return ready[i] ? ready[i]->length : unique[i].length; };

    auto prepare = [&](const std::vector<size_t>& ids, bool reduce) {
        auto done = ParallelMap(ids.size(), threads, [&](size_t k) {
            const Candidate<Board>& c = unique[ids[k]];
            Scored<Board> s{c.length, c.board, {}};
            if (reduce) s = Reduce(mode, std::move(s));
            if (!verify(s.board, s.length)) s.length = -1;
            return s;
        });
        for (size_t k = 0; k < ids.size(); ++k) {
            picked.refused += done[k].length < 0;
            ready[ids[k]] = std::move(done[k]);
        }
    };

    // The free candidates of [lo, hi]: round robin over the lengths, within a
    // length in the order the climbs found them.
    auto ordered = [&](int lo, int hi) {
        std::map<int, std::vector<size_t>> byLength;
        for (size_t i = 0; i < unique.size(); ++i)
            if (!taken[i] && lengthOf(i) >= lo && lengthOf(i) <= hi) byLength[lengthOf(i)].push_back(i);
        std::vector<size_t> out;
        for (size_t round = 0;; ++round) {
            bool any = false;
            for (auto& [len, ids] : byLength)
                if (round < ids.size()) {
                    out.push_back(ids[round]);
                    any = true;
                }
            if (!any) break;
        }
        return out;
    };

    auto fill = [&](Tier<Board>& tier, bool reduce, Band band, size_t want, std::vector<size_t>* picked) {
        std::map<uint32_t, size_t> perRun;
        for (bool capRuns : {true, false}) {
            std::vector<size_t> order = ordered(band.lo, band.hi);
            for (size_t at = 0; at < order.size() && tier.stages.size() < want;) {
                std::vector<size_t> batch, fresh;
                for (; at < order.size() && batch.size() < kBatch; ++at) {
                    if (capRuns && perRun[unique[order[at]].run] >= plan.perRunCap) continue;
                    batch.push_back(order[at]);
                    if (!ready[order[at]]) fresh.push_back(order[at]);
                }
                prepare(fresh, reduce);
                for (size_t i : batch) {
                    if (tier.stages.size() >= want) break;
                    const Candidate<Board>& c = unique[i];
                    const Scored<Board>& s = *ready[i];
                    if (taken[i] || s.length < band.lo || s.length > band.hi) continue;
                    if (capRuns && perRun[c.run] >= plan.perRunCap) continue;
                    std::string key = mode.Key(s.board);
                    if (used.count(key)) continue;
                    used.insert(key);
                    taken[i] = true;
                    ++perRun[c.run];
                    tier.stages.push_back(s);
                    if (picked) picked->push_back(i);
                }
            }
            if (tier.stages.size() >= want) return;
        }
    };

    for (int t = 7; t >= 0; --t) {
        Tier<Board>& tier = tiers[t];
        Band band = plan.bands[t];
        int minLength = 0;
        if (t == 0) {
            // The tutorial: the shortest of the fewest-block stages in its range.
            Tier<Board> tut;
            std::vector<size_t> chosen;
            fill(tut, true, plan.tutorial, 64, &chosen);
            auto best =
                std::min_element(tut.stages.begin(), tut.stages.end(), [](const auto& a, const auto& b) {
                    size_t na = std::max<size_t>(a.board.BlockCount(), 3),
                           nb = std::max<size_t>(b.board.BlockCount(), 3);
                    return na != nb ? na < nb : a.length < b.length;
                });
            for (size_t k = 0; k < chosen.size(); ++k) {  // the others go back to the pool
                if (tut.stages.begin() + static_cast<long>(k) == best) continue;
                taken[chosen[k]] = false;
                ready[chosen[k]].reset();  // tier 1 keeps its blocks as found
                used.erase(mode.Key(tut.stages[k].board));
            }
            if (best != tut.stages.end()) {
                minLength = best->length;
                tier.stages.push_back(*best);
            }
        }
        for (tier.floor = band.lo; tier.stages.size() < plan.perTier && tier.floor >= 1; --tier.floor) {
            fill(tier, t + 1 >= plan.reduceFromTier, {std::max(tier.floor, minLength), band.hi}, plan.perTier,
                 nullptr);
            if (tier.stages.size() >= plan.perTier) break;
        }
        auto begin = tier.stages.begin() + (t == 0 && !tier.stages.empty() ? 1 : 0);
        std::stable_sort(begin, tier.stages.end(),
                         [](const auto& a, const auto& b) { return a.length < b.length; });
    }
    return picked;
}

}  // namespace levels
