// The game's hint solvers against the plain oracle on many random legal
// positions of both modes: identical paths (hence identical steps), the same
// goal node, optimal lengths, and steps that win when played move by move.

#include <gtest/gtest.h>

#include <random>

#include "core/HuarongRoad.h"
#include "core/SlidingHints.h"
#include "core/UnBlockHR.h"
#include "tests/core/OracleSolvers.h"
#include "tests/core/SlidingFixtures.h"

namespace {

template <class Fast, class Plain>
void CheckPosition(fixtures::TestStage stage, bool unblock, Fast fast, Plain plain, int& solvedCount) {
    std::vector<BlockData> blocks = stage.Blocks();
    const SlidingHints::Tail tail = unblock ? SlidingHints::Tail::Unblock : SlidingHints::Tail::Escape;
    const std::string map = SlidingHints::ToMap(blocks, stage.rows, stage.cols, tail);
    SCOPED_TRACE(map);
    const bool fastSolved = fast.Scan(map);
    ASSERT_EQ(fastSolved, plain.Scan(map));
    const int optimal = fixtures::OptimalMoves(map, unblock);
    ASSERT_EQ(fastSolved, optimal >= 0);
    if (!fastSolved) return;
    ++solvedCount;
    EXPECT_EQ(fast.index, plain.index);
    EXPECT_EQ(fast.LevelCount(), plain.allNodes.size());
    const std::vector<std::string> path = fast.GetBestStepPrecess();
    ASSERT_EQ(path, plain.GetBestStepPrecess());
    EXPECT_EQ(int(path.size()) - 1, optimal);
    const std::vector<HintStep> steps = SlidingHints::GetSln(blocks, path, stage.cols);
    EXPECT_EQ(steps.size(), path.size() - 1);
    EXPECT_EQ(fixtures::Referee(stage, steps, unblock), "");
    EXPECT_EQ(SlidingHints::Solve(blocks, stage.rows, stage.cols, tail), steps);
}

}  // namespace

TEST(HintDifferentialTest, UnblockMatchesTheOracleOnRandomPositions) {
    std::mt19937 rng(20261222);
    int solved = 0;
    for (int n = 0; n < 150; ++n) {
        SCOPED_TRACE("position " + std::to_string(n));
        CheckPosition(fixtures::RandomUnblock(rng), true, UnBlockHR(), oracle::UnBlockHR(), solved);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(solved, 50);  // the corpus must exercise real solutions, not just dead ends
}

TEST(HintDifferentialTest, EscapeMatchesTheOracleOnRandomPositions) {
    std::mt19937 rng(7);
    int solved = 0;
    for (int n = 0, kept = 0; kept < 40; ++n) {
        fixtures::TestStage stage = fixtures::RandomEscape(rng);
        // Crowded escape boards with many single cells reach a million nodes;
        // the oracle's strings are kept to boards of a few thousand.
        std::vector<BlockData> blocks = stage.Blocks();
        HuarongRoad probe(true);
        probe.Scan(SlidingHints::ToMap(blocks, 5, 4, SlidingHints::Tail::Escape));
        if (probe.NodeCount() > 5000) continue;
        ++kept;
        SCOPED_TRACE("position " + std::to_string(n));
        CheckPosition(stage, false, HuarongRoad(true), oracle::HuarongRoad(true), solved);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(solved, 10);
}

// Boards with many distinct characters or many letters take the solver's wide
// encodings (128-bit keys, 128-bit nodes); they must search exactly alike.
TEST(HintDifferentialTest, WideEncodingsMatchTheOracle) {
    std::mt19937 rng(11);
    int solved = 0;
    for (int n = 0, kept = 0; kept < 15 && n < 3000; ++n) {
        fixtures::TestStage stage =
            fixtures::RandomEscape(rng, 6);  // with the blank, A and a kind: 9+ characters
        std::vector<BlockData> blocks = stage.Blocks();
        HuarongRoad probe(true);
        // Walls make most of these boards dead ends; keep solvable ones.
        if (!probe.Scan(SlidingHints::ToMap(blocks, 5, 4, SlidingHints::Tail::Escape)) ||
            probe.NodeCount() > 5000)
            continue;
        ++kept;
        SCOPED_TRACE("position " + std::to_string(n));
        CheckPosition(stage, false, HuarongRoad(true), oracle::HuarongRoad(true), solved);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(solved, 15);

    // Fourteen single cells around the escape block, two cells free: fifteen
    // letters, as one kind and as fourteen kinds.
    const std::string cells = "BCDEFGHIJAAKLAAM|NO|";
    for (const std::string tail : {"-O-BCDEFGHIJKLMNO", "-O-B-C-D-E-F-G-H-I-J-K-L-M-N-O"}) {
        SCOPED_TRACE(tail);
        HuarongRoad fast(true);
        oracle::HuarongRoad plain(true);
        ASSERT_TRUE(fast.Scan(cells + tail));
        ASSERT_TRUE(plain.Scan(cells + tail));
        EXPECT_EQ(fast.GetBestStepPrecess(), plain.GetBestStepPrecess());
        EXPECT_EQ(fast.GetBestStepPrecess().size(), 4u);  // two singles aside, then the escape block down
        EXPECT_EQ(fast.index, plain.index);
    }
}
