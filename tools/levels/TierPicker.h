#pragma once
// Picks the stages of the eight tiers of one mode from a pool of climbed (or
// counted) candidates, hardest tier first, since its candidates are the rarest:
//   - a candidate loses its filler blocks first (Reduce) and becomes the
//     hardest position of what is left; it must then pass `verify` (the game's
//     own solver agrees) and have no block that never moves and no idle wall;
//   - a tier takes stages whose optimum lies in its band, spread over the
//     band's lengths (rarest lengths are used up first);
//   - no two stages of a mode come from one cluster, and no two stages of a
//     tier differ by one block (StageFacts.h);
//   - tier 1 opens with the lessons (Lessons.h), and its other stages come after
//     the last lesson in the order below (tier 1 is filled before tier 2, whose
//     band it shares);
//   - inside a tier the stages rise by optimum, then by the steps back from the
//     exit, then by the blocks that must move; stages that tie are interleaved so
//     that neighbours differ in block count and wall use.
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
#include "tools/levels/Lessons.h"
#include "tools/levels/Parallel.h"
#include "tools/levels/StageFacts.h"

namespace levels {

struct Band {
    int lo = 0, hi = 0;
};

struct TierPlan {
    std::array<Band, 8> bands;
    size_t perTier = 0;
    // How far below its band's floor a tier may reach when the band runs dry
    // (a tier must hold its full count of stages, or stored progress breaks).
    int reach = 0;
    int tutorialMaxLength = 0;  // the longest tutorial (stage 1 of tier 1): the guide walks it
};

template <class Board>
struct PickedStage {
    Board board;
    StageFacts facts;
    std::string idea;  // a lesson's idea; empty for other stages
};

template <class Board>
struct PickedTiers {
    std::array<std::vector<PickedStage<Board>>, 8> tiers;
    std::array<int, 8> floors{};  // the lowest optimum each tier had to accept
    size_t refused = 0;  // candidates turned down by the checks after reducing
};

template <class Mode>
using Verifier = std::function<bool(const typename Mode::Board&, int length)>;

// Ties in difficulty keep their pick order but are arranged so that each stage
// differs from the one before it in block count and in whether it has walls,
// where the group allows.
template <class Board>
void OrderTier(std::vector<PickedStage<Board>>& stages, size_t fixed) {
    std::stable_sort(stages.begin() + static_cast<long>(fixed), stages.end(), [](const auto& a, const auto& b) {
        return a.facts.Difficulty() < b.facts.Difficulty();
    });
    for (size_t i = std::max<size_t>(fixed, 1); i < stages.size(); ++i) {
        const StageFacts& prev = stages[i - 1].facts;
        auto score = [&](const StageFacts& f) {
            return (f.blocks != prev.blocks) + ((f.walls > 0) != (prev.walls > 0)) + (f.walls != prev.walls);
        };
        size_t best = i;
        for (size_t j = i; j < stages.size() && stages[j].facts.Difficulty() == stages[i].facts.Difficulty(); ++j)
            if (score(stages[j].facts) > score(stages[best].facts)) best = j;
        std::rotate(stages.begin() + static_cast<long>(i), stages.begin() + static_cast<long>(best),
                    stages.begin() + static_cast<long>(best) + 1);
    }
}

template <class Mode>
PickedTiers<typename Mode::Board> PickTiers(const Mode& mode, std::vector<Candidate<typename Mode::Board>> pool,
                                            const TierPlan& plan, int threads, const Verifier<Mode>& verify,
                                            const std::vector<LessonStage<typename Mode::Board>>& lessons) {
    using Board = typename Mode::Board;
    constexpr size_t kBatch = 64;
    PickedTiers<Board> picked;

    std::set<std::string> seen;
    std::vector<Candidate<Board>> unique;
    for (auto& c : pool)
        if (c.length >= 1 && seen.insert(c.key).second) unique.push_back(std::move(c));
    struct Ready {
        Board board;
        StageFacts facts;
        bool usable = false;
    };
    std::vector<std::optional<Ready>> ready(unique.size());
    std::vector<bool> taken(unique.size(), false);
    auto lengthOf = [&](size_t i) { return ready[i] ? ready[i]->facts.length : unique[i].length; };
    auto prepare = [&](const std::vector<size_t>& ids) {
        auto done = ParallelMap(ids.size(), threads, [&](size_t k) {
            const Candidate<Board>& c = unique[ids[k]];
            Scored<Board> s = Reduce(mode, Scored<Board>{c.length, c.board, {}});
            Ready r{s.board, mode.Facts(s.board), false};
            const StageFacts& f = r.facts;
            r.usable = f.ok && f.length == f.hardest && f.frozen == 0 && f.idleWalls == 0 && f.filler == 0 &&
                       verify(r.board, f.length);
            return r;
        });
        for (size_t k = 0; k < ids.size(); ++k) {
            picked.refused += !done[k].usable;
            ready[ids[k]] = std::move(done[k]);
        }
    };

    std::set<std::string> clusters;
    for (const auto& l : lessons) clusters.insert(l.facts.cluster);
    // Hardest first, but tier 1 before tier 2: tier 1 may only take stages
    // harder than its last lesson, which tier 2's band shares.
    for (int t : {7, 6, 5, 4, 3, 2, 0, 1}) {
        auto& tier = picked.tiers[t];
        if (t == 0)
            for (const auto& l : lessons) tier.push_back({l.board, l.facts, l.idea});
        const size_t fixed = tier.size();
        const auto floor = fixed ? tier.back().facts.Difficulty() : std::tuple<int, int, int>{0, 0, 0};
        Band band = plan.bands[t];
        for (; tier.size() < plan.perTier && band.lo >= std::max(1, plan.bands[t].lo - plan.reach); --band.lo) {
        picked.floors[t] = band.lo;
        // Round robin over the lengths of the band, within a length in pool order.
        std::map<int, std::vector<size_t>> byLength;
        for (size_t i = 0; i < unique.size(); ++i)
            if (!taken[i] && lengthOf(i) >= band.lo && lengthOf(i) <= band.hi) byLength[lengthOf(i)].push_back(i);
        std::vector<size_t> order;
        for (size_t round = 0;; ++round) {
            bool any = false;
            for (auto& [len, ids] : byLength)
                if (round < ids.size()) {
                    order.push_back(ids[round]);
                    any = true;
                }
            if (!any) break;
        }
        for (size_t at = 0; at < order.size() && tier.size() < plan.perTier;) {
            std::vector<size_t> batch, fresh;
            for (; at < order.size() && batch.size() < kBatch; ++at) {
                batch.push_back(order[at]);
                if (!ready[order[at]]) fresh.push_back(order[at]);
            }
            prepare(fresh);
            for (size_t i : batch) {
                if (tier.size() >= plan.perTier) break;
                const Ready& r = *ready[i];
                const StageFacts& f = r.facts;
                if (taken[i] || !r.usable || f.length < band.lo || f.length > band.hi) continue;
                if (f.Difficulty() < floor || clusters.count(f.cluster)) continue;
                if (std::any_of(tier.begin(), tier.end(), [&](const auto& s) { return OneBlockTwins(s.facts, f); }))
                    continue;
                clusters.insert(f.cluster);
                taken[i] = true;
                tier.push_back({r.board, f, {}});
            }
        }
        }
        OrderTier(tier, fixed);
    }
    return picked;
}

}  // namespace levels
