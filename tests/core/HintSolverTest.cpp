// The hint solvers and their board glue on fixed positions: the documented
// example boards, well-known positions with published optimal lengths, and
// maps the solvers must refuse.

#include <gtest/gtest.h>

#include "core/HuarongRoad.h"
#include "core/SlidingHints.h"
#include "core/UnBlockHR.h"
#include "engine/base/Log.h"
#include "tests/core/OracleSolvers.h"
#include "tests/core/SlidingFixtures.h"

using fixtures::TestStage;
using H = BlockOrientation;

namespace {

// Escape block at row 2, columns 0-1; a vertical block at column 2, rows 0-2;
// a horizontal block at row 5, columns 0-1; an obstacle at row 0, column 5.
TestStage UnblockExample() {
    TestStage s;
    s.TryAdd(0, H::Horizontal, 2, 0, 1, 2);
    s.TryAdd(3, H::Vertical, 0, 2, 3, 1);
    s.TryAdd(1, H::Horizontal, 5, 0, 1, 2);
    s.TryAdd(10, H::None, 0, 5, 1, 1);
    return s;
}

// The 2 x 2 escape block at rows 0-1, columns 1-2; a 1 x 2 block (kind 3) at
// row 2; two single cells (kind 1) at row 3, columns 0 and 3; an obstacle at 0,0.
TestStage EscapeExample() {
    TestStage s;
    s.rows = 5;
    s.cols = 4;
    s.TryAdd(0, H::None, 0, 1, 2, 2);
    s.TryAdd(3, H::Horizontal, 2, 1, 1, 2);
    s.TryAdd(1, H::None, 3, 0, 1, 1);
    s.TryAdd(1, H::None, 3, 3, 1, 1);
    s.TryAdd(10, H::None, 0, 0, 1, 1);
    return s;
}

// The map of UnblockExample, written row by row.
const std::string kExampleMap =
    std::string("||B||1") + "||B|||" + "AAB|||" + "||||||" + "||||||" + "CC||||" + "-C-AC-B";

// The longest known optimal UNBLOCK position (60 slides), written in the map format.
const char* kUnblock60 = "BCC1||B||DEEFAAD||F|GHHIJJG||IKKLLLI-L-ACEHJKL-BDFGI";
// The classic ESCAPE opening: 2 x 2 at the top middle, four 2 x 1 at the sides,
// a 1 x 2 in the middle, four single cells (116 one-cell moves).
const char* kEscapeClassic = "BAACBAACDFFEDGHEI||J-J-BCDE-F-GHIJ";

// The map of a 6 x 6 position written row by row in the common notation
// ('o' empty, 'x' wall, 'A' the escape block, other letters blocks): letters
// renamed B, C, ... in reading order, walls as obstacles, a block horizontal
// when its cells share a row.
std::string MapFromRows(const std::string& rows) {
    std::string cells(36, '|'), order = "A";
    for (char c : rows)
        if (c != 'o' && c != 'x' && order.find(c) == std::string::npos) order += c;
    std::string horizontal, vertical;
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t first = rows.find(order[k]), last = rows.rfind(order[k]);
        (first / 6 == last / 6 ? horizontal : vertical) += char('A' + k);
    }
    for (size_t i = 0; i < 36; ++i)
        if (rows[i] == 'x')
            cells[i] = '1';
        else if (rows[i] != 'o')
            cells[i] = char('A' + order.find(rows[i]));
    return cells + "-" + char('A' + order.size() - 1) + "-" + horizontal + "-" + vertical;
}

}  // namespace

TEST(HintMapTest, RowNotationOfTheLongestPositionGivesItsMap) {
    EXPECT_EQ(MapFromRows("IBBxooIooLDDJAALooJoKEEMFFKooMGGHHHM"), kUnblock60);
}

TEST(HintMapTest, ExampleBoardsGiveTheDocumentedMaps) {
    TestStage unblock = UnblockExample();
    std::vector<BlockData> ub = unblock.Blocks();
    EXPECT_EQ(SlidingHints::ToMap(ub, 6, 6, SlidingHints::Tail::Unblock), kExampleMap);
    EXPECT_EQ(ub[3].hrRoadSign, u'1');
    EXPECT_EQ(ub[2].hrRoadSign, u'C');

    TestStage escape = EscapeExample();
    std::vector<BlockData> eb = escape.Blocks();
    EXPECT_EQ(SlidingHints::ToMap(eb, 5, 4, SlidingHints::Tail::Escape), "1AA||AA||BB|C||D||||-D-B-CD-1");

    std::vector<BlockData> none;
    EXPECT_EQ(SlidingHints::ToMap(none, 6, 6, SlidingHints::Tail::Unblock), "");
    EXPECT_TRUE(SlidingHints::Solve(none, 6, 6, SlidingHints::Tail::Unblock).empty());
}

TEST(HintMapTest, CellsOutsideTheBoardAreSkippedWithAWarning) {
    TestStage s = UnblockExample();
    s.pieces[2].cells.push_back(Cell{6, 0});
    s.pieces[2].cells.push_back(Cell{-1, 3});
    std::vector<BlockData> blocks = s.Blocks();
    eng::LogCapture log;
    EXPECT_EQ(SlidingHints::ToMap(blocks, 6, 6, SlidingHints::Tail::Unblock), kExampleMap);
    EXPECT_TRUE(log.Contains("outside the board"));
}

