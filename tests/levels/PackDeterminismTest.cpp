// The same seed gives the same stages whatever the thread count: climbs are
// seeded by their index and the picker's batches do not depend on threads. And
// the picker keeps its promises on a small plan: bands, order, one cluster per
// stage, no one-block twins in a tier, no filler, the lessons first.

#include <gtest/gtest.h>

#include <set>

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

TierPlan SmallPlan() {
    TierPlan plan;
    plan.bands = {{{2, 4}, {4, 6}, {6, 8}, {8, 10}, {10, 12}, {12, 14}, {14, 16}, {16, 30}}};
    plan.perTier = 4;
    return plan;
}

PickedTiers<UnblockBoard> SmallPick(int threads, uint64_t seed) {
    UnblockMode mode(Small());
    auto runs =
        ParallelMap(12, threads, [&](size_t i) { return ClimbRun(mode, MixSeed(seed, i), i, 40, 15, 8); });
    std::vector<Candidate<UnblockBoard>> pool;
    for (auto& r : runs) pool.insert(pool.end(), r.begin(), r.end());
    Verifier<UnblockMode> verify = [&](const UnblockBoard& b, int length) { return mode.Solve(b) == length; };
    // One lesson: a car across the exit row.
    UnblockBoard lesson{{{false, 2, 2, 0}, {true, 2, 3, 1}}, {}};
    std::vector<LessonStage<UnblockBoard>> lessons{{"one car", lesson, mode.Facts(lesson)}};
    return PickTiers(mode, pool, SmallPlan(), threads, verify, lessons);
}

std::string Text(const PickedTiers<UnblockBoard>& picked) {
    BlockTemplateSet templates;
    templates.sliderPrefabs = {{1, 2, {}, "", "car"}, {7, 3, {}, "", "truck"}};
    templates.obstaclePrefabs = {{10, 1, {}, "", "wall"}};
    std::string text;
    for (const auto& tier : picked.tiers) {
        std::vector<Level> stages;
        Rng rng(3);
        for (const auto& s : tier) stages.push_back(UnblockLevel(s.board, s.facts.length, templates, rng));
        text += LevelFileText(stages);
    }
    return text;
}

}  // namespace

TEST(PackDeterminism, ThreadCountDoesNotChangeTheStages) {
    std::string one = Text(SmallPick(1, 7));
    EXPECT_GT(std::count(one.begin(), one.end(), '\n'), 8 * 2 + 8) << "the small plan should pick stages";
    EXPECT_EQ(one, Text(SmallPick(3, 7)));
}

TEST(PackDeterminism, PickedTiersKeepTheirPromises) {
    const TierPlan plan = SmallPlan();
    auto picked = SmallPick(2, 11);
    UnblockMode mode(Small());
    std::set<std::string> clusters;
    for (int t = 0; t < 8; ++t) {
        const auto& stages = picked.tiers[t];
        for (size_t s = 0; s < stages.size(); ++s) {
            SCOPED_TRACE("tier " + std::to_string(t + 1) + " stage " + std::to_string(s + 1) + "\n" +
                         stages[s].board.Picture());
            const StageFacts f = mode.Facts(stages[s].board);
            EXPECT_EQ(f.length, stages[s].facts.length);
            EXPECT_EQ(f.length, mode.Solve(stages[s].board));
            if (t > 0 || s > 0) {
                EXPECT_GE(f.length, plan.bands[t].lo);
                EXPECT_LE(f.length, plan.bands[t].hi);
            }
            EXPECT_EQ(f.filler, 0);
            EXPECT_EQ(f.frozen, 0);
            EXPECT_EQ(f.idleWalls, 0);
            if (s > 0) EXPECT_GE(f.Difficulty(), stages[s - 1].facts.Difficulty());
            EXPECT_TRUE(clusters.insert(f.cluster).second) << "a cluster used twice";
            for (size_t k = 0; k < s; ++k) EXPECT_FALSE(OneBlockTwins(stages[k].facts, f)) << "twin of " << k + 1;
        }
    }
    ASSERT_FALSE(picked.tiers[0].empty());
    EXPECT_EQ(picked.tiers[0][0].idea, "one car");
}
