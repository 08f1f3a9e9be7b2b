#include "play/SlidingPlay.h"
#include "play/BlockView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "state/PlayerPre.h"
#include "engine/base/Log.h"
#include "tests/play/PlayFixture.h"

namespace eng {
inline void PrintTo(const Cell& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ")";
}
}  // namespace eng
inline void PrintTo(const HintStep& s, std::ostream* os) {
    *os << "(" << s.x << ", " << s.y << ", " << s.z << ")";
}

namespace {

using BO = BlockOrientation;

// UNBLOCK: the escape block at (2, 0) behind a vertical car in column 3; a
// horizontal car on row 4 with four free cells to its right; a wall at (5, 5).
Level UnblockStage() {
    return Level({Bar(0, BO::Horizontal, {2, 0}, 2), Bar(1, BO::Vertical, {1, 3}, 2),
                  Bar(2, BO::Horizontal, {4, 0}, 2)},
                 {Bar(10, BO::None, {5, 5}, 1)});
}

// ESCAPE: the 2 x 2 escape block at the top, a 1 x 1 block under it.
Level EscapeStage() {
    return Level(
        {Piece(0, BO::Horizontal, {{0, 1}, {0, 2}, {1, 1}, {1, 2}}), Piece(1, BO::Horizontal, {{2, 1}})}, {});
}

using SlidingPlayTest = PlayTest;

TEST_F(SlidingPlayTest, UnblockFastReleaseMovesTwoCellsAndUndoWaitsForTheSettling) {
    Start(1, UnblockStage());
    const float g = board().gridSize;
    const eng::Vec2 from = CellCentre({4, 0});
    Drag(from, Shift(from, {1.5f * g, 0}));
    EXPECT_EQ(at(2), Cell(4, 2)) << "a fast release rounds on in the drag's direction";
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(undoCount(), 1);
    EXPECT_NE(std::find(feedback.sounds.begin(), feedback.sounds.end(), "slide"), feedback.sounds.end())
        << "a quick drag sounds";

    play->Undo();  // the block still settles
    EXPECT_EQ(undoCount(), 1) << "a refused undo keeps its record";
    EXPECT_EQ(moves, 1);

    frames::Run(0.3f);
    play->Undo();
    frames::Run(0.3f);
    EXPECT_EQ(at(2), Cell(4, 0));
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(undoCount(), 0);
    EXPECT_EQ(board().Taken({4, 0}), true);
    EXPECT_EQ(board().Taken({4, 2}), false);
}

TEST_F(SlidingPlayTest, UnblockPickAndReleaseWithoutMovingCountsNothing) {
    Start(1, UnblockStage());
    Tap(CellCentre({4, 1}));
    frames::Run(0.3f);
    EXPECT_EQ(at(2), Cell(4, 0));
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(undoCount(), 0);

    Tap(CellCentre({0, 0}));  // no block there
    Tap(CellCentre({5, 5}));  // the wall: fixed
    EXPECT_EQ(moves, 0);
    EXPECT_FALSE(play->isClickSlider);
}

TEST_F(SlidingPlayTest, EscapeDragMustPassTheThresholdAndMovesOneCellOnly) {
    Start(2, EscapeStage());
    const eng::Vec2 from = CellCentre({2, 1});
    frames::Finger(eng::PointerPhase::Down, from);
    frames::Step();
    frames::Finger(eng::PointerPhase::Move, Shift(from, {0.15f, 0}));
    frames::Step(10);
    EXPECT_EQ(at(1), Cell(2, 1)) << "0.15 units starts nothing";
    frames::Finger(eng::PointerPhase::Move, Shift(from, {0.25f, 0}));
    frames::Step();
    EXPECT_EQ(at(1), Cell(2, 2));
    frames::Finger(eng::PointerPhase::Move, Shift(from, {1.6f, 0}));
    frames::Step(20);
    frames::Finger(eng::PointerPhase::Up, Shift(from, {1.6f, 0}));
    frames::Step();
    frames::Run(0.3f);
    EXPECT_EQ(at(1), Cell(2, 2)) << "one drag moves a block one cell at most";
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(undoCount(), 1);

    play->Undo();
    frames::Run(0.3f);
    EXPECT_EQ(at(1), Cell(2, 1));
    EXPECT_EQ(moves, 0);
}

TEST_F(SlidingPlayTest, EscapeDragFollowsTheDominantAxis) {
    Start(2, EscapeStage());
    const eng::Vec2 from = CellCentre({2, 1});
    Drag(from, Shift(from, {0.12f, -0.3f}));
    frames::Run(0.3f);
    EXPECT_EQ(at(1), Cell(3, 1)) << "more vertical than horizontal: down";
}

TEST_F(SlidingPlayTest, EscapeUndoWhileTheBlockMovesIsRefused) {
    Start(2, EscapeStage());
    const eng::Vec2 from = CellCentre({2, 1});
    frames::Finger(eng::PointerPhase::Down, from);
    frames::Step();
    frames::Finger(eng::PointerPhase::Move, Shift(from, {0.3f, 0}));
    frames::Step();
    ASSERT_TRUE(play->sliderInMove);
    play->Undo();
    EXPECT_EQ(undoCount(), 1);
    EXPECT_EQ(moves, 1);
    frames::Finger(eng::PointerPhase::Down, CellCentre({0, 1}));
    frames::Step();
    EXPECT_FALSE(play->isClickSlider) << "no pick while a move animates";
}

// Which panel a win opens, and what it changes on the way.
TEST_F(SlidingPlayTest, WinChoosesThePanel) {
    struct Row {
        const char* label;
        int stage;
        int stored;  // the stage key before the win; -2 = absent
        bool daily;
        int panel;
        int rewardCount;
    };
    const Row rows[] = {
        {"ordinary stage", 3, 0, false, kPanelGameOver, 7},
        {"tenth stage, first win", 10, -2, false, kPanelEveryDayOver, 1},
        {"tenth stage, open but not won", 20, 0, false, kPanelEveryDayOver, 1},
        {"tenth stage, won before", 10, 3, false, kPanelGameOver, 7},
        {"daily challenge", 4, 0, true, kPanelEveryDayOver, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        Prefs::SetStore(nullptr);
        if (row.stored != -2) PlayerPre::SetLvKey(1, 2, row.stage, row.stored);
        Prefs::Store().SetInt("EveryDay1", 1);
        Prefs::Store().SetString("EDLevel1", "stage");
        panels.clear();
        game.rewardCount = 7;
        Start(1, UnblockStage(), 2, row.stage, row.daily);
        play->OnStageWon();
        EXPECT_EQ(panels, std::vector<int>{row.panel});
        EXPECT_EQ(game.rewardCount, row.rewardCount);
        EXPECT_EQ(Prefs::Store().GetInt("EveryDay1", -1), row.daily ? 0 : 1);
        EXPECT_EQ(Prefs::Store().GetString("EDLevel1", "?"), row.daily ? "" : "stage");
    }
}

TEST_F(SlidingPlayTest, RetryRebuildsTheStageWithAnEmptyHistory) {
    Start(1, UnblockStage());
    const eng::Vec2 from = CellCentre({4, 0});
    Drag(from, Shift(from, {2.f * board().gridSize, 0}));
    frames::Run(0.3f);
    ASSERT_EQ(undoCount(), 1);
    play->Retry();
    frames::Step();
    EXPECT_EQ(at(2), Cell(4, 0));
    EXPECT_EQ(undoCount(), 0);
    EXPECT_EQ(game.levelDatas()[0]->sliders[2].occupa[0], Cell(4, 0))
        << "play never changes the loaded record";
    Drag(from, Shift(from, {1.f * board().gridSize, 0}));
    frames::Run(0.3f);
    EXPECT_EQ(at(2), Cell(4, 1)) << "the new board plays";
}

// Started again on a mode that does not slide, the controller plays nothing:
// the board left from before takes no move, undo or hint.
TEST_F(SlidingPlayTest, StartedOnANonSlidingModeTheOldBoardTakesNoMove) {
    Start(1, UnblockStage());
    const eng::Vec2 from = CellCentre({4, 0});
    game.set_model(Mode::Tiles);
    eng::LogCapture log;
    play->StartPlay();
    EXPECT_TRUE(log.Contains("is not a sliding mode; nothing to play"));
    Drag(from, Shift(from, {2.f * board().gridSize, 0}));
    frames::Run(0.3f);
    play->Undo();
    play->StartGuide();
    frames::Run(0.3f);
    EXPECT_EQ(at(2), Cell(4, 0));
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(undoCount(), 0);
}

// A saved game keeps undo records of its latest moves only: continued, it
// counts every saved move, undoes the recorded ones and no further, and each
// save after that carries the count on.
TEST_F(SlidingPlayTest, AContinuedGameCountsItsSavedMovesAndUndoesOnlyTheRecordedOnes) {
    Start(1, UnblockStage());
    play->keepsProgress = true;
    SlidingSave save;
    save.tier = 1, save.stage = 1, save.stageHash = StageHash(*game.CurrentLevel()), save.moves = 3;
    save.blocks = {{2, 0}, {1, 3}, {4, 2}};
    save.undo = {{2, {4, 0}}};  // the last of the three moves
    Prefs::Store().SetString(SlidingSaveKey(1), WriteSlidingSave(save));
    play->StartPlay();
    ASSERT_TRUE(play->OffersSavedGame());
    play->ContinueSavedGame();
    frames::Step();
    EXPECT_EQ(at(2), Cell(4, 2));
    EXPECT_EQ(play->moves(), 3);

    play->Undo();
    frames::Run(0.3f);
    EXPECT_EQ(at(2), Cell(4, 0));
    EXPECT_EQ(play->moves(), 2);
    play->Undo();
    frames::Run(0.3f);
    EXPECT_EQ(play->moves(), 2) << "the moves before the save cannot be taken back";

    std::string why;
    const auto saved = ReadSlidingSave(Prefs::Store().GetString(SlidingSaveKey(1), ""), why);
    ASSERT_TRUE(saved) << why;
    EXPECT_EQ(saved->moves, 2);
    EXPECT_TRUE(saved->undo.empty());
    play->StartPlay();
    ASSERT_TRUE(play->OffersSavedGame());
    play->ContinueSavedGame();
    EXPECT_EQ(play->moves(), 2) << "a save with a count and no undo records";
}

}  // namespace

namespace {

int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

// A move the board refuses shakes the block's picture (not the block) once per
// touch and sounds the soft knock; a move that goes, or a tap, does neither.
TEST_F(SlidingPlayTest, ARefusedMoveShakesTheBlockOnceWithASoftKnock) {
    Start(1, UnblockStage());
    const float g = board().gridSize;
    const eng::Vec2 car = CellCentre({1, 3});  // the vertical car, walled in by nothing above
    Drag(CellCentre({2, 0}), Shift(CellCentre({2, 0}), {-1.5f * g, 0}));  // the escape block against the left edge
    EXPECT_EQ(Count(feedback.sounds, "refused"), 1);
    auto* view = block(0).FindAs<BlockView>("BlockView");
    ASSERT_NE(view, nullptr);
    const eng::Vec3 rest = view->localPosition;
    frames::Step(3);
    EXPECT_NE(view->localPosition.x, rest.x) << "the picture jolts";
    const eng::Vec3 blockAt = block(0).localPosition;
    frames::Run(0.3f);
    EXPECT_EQ(block(0).localPosition, blockAt) << "the block itself never moved";
    EXPECT_EQ(at(0), Cell(2, 0));
    EXPECT_EQ(moves, 0);

    Tap(car);
    Drag(car, Shift(car, {0, -1.2f * g}));  // at once, while the tapped car still settles
    frames::Run(0.3f);
    EXPECT_EQ(Count(feedback.sounds, "refused"), 1) << "a touch fought by a settling block is no refusal";
    Drag(car, Shift(car, {0, -1.2f * g}));  // down one cell: a real move
    frames::Run(0.3f);
    EXPECT_EQ(Count(feedback.sounds, "refused"), 1) << "neither a tap nor a move knocks";
    EXPECT_EQ(moves, 1);
}

TEST_F(SlidingPlayTest, UnblockTapOnTheSettlingBlockCountsNoMove) {
    Start(1, UnblockStage());
    const float g = board().gridSize;
    const eng::Vec2 from = CellCentre({4, 0});
    Drag(from, Shift(from, {1.1f * g, 0}));  // flicked: it settles on two cells along
    ASSERT_EQ(at(2), Cell(4, 2));
    Tap(Shift(from, {1.1f * g, 0}));  // at once, on the block still nearer one cell along
    frames::Run(0.3f);
    EXPECT_EQ(at(2), Cell(4, 2));
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(undoCount(), 1);
}

TEST_F(SlidingPlayTest, EscapeRefusesABlockedDragOnceWhileTheFingerPushes) {
    Start(2, EscapeStage());
    const eng::Vec2 from = CellCentre({0, 1});  // the escape block, at the top edge
    frames::Finger(eng::PointerPhase::Down, from);
    frames::Step();
    for (float up : {0.3f, 0.6f, 0.9f}) {
        frames::Finger(eng::PointerPhase::Move, Shift(from, {0, up}));
        frames::Step();
    }
    frames::Finger(eng::PointerPhase::Up, Shift(from, {0, 0.9f}));
    frames::Step();
    EXPECT_EQ(Count(feedback.sounds, "refused"), 1);
    EXPECT_EQ(moves, 0);
}

}  // namespace
