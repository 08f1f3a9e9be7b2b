/*
 * Drives a 6 x 6 board of sliding blocks through drags and compares cells, occupancy, positions
 * and event times with worked-out values. The fixture builds a board from a fake context and a
 * Level; a test then touches a block, drags it and releases it, in that order, and runs simulated
 * frames until it has settled. A release changes the cells at once while the position follows over
 * about 0.2 s, so cells can be checked before any frame is run and final positions only
 * afterwards.
 */
#include "core/M1Board.h"

#include <gtest/gtest.h>

#include <memory>

#include "FakePlayContext.h"
#include "engine/base/Clock.h"
#include "engine/base/Frame.h"
#include "engine/base/Log.h"

namespace {

using O = BlockOrientation;
constexpr float kP = 2.56f * 0.7f;  // cell pitch of the standard layout

class M1BoardTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Frame::Reset(); }
    void TearDown() override {
        board.reset();
        eng::Frame::Reset();
    }

    M1Board& Build(Level level) {
        // The board goes first because it holds a plain pointer to the context that the next line
        // destroys.
        board.reset();
        context.reset();
        context = std::make_unique<FakePlayContext>(1, std::move(level));
        return Rebuild();
    }
    // Makes a new board on the present context, so a test can restart a stage or change the
    // context between two builds.
    M1Board& Rebuild() {
        board = std::make_unique<M1Board>();
        board->SetPlayContext(context.get());
        board->SetBoardSize({6, 6}, 0.7f, 0.f, {0, 0});
        return *board;
    }
    DirSlider& S(int index) { return *board->sliders.at(index); }

    // Touch the block, drag it so that it stands `cells` cells from column 0
    // (row 0 for a vertical block), and lift the finger.
    bool DragAndRelease(DirSlider& s, float cells, float speed, eng::Vec2 releaseOffset) {
        // The whole drag is one MoveSlider call, whose argument is the distance from where the
        // block stands now: from column 0 to 2.5 cells that is 2.5 * 1.792 = 4.48 along x. Rows
        // count downwards while y points up, hence the minus for a vertical block. releaseOffset
        // and speed reach Adjust separately, so a test can choose them independently of the
        // position.
        board->ClickSlider(s);
        if (s.dir == O::Horizontal)
            board->MoveSlider(s, {board->leftTopPod.x + cells * kP - s.localPosition.x, 0});
        else
            board->MoveSlider(s, {0, board->leftTopPod.y - cells * kP - s.localPosition.y});
        return board->Adjust(s, releaseOffset, speed);
    }

    std::unique_ptr<FakePlayContext> context;
    std::unique_ptr<M1Board> board;
};

TEST_F(M1BoardTest, LayoutCentresTheGrid) {
    M1Board& b = Build(Level());
    // The grid starts half of its six columns left of the centre and half of its six rows above
    // it. Cell (2, 4) is then at -3 + 4 = 1 pitch in x and 3 - 2 = 1 pitch in y.
    EXPECT_FLOAT_EQ(b.startPos.x, -3 * kP);
    EXPECT_FLOAT_EQ(b.startPos.y, 3 * kP);
    EXPECT_FLOAT_EQ(b.gridPos(2, 4).x, kP);
    EXPECT_FLOAT_EQ(b.gridPos(2, 4).y, kP);
    EXPECT_FLOAT_EQ(b.gridSize, kP);
    EXPECT_EQ(b.leftTopPod, b.startPos);
    EXPECT_EQ(b.Occupancy().rows(), 6);
    EXPECT_NE(b.Find("SliderCanvas"), nullptr);
}

