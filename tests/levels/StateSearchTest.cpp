// The generator's searches on small positions whose answers can be worked out by hand.

#include <gtest/gtest.h>

#include "tools/levels/Climb.h"
#include "tools/levels/EscapeMode.h"
#include "tools/levels/EscapeSpace.h"
#include "tools/levels/StateGraph.h"
#include "tools/levels/UnblockMode.h"
#include "tools/levels/UnblockSpace.h"

using namespace levels;

namespace {

// The last two fields depend on orientation: line then offset along it, which is row then column
// here.
UnblockPiece H(int row, int col, int len = 2) {
    return {false, len, row, col};
}
// Takes the column first, since that is a vertical block's line; V(3, 2) covers rows 2 and 3 of
// column 3.
UnblockPiece V(int col, int row, int len = 2) {
    return {true, len, col, row};
}

int UnblockLength(const UnblockBoard& b) {
    return UnblockMode{}.Solve(b);
}

// Kinds for ESCAPE fixtures: 0 escape 2x2, 1 single cell, 2 tall 2x1, 3 an ell, 4 a wall.
EscapeShapes Shapes() {
    // Boards name a kind by its place in this list, not by the first field: the wall is kind 4
    // although its entry starts with 10.
    return {{0, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, false, "escape", 2},
            {1, {{0, 0}}, false, "square", 1},
            {2, {{0, 0}, {1, 0}}, false, "tall", 2},
            {6, {{0, 0}, {1, 0}, {1, 1}}, false, "ell", 2},
            {10, {{0, 0}}, true, "wall", 1}};
}

int At(int row, int col) {
    return row * kEscapeCols + col;
}

}  // namespace

TEST(UnblockSearch, OptimalLengthsCountSlidesNotCells) {
    struct Case {
        const char* name;
        UnblockBoard board;
        int length;
    };
    // Walls are cell numbers, row * 6 + column. The pinned car has walls in rows 0 and 4 of column
    // 3, so it can only shift between rows 1-2 and 2-3 and always covers row 2: no solution, -1.
    const Case cases[] = {
        {"already out", {{H(2, 4)}, {}}, 0},
        {"open road, one long slide", {{H(2, 0)}, {}}, 1},
        // The hint solver's worked example: the truck slides down three cells at once.
        {"truck in the way", {{H(2, 0), V(2, 0, 3), H(5, 0)}, {5}}, 2},
        {"car pinned between walls", {{H(2, 0), V(3, 2)}, {3, 4 * 6 + 3}}, -1},
        {"walled in", {{H(2, 0), V(4, 1, 3)}, {4, 4 * 6 + 4}}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(UnblockLength(c.board), c.length) << c.name;
}

TEST(UnblockSearch, ComponentFindsTheHardestStartAndItsPeaks) {
    // A vertical car at column 3 that can only leave upwards after a car in row 0 moves.
    UnblockBoard b{{H(2, 0), V(3, 1), H(0, 2)}, {3 * 6 + 3}};
    // The search works on encoded states, so the board goes through Encode and the farthest state
    // comes back through Decode before it is solved independently.
    UnblockSpace space(b);
    ComponentInfo info = AnalyseComponent(space, space.Encode(b), 1000);
    ASSERT_TRUE(info.solvable);
    UnblockBoard hardest = space.Decode(info.farthest);
    EXPECT_EQ(UnblockLength(hardest), info.maxDistance);
    // The row 0 car slides aside, the column 3 car goes up, the escape block leaves: three slides.
    // The wall in row 3 closes the way down.
    EXPECT_EQ(info.maxDistance, 3) << hardest.Picture();
    // The component holds more than two positions, so a limit of 2 must stop the search and be
    // reported as incomplete.
    EXPECT_FALSE(AnalyseComponent(space, space.Encode(b), 2).complete);
}

TEST(UnblockSearch, ReduceDropsBlocksThatDoNotLengthenTheStage) {
    UnblockMode mode;
    // The car in row 5 touches nothing the escape block needs.
    UnblockBoard b{{H(2, 0), V(3, 2), H(5, 0)}, {}};
    int length = mode.Solve(b);
    ASSERT_EQ(length, 2);
    EXPECT_FALSE(HasNoFiller(mode, b, length));
    Scored<UnblockBoard> reduced = Reduce(mode, {length, b, {}});
    // Only the row 5 car may go. Without the column 3 car the road would be open and the length
    // would fall from 2 to 1.
    EXPECT_EQ(reduced.board.pieces.size(), 2u) << reduced.board.Picture();
    EXPECT_GE(reduced.length, length);
    // The stored length must belong to the reduced board, not be carried over from the input.
    EXPECT_EQ(mode.Solve(reduced.board), reduced.length);
    EXPECT_TRUE(HasNoFiller(mode, reduced.board, reduced.length));
}

TEST(EscapeSearch, MovesAreSingleCellsAroundWalls) {
    EscapeMode mode(Shapes());
    struct Case {
        const char* name;
        EscapeBoard board;
        int length;
    };
    // The goal is the 2x2 block with its top left cell at row 3, column 1. With a wall at row 2,
    // column 1 it steps right, down three and back left, 5 moves; walls in columns 1 and 2 of that
    // row leave no two free columns side by side.
    const Case cases[] = {
        {"at the exit", {{{0, At(3, 1)}}}, 0},
        {"one row up", {{{0, At(2, 1)}}}, 1},
        {"far corner: three down, one across", {{{0, At(0, 0)}}}, 4},
        {"a wall forces the long way", {{{0, At(0, 0)}, {4, At(2, 0)}, {4, At(2, 3)}}}, 4},
        {"one wall: round by the right", {{{0, At(0, 1)}, {4, At(2, 1)}}}, 5},
        {"walls shut the middle", {{{0, At(0, 1)}, {4, At(2, 1)}, {4, At(2, 2)}}}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(mode.Solve(c.board), c.length) << c.name;
}

TEST(EscapeSearch, SameKindSwapsAndMirrorsAreOneBoard) {
    EscapeShapes shapes = Shapes();
    EscapeBoard a{{{0, At(0, 1)}, {1, At(4, 0)}, {1, At(4, 3)}, {2, At(2, 0)}}};
    EscapeBoard swapped{{{0, At(0, 1)}, {1, At(4, 3)}, {1, At(4, 0)}, {2, At(2, 0)}}};
    EscapeSpace space(shapes, a);
    // Swapping two pieces of one kind must give the same state, or the search would count one
    // position several times.
    EXPECT_EQ(space.Encode(a), space.Encode(swapped));
    // Mirroring maps column 0 to 3, while the escape block in columns 1-2 lands on itself. The key
    // merges the two boards.
    EscapeBoard mirrored{{{0, At(0, 1)}, {1, At(4, 3)}, {1, At(4, 0)}, {2, At(2, 3)}}};
    EXPECT_EQ(a.Key(shapes), mirrored.Key(shapes));
    EscapeBoard moved{{{0, At(0, 1)}, {1, At(4, 0)}, {1, At(4, 3)}, {2, At(1, 0)}}};
    EXPECT_NE(a.Key(shapes), moved.Key(shapes));
}
