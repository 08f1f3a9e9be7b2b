/*
 * Checks a board of 5 rows and 4 columns on which a swipe moves a block by one cell, picked by its
 * direction and not by its distance. The fixture builds the board from a fake context and a Level;
 * a test then calls MoveSlider or Undo and looks at the cells and the occupancy, which change at
 * once. Frames have to be run with Settle before the next step, because a block in motion refuses
 * further moves. Finished moves are gathered in a list of block numbers.
 */
#include "core/M2Board.h"

#include <gtest/gtest.h>

#include <memory>

#include "FakePlayContext.h"
#include "engine/base/Clock.h"
#include "engine/base/Frame.h"
#include "engine/base/Log.h"

namespace {

using O = BlockOrientation;
constexpr float kP = 2.56f * 0.7f;  // cell pitch at screen-fit factor 1 and piece scale 0.7

// Two by two cells, listed row by row: Escape({0, 1}) covers (0, 1), (0, 2), (1, 1) and (1, 2).
// The tests compare CellsOf with lists in this same order.
SliderData Escape(Cell topLeft) {
    return Block(0, O::Horizontal,
                 {topLeft, topLeft + Cell(0, 1), topLeft + Cell(1, 0), topLeft + Cell(1, 1)});
}
// Horizontal does not tie the block to its row here: the tests move such squares up and down as
// well.
SliderData Square(Cell at, int prefabIndex = 1) {
    return Block(prefabIndex, O::Horizontal, {at});
}

class M2BoardTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Frame::Reset(); }
    void TearDown() override {
        board.reset();
        eng::Frame::Reset();
    }

    M2Board& Build(Level level) {
        board.reset();
        context.reset();
        context = std::make_unique<FakePlayContext>(2, std::move(level));
        board = std::make_unique<M2Board>();
        board->SetPlayContext(context.get());
        board->SetBoardSize(1.f, {5, 4}, 0.7f, 0.f, {0, 0});
        board->sliderMoveOver.Subscribe([this](DirSlider& s) { movedOver.push_back(s.index()); });
        return *board;
    }
    DirSlider& S(int index) { return *board->sliders.at(index); }
    // Long enough for one step, which takes kP / 12, about 0.15 s.
    void Settle() { eng::Frame::Run(0.5f); }

    std::unique_ptr<FakePlayContext> context;
    std::unique_ptr<M2Board> board;
    std::vector<int> movedOver;
};

TEST_F(M2BoardTest, LayoutScalesPiecesGapAndOffsetByTheFitFactor) {
    context = std::make_unique<FakePlayContext>(2, Level({Escape({0, 1})}, {}));
    M2Board b;
    b.SetPlayContext(context.get());
    b.SetBoardSize(0.5f, {5, 4}, 0.7f, 0.1f, {2, 4});
    EXPECT_FLOAT_EQ(b.sliderScal, 0.35f);
    EXPECT_FLOAT_EQ(b.sliderSpace, 0.05f);
    EXPECT_FLOAT_EQ(b.pivotOffset.x, 1.f);
    EXPECT_FLOAT_EQ(b.pivotOffset.y, 2.f);
    EXPECT_FLOAT_EQ(b.sliderSize, 2.56f * 0.35f);
    EXPECT_FLOAT_EQ(b.gridSize, 2.56f * 0.35f);
    const float pitch = 2.56f * 0.35f + 0.05f;
    // Four columns take four pitches less the gap after the last one: 4 * 0.946 - 0.05 = 3.734, so
    // the left edge is 1 - 1.867 = -0.867. In the same way five rows take 4.68 and put the top
    // edge at 2 + 2.34 = 4.34.
    EXPECT_FLOAT_EQ(b.startPos.x, 1.f - (4 * pitch - 0.05f) / 2);
    EXPECT_FLOAT_EQ(b.startPos.y, 2.f + (5 * pitch - 0.05f) / 2);
    EXPECT_EQ(b.VP, b.gridPos(3, 1));
    ASSERT_EQ(b.sliders.size(), 1u);
    EXPECT_EQ(b.sliders[0]->length, 2);
    EXPECT_EQ(b.sliders[0]->blockTemplate->shape.size(), 4u) << "mode 2 keeps its 2 x 2 escape template";
    EXPECT_EQ(b.sliders[0]->localPosition.xy(), b.gridPos(0, 1));
}