TEST_F(M1BoardTest, BuildsBlocksFromACopyOfTheStage) {
    // "_index" 7 is the file's number; the board numbers blocks itself.
    Level level(
        {Line(0, O::Horizontal, {2, 0}, 2), SliderData(7, 2, 3, O::Vertical, {{0, 5}, {1, 5}, {2, 5}})},
        {Line(10, O::Horizontal, {5, 5}, 1), Line(3, O::Horizontal, {4, 0}, 2)});
    const Level loaded = level;
    M1Board& b = Build(level);
    // Movable blocks are numbered in order, those from the first list before the one from the
    // obstacle list: 0 is the escape block, 1 the truck, 2 the car at (4, 0). The fixed block at
    // (5, 5) gets -1.
    ASSERT_EQ(b.sliders.size(), 3u) << "a movable record in \"obstacles\" joins the movable blocks";
    ASSERT_EQ(b.obstacles.size(), 1u);
    DirSlider& truck = S(1);
    EXPECT_EQ(truck.index(), 1);
    EXPECT_EQ(truck.dir, O::Vertical);
    EXPECT_EQ(truck.length, 2) << "length comes from the template of prefabIndex 2";
    EXPECT_EQ(board->CellsOf(truck), (std::vector<Cell>{{0, 5}, {1, 5}, {2, 5}}));
    EXPECT_EQ(S(2).index(), 2);
    EXPECT_EQ(b.obstacles[0]->index(), -1);
    EXPECT_TRUE(b.Taken({2, 5}));
    EXPECT_TRUE(b.Taken({5, 5}));
    EXPECT_FALSE(b.Taken({3, 5}));
    EXPECT_FLOAT_EQ(truck.localPosition.x, b.gridPos(0, 5).x);
    EXPECT_FLOAT_EQ(truck.localScale.x, 0.7f);
    ASSERT_TRUE(S(0).blockTemplate);
    EXPECT_EQ(S(0).blockTemplate->color, context->Templates().escapeSliderTets[1])
        << "tier 1's escape colour";
    EXPECT_EQ(S(0).parent(), b.sliderCanvas);

    // Play a move, then restart: the loaded record is untouched and the start comes back.
    ASSERT_TRUE(DragAndRelease(S(2), 3, 0.01f, {1, 0}));
    eng::Frame::Run(0.3f);
    EXPECT_EQ(board->CellsOf(S(2)), (std::vector<Cell>{{4, 3}, {4, 4}}));
    EXPECT_EQ(context->stageRecord(), loaded);
    Rebuild();
    EXPECT_EQ(board->CellsOf(S(2)), (std::vector<Cell>{{4, 0}, {4, 1}}));
}

TEST_F(M1BoardTest, StagesWithoutBlocksBuildAnEmptyBoard) {
    eng::LogCapture log;
    Build(Level({}, {Line(10, O::Horizontal, {0, 0}, 1)}));
    EXPECT_TRUE(board->sliders.empty());
    EXPECT_TRUE(board->obstacles.empty()) << "no movable blocks: obstacles are not built either";
    context->hasLevel = false;
    Rebuild();
    EXPECT_TRUE(board->sliders.empty());
    EXPECT_TRUE(log.Contains("no stage record"));
}

TEST_F(M1BoardTest, FreeCellsStopAtTheFirstBlockInTheWay) {
    struct Row {
        const char* label;
        Level level;
        // The four numbers are the free cells to the left, right, up and down. The car on columns
        // 2 and 3 has column 1 free on its left and columns 4 and 5 on its right: (1, 2, 0, 0). A
        // wall at (0, 3) leaves a block on rows 2 and 3 one cell upwards; an obstacle of
        // orientation None there leaves two.
        Movement expected;  // of block 0
    };
    const Row rows[] = {
        {"car in row 3 beside a vertical car in column 0",
         Level({Line(1, O::Horizontal, {3, 2}, 2), Line(2, O::Vertical, {2, 0}, 2)}, {}),
         Movement(1, 2, 0, 0)},
        {"truck in column 5 on an empty column", Level({Line(7, O::Vertical, {0, 5}, 3)}, {}),
         Movement(0, 0, 0, 3)},
        {"car boxed in on both sides",
         Level({Line(1, O::Horizontal, {1, 2}, 2), Line(2, O::Horizontal, {1, 0}, 2),
                Line(3, O::Horizontal, {1, 4}, 2)},
               {}),
         Movement(0, 0, 0, 0)},
        {"a fixed wall stops it",
         Level({Line(1, O::Vertical, {2, 3}, 2)}, {Line(10, O::Horizontal, {0, 3}, 1)}),
         Movement(0, 0, 1, 2)},
        {"an obstacle of orientation None does not",
         Level({Line(1, O::Vertical, {2, 3}, 2)}, {Line(10, O::None, {0, 3}, 1)}), Movement(0, 0, 2, 2)},
    };
    for (const Row& row : rows) {
        Build(row.level);
        EXPECT_EQ(board->CalculateMovement(0), row.expected) << row.label;
    }
}

