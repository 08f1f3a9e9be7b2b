/*
 * Checks the sliding-tile board: dealing a layout, moving a line of tiles, judging a win, undoing,
 * and going back to the deal. Tests build a grid from literal rows or a seeded random deal, touch
 * cells, and compare the returned steps, the layout and the empty cell, which must change
 * together. Cells are written column first, Cell(x, y), while layouts are indexed row first, and 0
 * stands for the gap. A refused call has to leave the board as it was, and its reason is read from
 * a log capture opened before the call.
 */
#include "core/TileGrid.h"

#include <gtest/gtest.h>

#include "core/UnDoRedo.h"
#include "core/UnRedoSliderDate.h"
#include "engine/base/JsonTools.h"
#include "engine/base/Log.h"

namespace {

// EXPECT rather than ASSERT, because an ASSERT macro needs a void function; after a refused layout
// the test is marked failed but carries on with the grid as it is.
TileGrid Made(const std::vector<std::vector<int>>& rows) {
    TileGrid grid;
    EXPECT_TRUE(grid.CreateSlider(TileLayout::FromRows(rows)));
    return grid;
}

TileGrid Goal4() {
    return Made({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 0}});
}

TEST(TileGrid, CreateSliderRecordsTheStartingLayoutRowByRow) {
    const TileGrid grid = Made({{5, 1, 3}, {0, 2, 6}, {4, 7, 8}});
    EXPECT_EQ(grid.nullGrid, Cell(0, 1));
    EXPECT_EQ(grid.nullGridBackup, Cell(0, 1));
    ASSERT_EQ(grid.sliderBackups.size(), 8u);
    EXPECT_EQ(grid.sliderBackups[0], (SliderBackup{5, Cell(0, 0)}));
    // The gap gets no backup entry, so the entries run 5, 1, 3, 2 and index 3 is tile 2, not the 0
    // that stands before it.
    EXPECT_EQ(grid.sliderBackups[3], (SliderBackup{2, Cell(1, 1)}));
    EXPECT_EQ(grid.GetNumByCoord(Cell(2, 1)), 6);
    EXPECT_EQ(grid.GetNumByCoord(Cell(3, 0)), 0);
}

TEST(TileGrid, CreateSliderRefusesABrokenLayout) {
    TileGrid grid = Made({{1, 2, 3}, {4, 5, 6}, {7, 0, 8}});
    eng::LogCapture log;
    // The first layout repeats 1 and lacks 2, the second is default-made. Neither may overwrite
    // what is stored, so the gap stays at (1, 2) from the good layout.
    EXPECT_FALSE(grid.CreateSlider(TileLayout::FromRows({{1, 1, 3}, {4, 5, 6}, {7, 0, 8}})));
    EXPECT_FALSE(grid.CreateSlider(TileLayout{}));
    EXPECT_EQ(grid.nullGrid, Cell(1, 2));
    EXPECT_EQ(grid.sliderBackups.size(), 8u);
    EXPECT_TRUE(log.Contains("not a tile layout"));
}

TEST(TileGrid, StartingLayoutRoundTripsThroughTheSavedListForm) {
    const TileGrid grid = Made({{4, 1, 3}, {7, 2, 6}, {0, 5, 8}});
    const std::string text = JsonTools::ToJsonList(grid.sliderBackups);
    // Pins the text itself, field names and order included, since a round trip alone would also
    // pass if writer and reader changed together.
    EXPECT_NE(text.find(R"({"coord":{"x":0,"y":0},"num":4})"), std::string::npos) << text;
    EXPECT_EQ(JsonTools::GetListFromJson<SliderBackup>(text), grid.sliderBackups);
}

TEST(TileGrid, LastTileIntoPlaceWins) {
    TileGrid grid = Made({{1, 2, 3}, {4, 5, 6}, {7, 0, 8}});
    EXPECT_FALSE(grid.CheckVictory());
    ASSERT_TRUE(grid.Moveable(Cell(2, 2)));
    const auto steps = grid.ClickSlider(Cell(2, 2));
    EXPECT_EQ(steps, (std::vector<TileStep>{{8, Cell(2, 2), Cell(1, 2)}}));
    EXPECT_EQ(grid.nullGrid, Cell(2, 2));
    EXPECT_TRUE(grid.CheckVictory());
}

