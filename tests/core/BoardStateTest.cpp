// The ESCAPE and number-tile board states: which moves the rules allow, what
// a move does, and that a refused move leaves the state as it was.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/EscapeState.h"
#include "core/TileState.h"

namespace {

// BAAC / BAAC / D..E / D..E / F..G: the escape block A (2 x 2) between two
// vertical dominoes, single cells F and G on the bottom row, an obstacle H.
EscapeState Classic() {
    auto block = [](std::vector<Cell> cells, int kind) { return EscapeBlock{std::move(cells), kind, kind > 9}; };
    return EscapeState({block({{0, 1}, {0, 2}, {1, 1}, {1, 2}}, 0), block({{0, 0}, {1, 0}}, 1),
                        block({{0, 3}, {1, 3}}, 1), block({{2, 0}, {3, 0}}, 1), block({{2, 3}, {3, 3}}, 1),
                        block({{4, 0}}, 3), block({{4, 3}}, 3), block({{3, 2}}, 10)});
}

}  // namespace

TEST(EscapeStateTest, StepsOneCellIntoFreeCellsOnly) {
    struct Case {
        const char* label;
        EscapeMove move;
        MoveOutcome outcome;
    };
    const Case cases[] = {
        {"escape block down into the free pair", {0, Cell(1, 0)}, MoveOutcome::Moved},
        {"escape block up off the board", {0, Cell(-1, 0)}, MoveOutcome::Refused},
        {"domino down onto another", {1, Cell(1, 0)}, MoveOutcome::Refused},
        {"single cell right into a free cell", {5, Cell(0, 1)}, MoveOutcome::Moved},
        {"a two-cell step", {5, Cell(0, 2)}, MoveOutcome::Refused},
        {"a diagonal step", {5, Cell(-1, 1)}, MoveOutcome::Refused},
        {"the obstacle", {7, Cell(0, -1)}, MoveOutcome::Refused},
        {"no block of that number", {8, Cell(1, 0)}, MoveOutcome::Refused},
    };
    for (const Case& c : cases) {
        EscapeState state = Classic();
        EXPECT_EQ(state.Apply(c.move), c.outcome) << c.label;
        if (c.outcome == MoveOutcome::Refused) {
            EXPECT_EQ(state, Classic()) << c.label;
        }
    }
}

TEST(EscapeStateTest, MovesListEveryAllowedStepAndTheExitWins) {
    const EscapeState start = Classic();
    const std::vector<EscapeMove> moves = start.Moves();
    // A down; D right; E left; F up... every listed step applies, and none is missing.
    for (int b = 0; b < int(start.Blocks().size()); ++b)
        for (Cell step : {Cell(-1, 0), Cell(1, 0), Cell(0, -1), Cell(0, 1)}) {
            const bool listed = std::find(moves.begin(), moves.end(), EscapeMove{b, step}) != moves.end();
            EscapeState s = start;
            EXPECT_EQ(s.Apply({b, step}) != MoveOutcome::Refused, listed) << b << " " << step.x << "," << step.y;
        }
    EXPECT_EQ(moves.front(), (EscapeMove{0, Cell(1, 0)}));

    // A free board: the escape block walks down to the exit cell (3, 1) and wins there.
    EscapeState walk({EscapeBlock{{{0, 1}, {0, 2}, {1, 1}, {1, 2}}, 0, false}});
    EXPECT_EQ(walk.Apply({0, Cell(1, 0)}), MoveOutcome::Moved);
    EXPECT_EQ(walk.Apply({0, Cell(1, 0)}), MoveOutcome::Moved);
    EXPECT_EQ(walk.Apply({0, Cell(1, 0)}), MoveOutcome::Won);
    EXPECT_TRUE(walk.Won());
}

TEST(EscapeStateTest, FromBlocksRefusesEmptyAndOffGridBlocks) {
    std::vector<Cell> off{{4, 3}, {5, 3}}, none, fine{{0, 0}};
    for (std::vector<Cell>* cells : {&off, &none}) {
        BlockData b;
        b.occupa = cells;
        std::string error;
        EXPECT_FALSE(EscapeState::FromBlocks({b}, &error));
        EXPECT_FALSE(error.empty());
    }
    BlockData wall;
    wall.prefabIndex = 10;
    wall.occupa = &fine;
    std::optional<EscapeState> s = EscapeState::FromBlocks({wall});
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->Blocks()[0].obstacle);
}

TEST(TileStateTest, ALineSlidesTowardTheEmptyCell) {
    // 1 2 3 / 4 0 5 / 7 8 6: the empty cell in the middle.
    TileState s = TileState::Of(TileLayout::FromRows({{1, 2, 3}, {4, 0, 5}, {7, 8, 6}}));
    EXPECT_EQ(s.empty, Cell(1, 1));
    EXPECT_EQ(s.Moves(), (std::vector<Cell>{{0, 1}, {2, 1}, {1, 0}, {1, 2}}));

    const TileState before = s;
    for (Cell refused : {Cell(0, 0), Cell(1, 1), Cell(3, 1), Cell(-1, 1)}) {
        EXPECT_EQ(s.Apply(refused), MoveOutcome::Refused) << refused.x << "," << refused.y;
        EXPECT_EQ(s, before);
    }
    std::vector<TileStep> steps;
    EXPECT_EQ(s.Apply(Cell(2, 1), &steps), MoveOutcome::Moved);  // 5 slides left
    EXPECT_EQ(steps, (std::vector<TileStep>{{5, Cell(2, 1), Cell(1, 1)}}));
    EXPECT_EQ(s.Apply(Cell(2, 2)), MoveOutcome::Won);  // 6 slides up: solved
    EXPECT_TRUE(s.Won());

    // A touch two cells away moves both tiles, nearest first, and leaves the gap there.
    TileState row = TileState::Of(TileLayout::FromRows({{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}));
    steps.clear();
    EXPECT_EQ(row.Apply(Cell(2, 0), &steps), MoveOutcome::Moved);
    EXPECT_EQ(steps, (std::vector<TileStep>{{1, Cell(1, 0), Cell(0, 0)}, {2, Cell(2, 0), Cell(1, 0)}}));
    EXPECT_EQ(row.layout, TileLayout::FromRows({{1, 2, 0}, {3, 4, 5}, {6, 7, 8}}));
    EXPECT_EQ(row.empty, Cell(2, 0));
}