TEST_F(M1BoardTest, ReleaseSnapsByItsSpeedAndDirection) {
    struct Row {
        const char* label;
        float cells, speed;
        float dragX;  // finger movement from touch-down, along x
        int column;
    };
    // A slow release takes the nearest column and sends a tie to the even one. A fast one rounds
    // up for a drag to the right and down otherwise, except within 0.01 of a cell: 2.005 to the
    // right stays on 2 and 2.995 to the left lands on 3.
    const Row rows[] = {
        {"slow, tie to even down", 2.5f, 0.01f, 1, 2},
        {"slow, tie to even up", 3.5f, 0.01f, 1, 4},
        {"slow, nearest", 2.7f, 0.01f, -1, 3},
        {"fast right rounds up", 2.3f, 0.5f, 1, 3},
        {"fast right within 0.01 of a cell stays", 2.005f, 0.5f, 1, 2},
        {"fast left rounds down", 2.7f, 0.5f, -1, 2},
        {"fast left within 0.01 below a cell takes it", 2.995f, 0.5f, -1, 3},
        {"fast with no movement rounds down", 1.6f, 0.5f, 0, 1},
    };
    for (const Row& row : rows) {
        M1Board& b = Build(Level({Line(1, O::Horizontal, {0, 0}, 2)}, {}));
        EXPECT_TRUE(DragAndRelease(S(0), row.cells, row.speed, {row.dragX, 0})) << row.label;
        EXPECT_EQ(board->TopLeftOf(S(0)), Cell(0, row.column)) << row.label;
        EXPECT_EQ(board->CellsOf(S(0)), (std::vector<Cell>{{0, row.column}, {0, row.column + 1}}))
            << row.label;
        // No row ends on column 0, so the block's old first cell has to be free straight after the
        // release.
        EXPECT_FALSE(b.Taken({0, 0})) << row.label;
        EXPECT_TRUE(b.Taken({0, row.column})) << row.label;
        EXPECT_TRUE(b.sliderMoving) << row.label;
        eng::Frame::Run(0.25f);
        EXPECT_FALSE(b.sliderMoving) << row.label;
        EXPECT_FLOAT_EQ(S(0).localPosition.x, b.gridPos(0, row.column).x) << row.label;
    }
}

TEST_F(M1BoardTest, VerticalFastReleaseRoundsTowardsTheDrag) {
    Build(Level({Line(1, O::Vertical, {0, 2}, 2)}, {}));
    // At 1.2 cells a fast drag down goes on to row 2, while the same position with a drag up falls
    // back to row 1.
    EXPECT_TRUE(DragAndRelease(S(0), 1.2f, 0.5f, {0, -1}));  // down
    EXPECT_EQ(board->TopLeftOf(S(0)), Cell(2, 2));
    eng::Frame::Run(0.25f);
    EXPECT_TRUE(DragAndRelease(S(0), 1.2f, 0.5f, {0, 1}));  // up
    EXPECT_EQ(board->TopLeftOf(S(0)), Cell(1, 2));
}

TEST_F(M1BoardTest, ReleaseOnTheSameCellIsNoMove) {
    Build(Level({Line(1, O::Horizontal, {0, 1}, 2), Line(4, O::None, {3, 3}, 1)}, {}));
    // 1.3 rounds to column 1, where the block began, so Adjust returns false although the block
    // still has to slide back 0.3 of a cell.
    EXPECT_FALSE(DragAndRelease(S(0), 1.3f, 0.01f, {0.2f, 0}));
    EXPECT_EQ(board->TopLeftOf(S(0)), Cell(0, 1));
    EXPECT_EQ(context->vibrations, (std::vector<int>{1})) << "the block still lands";
    eng::Frame::Run(0.25f);
    EXPECT_FLOAT_EQ(S(0).localPosition.x, board->gridPos(0, 1).x);

    // A block of orientation None never changes cells.
    DirSlider& none = S(1);
    ASSERT_EQ(none.dir, O::None);
    board->ClickSlider(none);
    EXPECT_FALSE(board->Adjust(none, {3, 0}, 1.f));
    EXPECT_EQ(board->CellsOf(none), (std::vector<Cell>{{3, 3}}));
}