TEST(UnBlockHRTest, ExampleSolvesToTheDocumentedSteps) {
    TestStage s = UnblockExample();
    std::vector<BlockData> blocks = s.Blocks();
    EXPECT_EQ(SlidingHints::Solve(blocks, 6, 6, SlidingHints::Tail::Unblock),
              (std::vector<HintStep>{{1, 3, 2}, {0, 2, 4}}));

    UnBlockHR solver;
    ASSERT_TRUE(solver.Scan(kExampleMap));
    EXPECT_EQ(solver.LevelCount(), 3u);  // the goal is reached at level 2
    const std::vector<std::string> path{kExampleMap.substr(0, 36), "|||||1||||||AA||||||B|||||B|||CCB|||",
                                        "|||||1||||||||||AA||B|||||B|||CCB|||"};
    EXPECT_EQ(solver.GetBestStepPrecess(), path);
    oracle::UnBlockHR plain;
    ASSERT_TRUE(plain.Scan(kExampleMap));
    EXPECT_EQ(plain.GetBestStepPrecess(), path);
}

TEST(UnBlockHRTest, OneNodePerCellOfSlideDistance) {
    // Only the escape block, at the left edge: no slide left, and slides of
    // 1 to 4 cells right, one node each; the four-cell slide is the goal.
    UnBlockHR solver;
    ASSERT_TRUE(solver.Scan("||||||||||||AA||||||||||||||||||||||-A-A-"));
    EXPECT_EQ(solver.NodeCount(), 5u);
    EXPECT_EQ(solver.index, 3);
    EXPECT_EQ(solver.GetBestStepPrecess().back(), "||||||||||||||||AA||||||||||||||||||");
}

TEST(HintSolverTest, AlreadySolvedStartGivesNoSteps) {
    TestStage u;
    u.TryAdd(0, H::Horizontal, 2, 4, 1, 2);
    std::vector<BlockData> ub = u.Blocks();
    EXPECT_TRUE(SlidingHints::Solve(ub, 6, 6, SlidingHints::Tail::Unblock).empty());
    UnBlockHR unblock;
    ASSERT_TRUE(unblock.Scan(SlidingHints::ToMap(ub, 6, 6, SlidingHints::Tail::Unblock)));
    EXPECT_EQ(unblock.GetBestStepPrecess().size(), 1u);

    TestStage e;
    e.rows = 5;
    e.cols = 4;
    e.TryAdd(0, H::None, 3, 1, 2, 2);
    std::vector<BlockData> eb = e.Blocks();
    HuarongRoad escape(true);
    ASSERT_TRUE(escape.Scan(SlidingHints::ToMap(eb, 5, 4, SlidingHints::Tail::Escape)));
    EXPECT_EQ(escape.GetBestStepPrecess().size(), 1u);
}

TEST(HintSolverTest, UnsolvablePositionsGiveNoSteps) {
    TestStage u;  // a horizontal block right of the escape block in its row never leaves it
    u.TryAdd(0, H::Horizontal, 2, 0, 1, 2);
    u.TryAdd(1, H::Horizontal, 2, 3, 1, 2);
    std::vector<BlockData> ub = u.Blocks();
    EXPECT_TRUE(SlidingHints::Solve(ub, 6, 6, SlidingHints::Tail::Unblock).empty());

    TestStage e;  // an obstacle on the exit
    e.rows = 5;
    e.cols = 4;
    e.TryAdd(0, H::None, 0, 0, 2, 2);
    e.TryAdd(10, H::None, 4, 1, 1, 1);
    std::vector<BlockData> eb = e.Blocks();
    EXPECT_TRUE(SlidingHints::Solve(eb, 5, 4, SlidingHints::Tail::Escape).empty());
}

TEST(HintSolverTest, KnownPositionsSolveInTheirPublishedOptimalLength) {
    UnBlockHR unblock;
    ASSERT_TRUE(unblock.Scan(kUnblock60));
    EXPECT_EQ(unblock.GetBestStepPrecess().size(), 61u);  // 60 slides

    HuarongRoad escape(true);
    ASSERT_TRUE(escape.Scan(kEscapeClassic));
    EXPECT_EQ(escape.GetBestStepPrecess().size(), 117u);  // 116 one-cell moves
}

TEST(HintSolverTest, MalformedMapsAreRefusedWithALogLine) {
    struct Case {
        const char* label;
        const char* map;
        bool unblock;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"no tail", "||||||||||||AA||||||||||||||||||||||", true},
        {"short cell part", "||AA-A-A-", true},
        {"highest letter not a letter", "||||||||||||AA||||||||||||||||||||||-1-A-", true},
        {"a letter without cells", "||||||||||||AA||||||||||||||||||||||-B-A-", true},
        {"no horizontal group", "||||||||||||AA||||||||||||||||||||||-A", true},
        {"escape short cell part", "AA-A", false},
        {"escape group with empty mark", "|AA||AA|||||||||||||-A-|", false},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        bool solved = c.unblock ? UnBlockHR().Scan(c.map) : HuarongRoad(true).Scan(c.map);
        EXPECT_FALSE(solved) << c.label;
        EXPECT_TRUE(log.Contains("bad map")) << c.label;
    }
}
