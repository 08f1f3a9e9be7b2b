// The stage measures on boards small enough to work out by hand: the steps
// back, the blocks that must move, blocks that never move, walls that stop
// nothing, filler, cluster names (ESCAPE mirror images merged), one-block twins
// and the ESCAPE census.

#include <gtest/gtest.h>

#include <algorithm>

#include "tools/levels/BoardText.h"
#include "tools/levels/EscapeCensus.h"
#include "tools/levels/StageFacts.h"

using namespace levels;

namespace {

UnblockBoard U(const char* text) {
    auto b = UnblockFromText(text);
    EXPECT_TRUE(b) << text;
    return b.value_or(UnblockBoard{});
}

// Kinds for ESCAPE fixtures: 0 escape 2x2, 1 single cell, 2 tall 2x1, 3 wide 1x2, 4 a wall.
EscapeShapes Shapes() {
    return {{0, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, false, "escape", 2},
            {1, {{0, 0}}, false, "square", 1},
            {2, {{0, 0}, {1, 0}}, false, "tall", 2},
            {3, {{0, 0}, {0, 1}}, false, "wide", 2},
            {10, {{0, 0}}, true, "wall", 1}};
}

int At(int row, int col) {
    return row * kEscapeCols + col;
}

constexpr size_t kLimit = 100000;

}  // namespace

TEST(StageFacts, UnblockMeasures) {
    struct Case {
        const char* name;
        const char* board;
        int length, away, mustMove, frozen, idleWalls, filler;
    };
    const Case cases[] = {
        // The car in column 3 goes up or down, then the escape block leaves.
        {"one car", "......" "...B.." "AA.B.." "......" "......" "......", 2, 0, 1, 0, 0, 0},
        // A car between the left edge and a wall never moves; the wall beside it stops it.
        {"a car held by a wall", "......" "...B.." "AA.B.." "......" "......" "CC#...", 2, 0, 1, 1, 0, 2},
        // A wall far from every block stops nothing and changes nothing.
        {"an idle wall", "......" "...B.." "AA.B.." "......" "......" ".....#", 2, 0, 1, 0, 1, 1},
        // The truck can only go down, where the car stands: the car moves first.
        {"a blocked blocker", "...B.." "...B.." "AA.B.." "......" "......" "...CC.", 3, 0, 2, 0, 0, 0},
        // B can only go down, where D stands; D can only go left, where C
        // stands; C can only leave row 4 upwards, through the escape block's
        // cell: the escape block steps back first.
        {"a step back", "......" "...#.." ".AAB.." "..CB.." "..CDD#" "......", 5, 1, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageFacts f = UnblockFacts(U(c.board), kLimit);
        ASSERT_TRUE(f.ok);
        EXPECT_EQ(f.length, c.length);
        EXPECT_EQ(f.away, c.away);
        EXPECT_EQ(f.mustMove, c.mustMove);
        EXPECT_EQ(f.frozen, c.frozen);
        EXPECT_EQ(f.idleWalls, c.idleWalls);
        EXPECT_EQ(f.filler, c.filler);
    }
}

TEST(StageFacts, OneClusterHasOneNameWhereverItStarts) {
    const UnblockBoard up = U("...B.." "...B.." "AA.B.." "......" "......" "CC....");
    UnblockBoard down = U("......" "......" "AA.B.." "...B.." "...B.." "....CC");
    const StageFacts a = UnblockFacts(up, kLimit);
    EXPECT_EQ(a.cluster, UnblockFacts(down, kLimit).cluster);
    std::reverse(down.pieces.begin() + 1, down.pieces.end());
    EXPECT_EQ(a.cluster, UnblockFacts(down, kLimit).cluster) << "the order of the blocks does not matter";
    down.walls.push_back(0);
    EXPECT_NE(a.cluster, UnblockFacts(down, kLimit).cluster);
}

TEST(StageFacts, EscapeMirrorImagesShareACluster) {
    const EscapeShapes shapes = Shapes();
    EscapeBoard left{{{0, At(0, 0)}, {2, At(2, 1)}, {1, At(4, 3)}, {4, At(1, 3)}}};
    EscapeBoard right{{{0, At(0, 2)}, {2, At(2, 2)}, {1, At(4, 0)}, {4, At(1, 0)}}};
    const StageFacts a = EscapeFacts(left, shapes, kLimit), b = EscapeFacts(right, shapes, kLimit);
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.length, b.length);
    EXPECT_EQ(a.cluster, b.cluster);
    EXPECT_TRUE(OneBlockTwins(a, b)) << "a mirror image is no new stage";
}

TEST(StageFacts, OneBlockTwins) {
    auto facts = [](const char* text) { return UnblockFacts(U(text), kLimit, false); };
    const StageFacts base = facts("...B.." "...B.." "AA.B.." "......" "......" "...CC.");
    struct Case {
        const char* name;
        const char* board;
        bool twins;
    };
    const Case cases[] = {
        {"a block moved", "...B.." "...B.." "AA.B.." "......" "......" "CC....", true},
        {"a block added", "...B.." "...B.." "AA.B.." "......" "D....." "D..CC.", true},
        {"a block removed", "...B.." "...B.." "AA.B.." "......" "......" "......", true},
        {"a car for the truck", "...B.." "...B.." "AA...." "......" "......" "...CC.", true},
        {"two blocks moved", "....B." "....B." "AA..B." "......" "......" "....CC", false},
    };
    for (const Case& c : cases) EXPECT_EQ(OneBlockTwins(base, facts(c.board)), c.twins) << c.name;
}

TEST(EscapeCensus, FindsTheHardestPositionOfEveryCluster) {
    const EscapeShapes shapes = Shapes();
    // The escape block alone: one cluster, hardest from a top corner, three rows down and one across.
    auto alone = EscapeCensus(shapes, {}, 0);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].length, 4);
    // A tight board: every cluster's hardest position has the optimum the census gives it.
    auto tight = EscapeCensus(shapes, {1, 1, 1, 1, 2, 2, 2, 3, 3}, 60);
    ASSERT_FALSE(tight.empty());
    for (const auto& s : tight) {
        const StageFacts f = EscapeFacts(s.board, shapes, 1000000, false);
        EXPECT_EQ(f.length, s.length) << s.board.Picture(shapes);
        EXPECT_EQ(f.hardest, s.length);
    }
}