TEST_F(M1BoardTest, ATouchOnASettlingBlockIsNoMove) {
    // Flicked right from 1.2 cells, the block settles on column 2; a tap on it
    // early in the settle, while it still stands nearer column 1, must neither
    // count as a move nor send it back there.
    M1Board& b = Build(Level({Line(1, O::Horizontal, {0, 0}, 2)}, {}));
    ASSERT_TRUE(DragAndRelease(S(0), 1.2f, 0.5f, {1, 0}));
    ASSERT_EQ(board->TopLeftOf(S(0)), Cell(0, 2));
    eng::Frame::Run(0.03f);
    ASSERT_TRUE(b.sliderMoving);
    board->ClickSlider(S(0));
    EXPECT_FALSE(board->Adjust(S(0), {0, 0}, 0.f));
    EXPECT_EQ(board->TopLeftOf(S(0)), Cell(0, 2));
    EXPECT_EQ(board->CellsOf(S(0)), (std::vector<Cell>{{0, 2}, {0, 3}}));
    eng::Frame::Run(0.3f);
    EXPECT_FLOAT_EQ(S(0).localPosition.x, b.gridPos(0, 2).x) << "it ends on the cell it was released on";
}

TEST_F(M1BoardTest, ABoxedInBlockDoesNotFollowTheFinger) {
    Build(Level({Line(1, O::Horizontal, {1, 2}, 2), Line(2, O::Horizontal, {1, 0}, 2),
                 Line(3, O::Horizontal, {1, 4}, 2)},
                {}));
    DirSlider& s = S(0);
    const eng::Vec3 start = s.localPosition;
    // The touch works out the drag limits. With no free cell on either side both equal the block's
    // own x, so even a drag of 2 units, more than the pitch of 1.792, moves nothing.
    board->ClickSlider(s);
    EXPECT_FLOAT_EQ(board->Left, start.x);
    EXPECT_FLOAT_EQ(board->Right, start.x);
    board->MoveSlider(s, {2.f, 0});
    EXPECT_EQ(s.localPosition, start);
    EXPECT_FALSE(board->Adjust(s, {2.f, 0}, 1.f));
    EXPECT_EQ(board->TopLeftOf(s), Cell(1, 2));
}

class M1VictoryTest : public M1BoardTest {
protected:
    // Records the simulated time of each event, so tests can check how often and how far apart
    // they come. It subscribes on the present board and so has to follow Build; a board built
    // later would not fill the lists.
    void Watch() {
        board->exitStartedEvent.Subscribe([this] { gameOverAt.push_back(eng::Clock::Main().time()); });
        board->victoryEvent.Subscribe([this] { victoryAt.push_back(eng::Clock::Main().time()); });
        board->sliderMoveOver.Subscribe(
            [this](DirSlider&) { settledAt.push_back(eng::Clock::Main().time()); });
    }
    std::vector<double> gameOverAt, victoryAt, settledAt;
};

TEST_F(M1VictoryTest, EscapeWithAClearRoadDrivesOutWhicheverWayItIsDragged) {
    Build(Level({Line(0, O::Horizontal, {2, 1}, 2), Line(1, O::Vertical, {0, 0}, 2)}, {}));
    Watch();
    DirSlider& escape = S(0);
    // A fast release to the left at 0.6 would normally round down to column 0. Columns 3 to 5 of
    // row 2 are free, so the escape block goes to column 4 at the right edge instead.
    EXPECT_TRUE(DragAndRelease(escape, 0.6f, 0.5f, {-0.5f, 0}));
    EXPECT_EQ(board->TopLeftOf(escape), Cell(2, 4));
    EXPECT_EQ(board->CellsOf(escape), (std::vector<Cell>{{2, 4}, {2, 5}}));
    EXPECT_EQ(context->sounds, (std::vector<std::string>{"slide"}));

    eng::Frame::Run(0.19f);
    EXPECT_TRUE(gameOverAt.empty());
    eng::Frame::Run(0.05f);
    ASSERT_EQ(settledAt.size(), 1u);
    ASSERT_EQ(gameOverAt.size(), 1u) << "the exit starts when the block has settled";
    EXPECT_NEAR(gameOverAt[0], settledAt[0], 0.02);
    // The settle ends between 0.19 s and 0.24 s and the win follows 0.4 s later, between 0.59 s
    // and 0.64 s: not yet at 0.54 s, done at 0.64 s.
    eng::Frame::Run(0.3f);
    EXPECT_TRUE(victoryAt.empty());
    eng::Frame::Run(0.1f);
    ASSERT_EQ(victoryAt.size(), 1u);
    EXPECT_NEAR(victoryAt[0] - settledAt[0], 0.4, 0.02);
    EXPECT_FLOAT_EQ(escape.localPosition.x, 8.f);
    eng::Frame::Run(1.f);
    EXPECT_EQ(victoryAt.size(), 1u);
}