TEST_F(M2BoardTest, EscapeMovesDownIntoTwoFreeCells) {
    M2Board& b = Build(Level({Escape({0, 1})}, {}));
    // Two of the target cells, (1, 1) and (1, 2), are the block's own and must not count as
    // blocked; only (2, 1) and (2, 2) have to be free.
    ASSERT_TRUE(b.MoveSlider(S(0), {0, -1}));
    EXPECT_EQ(board->CellsOf(S(0)), (std::vector<Cell>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
    EXPECT_EQ(board->TopLeftOf(S(0)), Cell(1, 1));
    EXPECT_FALSE(b.Taken({0, 1}));
    EXPECT_FALSE(b.Taken({0, 2}));
    EXPECT_TRUE(b.Taken({2, 1}));
    EXPECT_TRUE(b.Taken({2, 2}));
    EXPECT_TRUE(b.sliderInMove);
    EXPECT_EQ(context->vibrations, (std::vector<int>{1}));
    EXPECT_EQ(context->sounds, (std::vector<std::string>{"slide!"}));
    Settle();
    EXPECT_FALSE(b.sliderInMove);
    EXPECT_EQ(movedOver, (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(S(0).localPosition.y, b.gridPos(1, 1).y);
    EXPECT_EQ(b.curSlider, &S(0));
}

TEST_F(M2BoardTest, TheDominantAxisPicksTheDirection) {
    struct Row {
        const char* label;
        eng::Vec2 offset;
        Cell to;
    };
    // The block moves sideways only if |x| is greater than |y|. A tie goes to the vertical axis,
    // where y above 0 means up and anything else down, so (0.3, 0.3) leads to row 1 and (0, 0) to
    // row 3.
    const Row rows[] = {
        {"tie goes up", {0.3f, 0.3f}, {1, 1}},
        {"tie downwards goes down", {0.3f, -0.3f}, {3, 1}},
        {"right", {0.4f, 0.3f}, {2, 2}},
        {"left", {-0.4f, 0.3f}, {2, 0}},
        {"no movement counts as down", {0, 0}, {3, 1}},
        {"mostly down", {0.1f, -2.f}, {3, 1}},
    };
    for (const Row& row : rows) {
        M2Board& b = Build(Level({Square({2, 1})}, {}));
        EXPECT_TRUE(b.MoveSlider(S(0), row.offset)) << row.label;
        EXPECT_EQ(board->CellsOf(S(0)), (std::vector<Cell>{row.to})) << row.label;
        Settle();
        EXPECT_NEAR(S(0).localPosition.x, b.gridPos[row.to].x, 1e-5f) << row.label;
        EXPECT_NEAR(S(0).localPosition.y, b.gridPos[row.to].y, 1e-5f) << row.label;
    }
}

TEST_F(M2BoardTest, MovesOffTheBoardOrOntoABlockChangeNothing) {
    struct Row {
        const char* label;
        Level level;
        int block;
        eng::Vec2 offset;
    };
    const Row rows[] = {
        {"right from column 3", Level({Square({2, 3})}, {}), 0, {1, 0}},
        {"up from row 0", Level({Square({0, 2})}, {}), 0, {0, 1}},
        {"down from row 4", Level({Square({4, 0})}, {}), 0, {0, -1}},
        {"escape onto a block below", Level({Escape({0, 1}), Square({2, 2})}, {}), 0, {0, -1}},
    };
    for (const Row& row : rows) {
        M2Board& b = Build(row.level);
        const std::vector<Cell> before = board->CellsOf(S(row.block));
        // A copy by value, so the comparison below is with the state before the move.
        const Grid2D<bool> verf = b.Occupancy();
        EXPECT_FALSE(b.MoveSlider(S(row.block), row.offset)) << row.label;
        EXPECT_EQ(board->CellsOf(S(row.block)), before) << row.label;
        EXPECT_EQ(b.Occupancy(), verf) << row.label;
        EXPECT_FALSE(b.sliderInMove) << row.label;
        EXPECT_TRUE(context->vibrations.empty()) << row.label;
    }
    // Obstacles stay where the stage puts them.
    M2Board& b = Build(Level({Square({0, 0})}, {Block(10, O::None, {{2, 2}})}));
    ASSERT_EQ(b.obstacles.size(), 1u);
    // (2, 3) is free, so it is the obstacle itself that refuses and not its surroundings.
    EXPECT_FALSE(b.MoveSlider(*b.obstacles[0], {1, 0}));
    EXPECT_EQ(board->CellsOf(*b.obstacles[0]), (std::vector<Cell>{{2, 2}}));
}

TEST_F(M2BoardTest, AForcedStepStillAsksTheState) {
    // Undo checks its record before it forces a step; a forced step that the
    // rules refuse (onto another block, off the board) must still change nothing.
    M2Board& b = Build(Level({Square({0, 0}), Square({0, 1})}, {}));
    EXPECT_FALSE(b.UndoMoveSlider(S(0), {1, 0}));  // right, onto block 1
    EXPECT_FALSE(b.UndoMoveSlider(S(1), {0, 1}));  // up, off the board
    EXPECT_FALSE(b.sliderInMove);
    // Frames are run so that an animation started in spite of the refusal would show in the
    // positions.
    Settle();
    EXPECT_EQ(board->CellsOf(S(0)), (std::vector<Cell>{{0, 0}}));
    EXPECT_EQ(board->CellsOf(S(1)), (std::vector<Cell>{{0, 1}}));
    EXPECT_EQ(S(0).localPosition.xy(), b.gridPos(0, 0));
    EXPECT_EQ(S(1).localPosition.xy(), b.gridPos(0, 1));
    EXPECT_TRUE(movedOver.empty());
}

TEST_F(M2BoardTest, ABoardBuiltAgainHoldsOnlyItsStage) {
    M2Board& b = Build(Level({Square({0, 0})}, {Block(10, O::None, {{2, 2}})}));
    ASSERT_TRUE(b.MoveSlider(S(0), {1, 0}));
    Settle();
    // A second call on a board in use builds it anew from the stage record, so blocks have to be
    // looked up again afterwards.
    b.SetBoardSize(1.f, {5, 4}, 0.7f, 0.f, {0, 0});
    ASSERT_EQ(b.sliders.size(), 1u);
    ASSERT_EQ(b.obstacles.size(), 1u) << "the first build's obstacle goes with its blocks";
    EXPECT_EQ(board->CellsOf(S(0)), (std::vector<Cell>{{0, 0}})) << "the stage starts again";
    EXPECT_EQ(board->CellsOf(*b.obstacles[0]), (std::vector<Cell>{{2, 2}}));
    EXPECT_FALSE(b.Taken({0, 1}));
}

TEST_F(M2BoardTest, ASecondMoveWhileTheBlockAnimatesIsRefused) {
    M2Board& b = Build(Level({Square({0, 0})}, {}));
    ASSERT_TRUE(b.MoveSlider(S(0), {1, 0}));
    // (0, 2) is free, so only the running animation can be the ground for refusal.
    EXPECT_FALSE(b.MoveSlider(S(0), {1, 0}));
    EXPECT_EQ(board->CellsOf(S(0)), (std::vector<Cell>{{0, 1}}))
        << "a refused move keeps the cells the block is moving to";
    EXPECT_TRUE(b.Taken({0, 1}));
    EXPECT_FALSE(b.Taken({0, 0}));
    EXPECT_EQ(context->vibrations.size(), 2u) << "the vibration comes before the block refuses";
    EXPECT_EQ(context->sounds.size(), 1u);
    Settle();
    EXPECT_FALSE(b.sliderInMove);
    EXPECT_TRUE(b.MoveSlider(S(0), {1, 0}));
}

TEST_F(M2BoardTest, TheEscapeBlockLeavesFromTheBottomMiddle) {
    M2Board& b = Build(Level({Escape({2, 1}), Square({0, 0}), Square({2, 3})}, {}));
    std::vector<double> gameOverAt, victoryAt;
    b.exitStartedEvent.Subscribe([&] { gameOverAt.push_back(eng::Clock::Main().time()); });
    b.victoryEvent.Subscribe([&] { victoryAt.push_back(eng::Clock::Main().time()); });

    // Any other block arriving at (3, 1) does not win.
    ASSERT_TRUE(b.MoveSlider(S(2), {0, -1}));
    Settle();
    ASSERT_TRUE(b.MoveSlider(S(2), {0, -1}));
    Settle();
    EXPECT_TRUE(gameOverAt.empty());

    // The step ends at (3, 1), where the block fills the two middle columns of the last two rows.
    // The exit starts 0.2 s after arrival and the win comes 0.8 s after that, so the checks lie at
    // 0.18 s, 0.23 s, 0.98 s and 1.03 s after arrival.
    ASSERT_TRUE(b.MoveSlider(S(0), {0, -1}));
    const float arrival = kP / 12;  // one cell of move animation
    eng::Frame::Run(arrival + 0.18f);
    EXPECT_TRUE(gameOverAt.empty()) << "0.2 s pass before the exit starts";
    eng::Frame::Run(0.05f);
    ASSERT_EQ(gameOverAt.size(), 1u);
    // The 1.0 is the time spent in the two Settle calls above.
    EXPECT_NEAR(gameOverAt[0] - 1.0 - arrival, 0.2, 0.02);
    eng::Frame::Run(0.75f);
    EXPECT_TRUE(victoryAt.empty());
    eng::Frame::Run(0.05f);
    ASSERT_EQ(victoryAt.size(), 1u);
    EXPECT_NEAR(victoryAt[0] - gameOverAt[0], 0.8, 0.02);
    EXPECT_FLOAT_EQ(S(0).localPosition.y, -16.8f);
}

TEST_F(M2BoardTest, ABlockIsReAlignedWithItsPositionBeforeItMoves) {
    M2Board& b = Build(Level({Square({0, 0})}, {}));
    DirSlider& s = S(0);
    s.localPosition = eng::Vec3(b.gridPos(2, 3));  // stands on (2, 3); its cells still say (0, 0)
    // The block is first put on the cell it stands on, (2, 3), and then steps left; from (0, 0)
    // the same step would leave the board.
    ASSERT_TRUE(b.MoveSlider(s, {-1, 0}));
    EXPECT_EQ(board->CellsOf(s), (std::vector<Cell>{{2, 2}}));
    EXPECT_FALSE(b.Taken({0, 0}));
    EXPECT_FALSE(b.Taken({2, 3}));
    EXPECT_TRUE(b.Taken({2, 2}));
    Settle();

    // Between cells nothing is re-aligned.
    s.localPosition.x += kP / 2;
    // Half a pitch to the side matches no cell, for which InGrid gives (-1, -1).
    EXPECT_EQ(b.InGrid(s), Cell(-1, -1));
    EXPECT_EQ(board->CellsOf(s), (std::vector<Cell>{{2, 2}}));
}

TEST_F(M2BoardTest, UndoStepsTheBlockOneCellBack) {
    M2Board& b = Build(Level({Square({1, 1})}, {}));
    const SliderUndoRecord right = board->UndoRecordOf(S(0));
    ASSERT_TRUE(b.MoveSlider(S(0), {1, 0}));
    EXPECT_FALSE(b.Undo(right)) << "refused while the move animates";
    Settle();
    ASSERT_TRUE(b.Undo(right));
    EXPECT_EQ(board->CellsOf(S(0)), (std::vector<Cell>{{1, 1}}));
    EXPECT_TRUE(b.Taken({1, 1}));
    EXPECT_FALSE(b.Taken({1, 2}));
    Settle();
    EXPECT_EQ(S(0).localPosition.xy(), b.gridPos(1, 1));

    const SliderUndoRecord down = board->UndoRecordOf(S(0));
    ASSERT_TRUE(b.MoveSlider(S(0), {0, -1}));
    Settle();
    ASSERT_TRUE(b.Undo(down));
    Settle();
    EXPECT_EQ(board->CellsOf(S(0)), (std::vector<Cell>{{1, 1}}));
    EXPECT_EQ(S(0).localPosition.xy(), b.gridPos(1, 1));
    // Two moves and two undos report their end; the refused undo reports nothing.
    EXPECT_EQ(movedOver.size(), 4u);
}

TEST_F(M2BoardTest, UndoRefusesRecordsItCannotReplay) {
    // Guided moves are not recorded, so a record can be stale in these ways.
    M2Board& b = Build(Level({Square({1, 1}), Square({1, 2})}, {}));
    struct Row {
        const char* label;
        SliderUndoRecord record;
    };
    // A record must name a free cell exactly one row or one column from the block. Block 0 stands
    // on (1, 1): (3, 1) is two rows off, (2, 2) is one row and one column off, and (1, 2) is held
    // by block 1. Column 4 is past the last column, 3.
    const Row rows[] = {
        {"its present cell", {0, Cell(1, 1)}}, {"two cells away", {0, Cell(3, 1)}},
        {"diagonal", {0, Cell(2, 2)}},         {"taken by another block", {0, Cell(1, 2)}},
        {"off the board", {1, Cell(1, 4)}},    {"no such block", {7, Cell(1, 1)}},
    };
    for (const Row& row : rows) {
        // A new capture for each row, so an earlier row's message cannot satisfy the check.
        eng::LogCapture log;
        EXPECT_FALSE(b.Undo(row.record)) << row.label;
        EXPECT_TRUE(log.Contains("refused")) << row.label;
        EXPECT_FALSE(b.sliderInMove) << row.label;
    }
    EXPECT_EQ(board->CellsOf(S(0)), (std::vector<Cell>{{1, 1}}));
    EXPECT_EQ(board->CellsOf(S(1)), (std::vector<Cell>{{1, 2}}));
}

}  // namespace