TEST(TileGrid, LineMovesSlideEveryTileBetweenNearestFirst) {
    struct Row {
        const char* label;
        Cell empty;  // moved there from the goal before the touch
        Cell touched;
        std::vector<int> order;  // tile numbers in the order they move
    };
    for (const Row& row : {
             Row{"row, touched to the right", Cell(0, 0), Cell(3, 0), {1, 2, 3}},
             Row{"row, touched to the left", Cell(3, 1), Cell(0, 1), {7, 6, 5}},
             Row{"column, touched below", Cell(2, 0), Cell(2, 2), {7, 11}},
             Row{"column, touched above", Cell(1, 3), Cell(1, 0), {10, 6, 2}},
             Row{"neighbour", Cell(3, 3), Cell(3, 2), {12}},
         }) {
        TileGrid grid = Goal4();
        // Walk the empty cell from the bottom right to the row's start cell: up the last column, then left.
        for (int y = 2; y >= row.empty.y; --y) grid.ClickSlider(Cell(3, y));
        // One touch carries the gap along the row. For the start cell (2, 0) the gap is at (3, 0)
        // by now, tile 3 moves right, and the column below reads 7, 11.
        if (row.empty.x != 3) grid.ClickSlider(Cell(row.empty.x, row.empty.y));
        ASSERT_EQ(grid.nullGrid, row.empty) << row.label;

        const TileLayout before = grid.layout;
        const auto steps = grid.ClickSlider(row.touched);
        std::vector<int> order;
        for (const TileStep& s : steps) order.push_back(s.num);
        EXPECT_EQ(order, row.order) << row.label;
        EXPECT_EQ(grid.nullGrid, row.touched) << row.label;
        EXPECT_EQ(steps.back().from, row.touched) << row.label;
        for (const TileStep& s : steps) {
            EXPECT_EQ(grid.GetNumByCoord(s.to), s.num) << row.label;
            EXPECT_EQ(before(s.from.y, s.from.x), s.num) << row.label;
        }

        // Undo with the empty cell before the move slides the same line back.
        const auto back = grid.Undo(row.empty);
        EXPECT_EQ(back.size(), steps.size()) << row.label;
        EXPECT_EQ(grid.layout, before) << row.label;
        EXPECT_EQ(grid.nullGrid, row.empty) << row.label;
    }
}

TEST(TileGrid, TouchesOffTheLineOrOnTheEmptyCellMoveNothing) {
    TileGrid grid = Goal4();
    const TileLayout before = grid.layout;
    // The gap is at (3, 3). Cell (0, 0) shares neither its row nor its column; the three cells off
    // the board do share one, so a test for the line alone would let them through.
    for (Cell c : {Cell(0, 0), Cell(3, 3), Cell(4, 3), Cell(-1, 3), Cell(3, 7)}) {
        EXPECT_TRUE(grid.ClickSlider(c).empty()) << c.x << "," << c.y;
        EXPECT_EQ(grid.layout, before);
    }
    EXPECT_TRUE(grid.Undo(Cell(3, 3)).empty());  // the empty cell holds no tile
}