TEST_F(M1VictoryTest, ABlockedRoadSnapsNormally) {
    Build(Level({Line(0, O::Horizontal, {2, 1}, 2), Line(1, O::Vertical, {2, 5}, 2)}, {}));
    Watch();
    EXPECT_TRUE(DragAndRelease(S(0), 2.4f, 0.01f, {1, 0}));
    EXPECT_EQ(board->TopLeftOf(S(0)), Cell(2, 2));
    eng::Frame::Run(1.f);
    EXPECT_TRUE(gameOverAt.empty());
    EXPECT_TRUE(victoryAt.empty());
}

TEST_F(M1VictoryTest, DraggingTheSettlingEscapeBlockWinsOnce) {
    Build(Level({Line(0, O::Horizontal, {2, 3}, 2)}, {}));
    Watch();
    DirSlider& escape = S(0);
    EXPECT_TRUE(DragAndRelease(escape, 3.6f, 0.5f, {0.5f, 0}));
    eng::Frame::Run(0.1f);
    board->ClickSlider(escape);
    // The block is touched while it still settles from the first winning release. That release and
    // this drag could both start the exit, and the counts below allow only one.
    EXPECT_TRUE(board->MoveSlider(escape, {0.1f, 0})) << "the drag reports the win";
    eng::Frame::Run(1.f);
    EXPECT_EQ(gameOverAt.size(), 1u);
    EXPECT_EQ(victoryAt.size(), 1u);
}

TEST_F(M1BoardTest, UndoWaitsForTheSettlingAndReturnsTheBlock) {
    M1Board& b = Build(Level({Line(1, O::Horizontal, {0, 0}, 2), Line(2, O::Vertical, {1, 5}, 2)}, {}));
    // Taken before the move, because it stores the cell to return to.
    const SliderUndoRecord record = board->UndoRecordOf(S(0));
    EXPECT_EQ(record.leftUp, Cell(0, 0));
    ASSERT_TRUE(DragAndRelease(S(0), 3, 0.01f, {1, 0}));
    EXPECT_FALSE(b.Undo(record)) << "refused while the block settles";
    EXPECT_EQ(board->TopLeftOf(S(0)), Cell(0, 3));
    eng::Frame::Run(0.25f);

    ASSERT_TRUE(b.Undo(record));
    EXPECT_EQ(board->TopLeftOf(S(0)), Cell(0, 0));
    EXPECT_EQ(board->CellsOf(S(0)), (std::vector<Cell>{{0, 0}, {0, 1}}));
    EXPECT_TRUE(b.Taken({0, 0}));
    EXPECT_TRUE(b.Taken({0, 1}));
    EXPECT_FALSE(b.Taken({0, 3}));
    EXPECT_FALSE(b.Taken({0, 4}));
    eng::Frame::Run(0.25f);
    EXPECT_FLOAT_EQ(S(0).localPosition.x, b.gridPos(0, 0).x);
}

TEST_F(M1BoardTest, UndoRefusesRecordsThatWouldStackBlocks) {
    M1Board& b = Build(Level({Line(1, O::Horizontal, {0, 0}, 2), Line(2, O::Vertical, {0, 5}, 2)}, {}));
    struct Row {
        const char* label;
        SliderUndoRecord record;
    };
    // Block 0 at (0, 4) would also cover (0, 5), which the vertical car holds; block 1 at (5, 5)
    // would need a row 6, and the last row is 5.
    const Row rows[] = {
        {"onto the vertical car", {0, Cell(0, 4)}},
        {"off the bottom", {1, Cell(5, 5)}},
        {"negative cell", {0, Cell(0, -1)}},
        {"no such block", {5, Cell(0, 0)}},
    };
    for (const Row& row : rows) {
        eng::LogCapture log;
        EXPECT_FALSE(b.Undo(row.record)) << row.label;
        EXPECT_TRUE(log.Contains("refused")) << row.label;
    }
    EXPECT_EQ(board->TopLeftOf(S(0)), Cell(0, 0));
    EXPECT_EQ(board->TopLeftOf(S(1)), Cell(0, 5));
    EXPECT_FALSE(b.sliderMoving);
}

}  // namespace
