// The same seed gives the same stages whatever the thread count: climbs are
// seeded by their index and the picker's batches do not depend on threads.

#include <gtest/gtest.h>

#include "tools/levels/Climb.h"
#include "tools/levels/LevelWriter.h"
#include "tools/levels/Parallel.h"
#include "tools/levels/StageCheck.h"
#include "tools/levels/TierPicker.h"
#include "tools/levels/UnblockMode.h"

using namespace levels;

namespace {

// Small components keep the climbs quick; the picking logic is the same.
UnblockOptions Small() {
    UnblockOptions o;
    o.stateLimit = 3000;
    o.maxBlocks = 9;
    return o;
}

std::string SmallPack(int threads) {
    UnblockMode mode(Small());
    auto runs =
        ParallelMap(10, threads, [&](size_t i) { return ClimbRun(mode, MixSeed(7, i), i, 30, 15, 8); });
    std::vector<Candidate<UnblockBoard>> pool;
    for (auto& r : runs) pool.insert(pool.end(), r.begin(), r.end());
    TierPlan plan;
    plan.bands = {{{2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 10}, {10, 14}}};
    plan.perTier = 3;
    plan.tutorial = {2, 3};
    Verifier<UnblockMode> verify = [&](const UnblockBoard& b, int length) { return mode.Solve(b) == length; };
    auto tiers = PickTiers(mode, pool, plan, threads, verify).tiers;
    BlockTemplateSet templates;
    templates.sliderPrefabs = {{1, 2, {}, "", "car"}, {7, 3, {}, "", "truck"}};
    templates.obstaclePrefabs = {{10, 1, {}, "", "wall"}};
    std::string text;
    for (const auto& tier : tiers) {
        std::vector<Level> stages;
        Rng rng(3);
        for (const auto& s : tier.stages) stages.push_back(UnblockLevel(s.board, s.length, templates, rng));
        text += LevelFileText(stages);
    }
    return text;
}

}  // namespace

TEST(PackDeterminism, ThreadCountDoesNotChangeTheStages) {
    std::string one = SmallPack(1);
    EXPECT_GT(std::count(one.begin(), one.end(), '\n'), 8 * 2 + 8) << "the small plan should pick stages";
    EXPECT_EQ(one, SmallPack(3));
}

TEST(PackDeterminism, PickedTiersKeepBandsOrderAndTutorial) {
    UnblockMode mode(Small());
    auto runs = ParallelMap(10, 2, [&](size_t i) { return ClimbRun(mode, MixSeed(11, i), i, 30, 15, 8); });
    std::vector<Candidate<UnblockBoard>> pool;
    for (auto& r : runs) pool.insert(pool.end(), r.begin(), r.end());
    TierPlan plan;
    plan.bands = {{{2, 4}, {4, 6}, {6, 8}, {8, 10}, {10, 12}, {12, 14}, {14, 16}, {16, 30}}};
    plan.perTier = 4;
    plan.tutorial = {2, 2};
    plan.reduceFromTier = 2;
    Verifier<UnblockMode> verify = [&](const UnblockBoard& b, int length) { return mode.Solve(b) == length; };
    auto tiers = PickTiers(mode, pool, plan, 2, verify).tiers;
    std::set<std::string> keys;
    for (int t = 0; t < 8; ++t) {
        const auto& stages = tiers[t].stages;
        for (size_t s = 0; s < stages.size(); ++s) {
            SCOPED_TRACE("tier " + std::to_string(t + 1) + " stage " + std::to_string(s + 1));
            EXPECT_GE(stages[s].length, tiers[t].floor);
            EXPECT_LE(stages[s].length, plan.bands[t].hi);
            if (s > 0) {
                EXPECT_GE(stages[s].length, stages[s - 1].length);
            }
            EXPECT_TRUE(keys.insert(stages[s].board.Key()).second) << "repeated board";
            if (t >= 1) {
                EXPECT_TRUE(HasNoFiller(mode, stages[s].board, stages[s].length))
                    << stages[s].board.Picture();
            }
        }
    }
    ASSERT_FALSE(tiers[0].stages.empty());
    EXPECT_EQ(tiers[0].stages[0].length, 2);
    EXPECT_LE(tiers[0].stages[0].board.BlockCount(), 3u) << tiers[0].stages[0].board.Picture();
}
