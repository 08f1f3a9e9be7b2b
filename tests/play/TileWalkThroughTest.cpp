#include "play/TileWalkThrough.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "TilePlayFixture.h"
#include "core/FifteenPatternTables.h"
#include "core/TileSolver.h"
#include "tests/core/SharedTileTables.h"

namespace {

using TileWalkThroughTest = TilePanelTest;

// The cell (column, row) of tile `number` now.
Cell CellOf(const M3Board& board, int number) {
    for (NumberTile* t : board.sliders)
        if (t->index() == number) return board.CellOf(*t).value_or(Cell(-1, -1));
    return Cell(-1, -1);
}

// Frames until the hint's answer has come: it is worked out on another
// thread, in real time, while the frames here run as fast as they can.
bool WaitForHint(TilePlay& play) {
    for (int f = 0; f < 60000 && play.hintSolving(); ++f) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        eng::Frame::Run(1.f / 60);
    }
    return play.gameGuide.running();
}

// The hint's walk-through: the highlight sits on the tile to move, the arrow
// points into the gap, and following it by taps wins in the hint's moves.
TEST_F(TileWalkThroughTest, TheHintLeadsThroughASolutionOneTileAtATime) {
    for (int tier : {1, 2}) {
        Tier(tier);
        std::vector<int> activated;
        play->activePanel.Subscribe([&](int t) { activated.push_back(t); });
        std::vector<bool> ready;
        play->hintReady.Subscribe([&](bool walking) { ready.push_back(walking); });
        play->StartPlay();
        const TileLayout start = play->board->layout;
        ASSERT_TRUE(play->StartHint());
        EXPECT_FALSE(play->StartHint()) << "one hint at a time";
        ASSERT_TRUE(WaitForHint(*play));
        EXPECT_EQ(ready, std::vector<bool>{true});
        const std::vector<int> seq = play->gameGuide.moveSeq;
        EXPECT_EQ(seq, SolveTiles(start).steps);
        ASSERT_NE(play->gameGuide.highlight(), nullptr);
        ASSERT_NE(play->gameGuide.arrow(), nullptr);

        for (size_t step = 0; step < seq.size(); ++step) {
            ASSERT_EQ(play->guideStep, seq[step]) << "step " << step;
            const Cell cell = CellOf(*play->board, seq[step]);
            const eng::Vec2 at = play->board->gridPos(cell.y, cell.x);
            const eng::Vec3 mark = play->gameGuide.highlight()->position();
            const eng::Vec3 want = play->board->TransformPoint({at.x, at.y, 0});
            EXPECT_NEAR(mark.x, want.x, 1e-3f) << "step " << step;
            EXPECT_NEAR(mark.y, want.y, 1e-3f) << "step " << step;
            // The arrow turns towards the gap: 0 right, 90 up, 180 left, 270 down.
            const Cell gap = play->board->nullGrid;
            const float turn = gap.x > cell.x ? 0.f : gap.x < cell.x ? 180.f : gap.y < cell.y ? 90.f : 270.f;
            EXPECT_EQ(play->gameGuide.arrow()->localRotation, turn) << "step " << step;
            Tap(cell);
            Settle();
        }
        EXPECT_TRUE(play->board->CheckVictory());
        EXPECT_EQ(play->guideStep, -1);
        EXPECT_FALSE(play->gameGuide.running());
        EXPECT_EQ(play->gameGuide.highlight(), nullptr);
        EXPECT_FALSE(play->guiding);
        EXPECT_EQ(activated, std::vector<int>{TilePlay::kPanelGame});
        NewController();
    }
}

TEST_F(TileWalkThroughTest, ATapOffThePathEndsTheWalkThroughAndMoves) {
    Tier(1);
    play->StartPlay();
    ASSERT_TRUE(play->StartHint());
    ASSERT_TRUE(WaitForHint(*play));
    const int expected = play->guideStep;
    for (eng::Vec2 v : play->board->GetNullUDLR()) {
        const Cell other(static_cast<int>(v.x), static_cast<int>(v.y));
        if (play->board->GetNumByCoord(other) == expected) continue;
        const TileLayout before = play->board->layout;
        Tap(other);
        EXPECT_NE(play->board->layout, before) << "the tap is the player's move";
        break;
    }
    EXPECT_FALSE(play->gameGuide.running());
    EXPECT_FALSE(play->guiding);
    EXPECT_EQ(play->gameGuide.arrow(), nullptr);
    // A new hint starts from the board as it now stands.
    EXPECT_TRUE(play->StartHint());
}

TEST_F(TileWalkThroughTest, AChangeOfTheBoardCancelsTheSearch) {
    Tier(8);  // 10 x 10: the answer takes a while
    std::vector<bool> ready;
    play->hintReady.Subscribe([&](bool walking) { ready.push_back(walking); });
    play->StartPlay();
    ASSERT_TRUE(play->StartHint());
    play->Undo();  // nothing to undo: the board stays, and so does the search
    EXPECT_TRUE(play->hintSolving());
    const eng::Vec2 beside = play->board->GetNullUDLR().front();
    Tap(Cell(static_cast<int>(beside.x), static_cast<int>(beside.y)));
    EXPECT_FALSE(play->hintSolving());
    EXPECT_EQ(ready, std::vector<bool>{false});
    EXPECT_FALSE(play->gameGuide.running());
}

TEST_F(TileWalkThroughTest, SwitchingTheControllerOffEndsTheGuide) {
    play->StartPlay();
    play->gameGuide.StartGuide(play->board->sliders, {1, 2, 3});
    play->guiding = true;
    play->OnDisable();
    EXPECT_FALSE(play->guiding);
    EXPECT_EQ(play->gameGuide.highlight(), nullptr);
    EXPECT_TRUE(play->gameGuide.moveSeq.empty());
    EXPECT_EQ(play->gameGuide.stepCount, 0);
    // Starting play again also switches a guide off.
    play->OnEnable();
    play->gameGuide.StartGuide(play->board->sliders, {1, 2, 3});
    play->StartPlay();
    EXPECT_FALSE(play->gameGuide.running());
}

}  // namespace