TEST(TileGrid, VictoryIgnoresTheBottomRightCell) {
    struct Row {
        const char* label;
        std::vector<std::vector<int>> rows;
        bool won;
    };
    // In the second row the eighth cell holds the gap instead of 8, which is enough to fail. Once
    // the first n * n - 1 cells are right, the last one can only be the gap.
    for (const Row& row :
         {Row{"goal", {{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}, true},
          Row{"empty cell elsewhere, a tile bottom right", {{1, 2, 3}, {4, 5, 6}, {7, 0, 8}}, false},
          Row{"two tiles swapped", {{1, 2, 3}, {4, 6, 5}, {7, 8, 0}}, false}}) {
        EXPECT_EQ(Made(row.rows).CheckVictory(), row.won) << row.label;
    }
    TileGrid forced = Made({{3, 2, 1}, {4, 5, 6}, {7, 8, 0}});
    forced.isV = true;
    EXPECT_TRUE(forced.CheckVictory());
}

TEST(TileGrid, RetryRestoresTheDealtLayout) {
    TileRandom random(1);
    TileGrid grid;
    const TileLayout deal = TileGrid::RandomArr(4, random);
    grid.CreateSlider(deal);
    const Cell dealtEmpty = grid.nullGrid;
    for (int i = 0; i < 40; ++i) {
        const auto around = grid.GetNullUDLR();
        const eng::Vec2 pick = around[DrawIndex(random, static_cast<int>(around.size()))];
        grid.ClickSlider(Cell(static_cast<int>(pick.x), static_cast<int>(pick.y)));
    }
    // Two rows on, wrapping round, stays in the gap's column and cannot be the gap itself: from
    // row 3 it gives row 1.
    grid.ClickSlider(Cell(grid.nullGrid.x, (grid.nullGrid.y + 2) % 4));  // a longer line move too
    ASSERT_TRUE(grid.Retry());
    EXPECT_EQ(grid.layout, deal);
    EXPECT_EQ(grid.nullGrid, dealtEmpty);
}

TEST(TileGrid, RetryRefusesAStartingLayoutThatDoesNotFit) {
    struct Row {
        const char* label;
        void (*spoil)(TileGrid&);
    };
    for (const Row& row : {
             Row{"a tile missing", [](TileGrid& g) { g.sliderBackups.pop_back(); }},
             Row{"a tile twice", [](TileGrid& g) { g.sliderBackups[1].num = g.sliderBackups[0].num; }},
             Row{"two tiles on one cell",
                 [](TileGrid& g) { g.sliderBackups[1].coord = g.sliderBackups[0].coord; }},
             Row{"a tile off the board", [](TileGrid& g) { g.sliderBackups[0].coord = Cell(5, 0); }},
             Row{"a tile on the empty cell",
                 [](TileGrid& g) { g.nullGridBackup = g.sliderBackups[0].coord; }},
         }) {
        TileGrid grid = Made({{1, 2, 3}, {4, 5, 6}, {7, 0, 8}});
        // Moves off the start first, so that the layout and the backups differ and a half-done
        // retry would show in the comparison below.
        grid.ClickSlider(Cell(2, 2));
        const TileLayout now = grid.layout;
        row.spoil(grid);
        eng::LogCapture log;
        EXPECT_FALSE(grid.Retry()) << row.label;
        EXPECT_EQ(grid.layout, now) << row.label;
        EXPECT_TRUE(log.Contains("starting layout does not fit")) << row.label;
    }
}

TEST(TileGrid, NeighboursOfTheEmptyCellStayOnTheBoard) {
    struct Row {
        const char* label;
        Cell empty;
        std::vector<eng::Vec2> expected;
    };
    for (const Row& row : {Row{"bottom-right corner", Cell(2, 2), {{1, 2}, {2, 1}}},
                           Row{"top-left corner", Cell(0, 0), {{1, 0}, {0, 1}}},
                           Row{"centre", Cell(1, 1), {{0, 1}, {2, 1}, {1, 0}, {1, 2}}},
                           Row{"left edge", Cell(0, 1), {{1, 1}, {0, 0}, {0, 2}}}}) {
        TileGrid grid = Made({{1, 2, 3}, {4, 5, 6}, {7, 8, 0}});
        // Only the coordinate is changed and the tiles stay as they were: the neighbours have to
        // come from nullGrid, not from a search of the layout for 0.
        grid.nullGrid = row.empty;
        // The order counts as well: left, right, up, down, with those off the board left out.
        EXPECT_EQ(grid.GetNullUDLR(), row.expected) << row.label;
    }
}

TEST(TileGrid, SolveLogsTheVerdict) {
    eng::LogCapture log;
    EXPECT_TRUE(Made({{1, 2, 3}, {4, 5, 6}, {7, 0, 8}}).Solve());
    EXPECT_TRUE(log.Contains("有解"));
    EXPECT_FALSE(Made({{1, 2, 3}, {4, 5, 6}, {8, 7, 0}}).Solve());
    EXPECT_TRUE(log.Contains("不可解"));
}

TEST(TileGrid, UndoHistoryWalksMovesBackInReverse) {
    TileRandom random(8);
    TileGrid grid;
    grid.CreateSlider(TileGrid::RandomArr(5, random));
    UnDoRedo<UnRedoSliderDate> history;
    std::vector<TileLayout> seen{grid.layout};
    std::vector<Cell> empties;
    for (int i = 0; i < 12; ++i) {
        // Alternate row and column moves of random length.
        const int k = DrawIndex(random, 4);
        // Adding 1 to 4 modulo 5 gives another cell of the same line: from x = 3 with k = 2 it is
        // 6 % 5 = 1. It cannot land on the gap, whose touch would move nothing.
        Cell touched = grid.nullGrid;
        if (i % 2 == 0) {
            touched.x = (touched.x + 1 + k) % 5;
        } else {
            touched.y = (touched.y + 1 + k) % 5;
        }
        // The record holds where the gap was before the move, so it has to be made before the
        // touch.
        auto record = std::make_shared<UnRedoSliderDate>(grid.nullGrid);
        history.InsertInUndoRedo(record, "SliderMove");
        empties.push_back(grid.nullGrid);
        record->nullGrid = Cell(-9, -9);  // the history keeps its own copy
        ASSERT_FALSE(grid.ClickSlider(touched).empty());
        seen.push_back(grid.layout);
    }
    // What a save writes: the recorded empty cells, oldest first.
    std::vector<Cell> saved;
    // The stack is read newest first, so inserting at the front turns it into oldest first.
    for (const auto& entry : history.GetUndoStack()) saved.insert(saved.begin(), entry->preT()->nullGrid);
    EXPECT_EQ(saved, empties);

    // There is one board more in seen than there are moves: seen[i] is the board before move i, so
    // undoing move 11 must give seen[11].
    for (int i = 11; i >= 0; --i) {
        ASSERT_TRUE(history.IsUndoPossible());
        auto record = history.Undo(1);
        ASSERT_NE(record, nullptr);
        grid.Undo(record->nullGrid);
        EXPECT_EQ(grid.layout, seen[i]) << i;
    }
    EXPECT_FALSE(history.IsUndoPossible());
}

}  // namespace
