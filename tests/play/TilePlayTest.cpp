/*
 * Plays the number-tile game through its controller and checks the board, clock, undo history,
 * stored save and panel requests after each action. The ordinary tests run on the store and tier
 * the fixture sets up, while the daily ones switch the game state to the challenge first and count
 * down from a limit. Leaving and entering again is played by clearing the game data, making a new
 * controller and starting it, so whatever comes back must have passed through the store. Time
 * moves only when a test runs frames, which makes the clock values predictable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TilePlayFixture.h"
#include "core/TileSolvability.h"
#include "engine/base/Log.h"
#include "play/InputController.h"
#include "state/DealRandom.h"
#include "state/PlayPause.h"
#include "tests/play/FrameDriver.h"

namespace {

// The permutation check comes first, so the solvability test sees only layouts that hold each
// number once.
bool Solvable(const TileLayout& l) {
    return l.IsPermutation() && detect::detect_puzzle(l, l.size, l.ZeroRow());
}

// A tile next to the empty cell, different from `not` when there is a choice.
Cell NextToGap(const M3Board& b, Cell avoid = Cell(-1, -1)) {
    // The default for avoid matches no cell on the board, so without an argument the first
    // neighbour is returned. If avoid rules out every neighbour, the first one is returned anyway.
    const auto around = b.GetNullUDLR();
    for (eng::Vec2 v : around) {
        const Cell c(static_cast<int>(v.x), static_cast<int>(v.y));
        if (!(c == avoid)) return c;
    }
    return Cell(static_cast<int>(around[0].x), static_cast<int>(around[0].y));
}

using TilePlayTest = TilePanelTest;

TEST_F(TilePlayTest, ASavedGameComesBackWithItsBoardClockAndUndoDepth) {
    play->StartPlay();
    const TileLayout dealt = play->board->layout;
    Cell previousGap(-1, -1);
    for (int i = 0; i < 3; ++i) {
        // Read before the tap, because the move puts the gap elsewhere. The tile just moved then
        // stands on this cell, and avoiding it in the next round keeps the loop from sliding the
        // same tile back.
        const Cell gap = play->board->nullGrid;
        Tap(NextToGap(*play->board, previousGap));
        previousGap = gap;
        Settle();
    }
    eng::Frame::Run(1.37f);
    const TileLayout played = play->board->layout;
    const float clock = play->timeSpend;
    ASSERT_EQ(play->history.Undoable(), 3);
    play->ClearGameData(true);  // leaving the panel

    NewController();  // entering again, or after a restart of the program
    play->StartPlay();
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(play->board->layout, played);
    // Compared exactly, so the clock has to survive being written as text and read back without
    // losing precision.
    EXPECT_EQ(play->timeSpend, clock);
    EXPECT_EQ(play->history.Undoable(), 3);
    // A 4 x 4 board has 16 cells, one of them the gap.
    EXPECT_EQ(play->board->sliders.size(), 15u);

    // The restored history still undoes the moves one by one...
    for (int i = 0; i < 3; ++i) play->Undo();
    // The three undos run with no frames between them, so the layout must change at once and not
    // when a slide arrives.
    EXPECT_EQ(play->board->layout, dealt);
    // ...and a retry goes back to the layout as first dealt.
    Tap(NextToGap(*play->board));
    Settle();
    play->Retry();
    EXPECT_EQ(play->board->layout, dealt);
    EXPECT_EQ(play->timeSpend, 0.f);
    EXPECT_EQ(play->history.Undoable(), 0);
}

TEST_F(TilePlayTest, AFingerTapThroughTheTouchDispatcherMovesTheTile) {
    eng::Input::Main().Reset();
    InputController dispatcher;
    dispatcher.handles = {play.get()};
    dispatcher.hitLayers = 1u << TilePlay::kTileLayer;  // as the HUD sets it
    dispatcher.Enable();
    play->StartPlay();
    const Cell target = NextToGap(*play->board);
    // The number and the gap are noted before the touch, since afterwards the tile must be found
    // on the cell that used to be empty.
    const int number = play->board->GetNumByCoord(target);
    const Cell gap = play->board->nullGrid;
    const eng::Vec3 world = play->board->GetSliderByCoord(target)->position();
    const eng::Vec2 screen = eng::CanvasFrame::Main().LayoutToScreen({world.x, world.y});
    frames::Step();
    frames::Finger(eng::PointerPhase::Down, screen);
    // Down and up are sent with no frame between them, so even a touch this short has to move the
    // tile.
    frames::Finger(eng::PointerPhase::Up, screen);
    frames::Step(2);
    EXPECT_EQ(play->board->GetNumByCoord(gap), number);
    EXPECT_EQ(play->history.Undoable(), 1);
    EXPECT_NE(std::find(feedback.sounds.begin(), feedback.sounds.end(), "slide"), feedback.sounds.end())
        << "the board's slide sounds through the game it was handed";
}

TEST_F(TilePlayTest, EveryMoveAndUndoIsSavedAtOnce) {
    // A game on tier 1 runs first, so a key remembered from it would show up when the tier 2
    // controller is asked for its own key before starting.
    Tier(1);
    play->StartPlay();
    Tier(2);  // the HUD of another tier asks for its key before anything starts
    NewController();
    EXPECT_EQ(play->SaveKey(), "NPuzzleGameSave2");
    play->StartPlay();
    const std::string key = PlayerPre::NPuzzleGameSaveKey(2);
    const std::string atStart = store().GetString(key);
    // Starting alone already writes a save; the 4 is the side of the board that the text has to
    // match.
    ASSERT_TRUE(ParseTileSave(atStart, 4));
    Tap(NextToGap(*play->board));
    auto afterMove = ParseTileSave(store().GetString(key), 4);
    ASSERT_TRUE(afterMove);
    EXPECT_EQ(afterMove->cells, play->board->layout);
    EXPECT_EQ(afterMove->moves.size(), 1u);
    play->Undo();
    auto afterUndo = ParseTileSave(store().GetString(key), 4);
    ASSERT_TRUE(afterUndo);
    EXPECT_TRUE(afterUndo->moves.empty());
    EXPECT_EQ(afterUndo->cells, ParseTileSave(atStart, 4)->cells);
    play->Undo();  // nothing left to undo: nothing changes
    EXPECT_EQ(play->board->layout, afterUndo->cells);
}

TEST_F(TilePlayTest, ATileOutOfLineStaysSelectedAndNothingMoves) {
    play->StartPlay();
    const Cell gap = play->board->nullGrid;
    // One step along both axes, wrapping at the edge: a gap at (1, 2) gives (2, 3) and one at (3,
    // 3) gives (0, 0). Row and column both differ from the gap's, so the tile is never in line
    // with it.
    const Cell diagonal((gap.x + 1) % 4, (gap.y + 1) % 4);
    const TileLayout before = play->board->layout;
    Tap(diagonal);
    EXPECT_EQ(play->board->layout, before);
    EXPECT_TRUE(play->isClickSlider);
    EXPECT_EQ(play->history.Undoable(), 0);
}

// Each row is stored under the tier's save key before the game is entered.
TEST_F(TilePlayTest, ASaveThatCannotBeReadIsDiscardedAndAFreshBoardDealt) {
    play->StartPlay();
    Tap(NextToGap(*play->board));
    const std::string good = store().GetString(PlayerPre::NPuzzleGameSaveKey(2));
    play->ClearGameData(false);
    TileGrid small;
    small.CreateSlider(TileLayout::FromRows({{4, 1, 3}, {7, 2, 6}, {0, 5, 8}}));
    const std::string threeByThree =
        FormatTileSave({small.layout, 3.f, {}, small.sliderBackups, small.nullGridBackup});
    std::string otherStart = good;
    // Everything after the last dash becomes 9,9, which lies outside a 4 x 4 board, while the text
    // before it stays as it was. Only the start layout's part is then wrong.
    otherStart.replace(otherStart.rfind('-') + 1, std::string::npos, "9,9");

    struct Row {
        const char* label;
        std::string text;
        bool logged;
    };
    // Empty text means there is no save, so it must pass without a log line; every other row must
    // be logged as refused.
    const Row rows[] = {
        {"empty", "", false},
        {"truncated", good.substr(0, good.size() / 2), true},
        {"wrong size (a 3 x 3 save)", threeByThree, true},
        {"bad numbers", "0x" + good.substr(2), true},
        {"mismatched start layout", otherStart, true},
        {"only separators", "----", true},
        {"text from elsewhere", "hello", true},
    };
    for (const Row& r : rows) {
        store().SetString(PlayerPre::NPuzzleGameSaveKey(2), r.text);
        restores = 0;
        // A capture for each row, so a refusal logged for an earlier text cannot count for this
        // one.
        eng::LogCapture log;
        NewController();
        play->StartPlay();
        EXPECT_EQ(restores, 0) << r.label;
        ASSERT_NE(play->board, nullptr) << r.label;
        EXPECT_TRUE(Solvable(play->board->layout)) << r.label;
        EXPECT_EQ(play->board->sliders.size(), 15u) << r.label;
        EXPECT_EQ(play->timeSpend, 0.f) << r.label;
        EXPECT_EQ(play->history.Undoable(), 0) << r.label;
        EXPECT_EQ(log.Contains("is refused"), r.logged) << r.label;
        // The fresh game has replaced the unreadable text.
        EXPECT_TRUE(ParseTileSave(store().GetString(PlayerPre::NPuzzleGameSaveKey(2)), 4)) << r.label;
    }
}

TEST_F(TilePlayTest, TheRunsSeedDealsTheBoard) {
    // Each deal on an empty store, so no saved game stands in for the deal.
    auto deal = [this](uint32_t seed) {
        Prefs::SetStore(nullptr);
        // Seeded before StartPlay, which is where the board is dealt.
        DealRandom::Seed(seed);
        NewController();
        play->StartPlay();
        return play->board->layout;
    };
    const TileLayout first = deal(20261222);
    EXPECT_EQ(first.size, 4);
    EXPECT_TRUE(Solvable(first));
    EXPECT_EQ(deal(20261222), first) << "the same seed must deal the same board";
    EXPECT_NE(deal(7), first);
}

TEST_F(TilePlayTest, SolvingWithTheSolverMovesWinsAndStopsTheClock) {
    Tier(1);
    play->StartPlay();
    // Puts more than a second on the clock before the first tap, which the check on the stopped
    // time relies on.
    eng::Frame::Run(1.0f);
    const std::vector<Cell> taps = SolverTaps();
    ASSERT_FALSE(taps.empty());
    for (Cell c : taps) {
        Tap(c);
        // Letting each slide arrive keeps the next tap on a tile that stands still. After the
        // winning tap these 0.3 s also cover the second vibration, due 0.1 s later.
        Settle();
    }
    ASSERT_TRUE(play->board->CheckVictory());
    EXPECT_FALSE(play->gaming);
    EXPECT_EQ(pushed, std::vector<int>{TilePlay::kPanelMode3Over});
    const float stopped = play->timeSpend;
    EXPECT_FLOAT_EQ(gm().model3CompleteTime, stopped);
    // The final time is rounded to hundredths of a second, and the time handed to the game state
    // must be that same rounded value.
    EXPECT_FLOAT_EQ(stopped, std::nearbyint(stopped * 100) / 100);
    EXPECT_GT(stopped, 1.0f);
    // A further second of frames shows that the clock has really stopped and was not merely read
    // at a lucky moment.
    eng::Frame::Run(1.0f);
    EXPECT_EQ(play->timeSpend, stopped);
    EXPECT_EQ(store().GetString(PlayerPre::NPuzzleGameSaveKey(1)), "");
    ASSERT_GE(feedback.vibrations.size(), 2u);
    EXPECT_EQ(std::count(feedback.vibrations.begin(), feedback.vibrations.end(), 2), 2)
        << "now and 0.1 s later";
    EXPECT_EQ(feedback.vibrations.back(), 2);

    // The next visit finds no save and deals a new game.
    NewController();
    play->StartPlay();
    EXPECT_EQ(restores, 0);
    EXPECT_EQ(play->timeSpend, 0.f);
}

TEST_F(TilePlayTest, ThePausedClockStandsStill) {
    play->StartPlay();
    std::vector<float> shown;
    play->countEvent.Subscribe([&](float t) { shown.push_back(t); });
    eng::Frame::Run(0.5f);
    ASSERT_FALSE(shown.empty());
    const float before = shown.back();
    EXPECT_NEAR(before, 0.5f, 0.02f);
    PlayPause::Main().Hold(PauseReason::Covered);
    eng::Frame::Run(2.0f);
    EXPECT_EQ(shown.back(), before);
    // Switched off (the HUD hidden), the clock waits too.
    PlayPause::Main().Run();
    // The pause has just been lifted, so only the switched-off controller can be holding the clock
    // now.
    play->OnDisable();
    eng::Frame::Run(1.0f);
    EXPECT_EQ(play->timeSpend, before);
    play->OnEnable();
    // A touch resumes the game.
    Tap(NextToGap(*play->board));
    EXPECT_EQ(eng::Clock::Main().timeScale, 1.f);
}

TEST_F(TilePlayTest, TheClockRunsAgainAfterTheFrameDroppedItsRoutines) {
    // The fixture has already made the controller, so a clock routine started on construction is
    // lost here and StartPlay has to get one running again.
    eng::Frame::Reset();  // a scene change drops every routine, the clock's too
    play->StartPlay();
    eng::Frame::Run(0.5f);
    EXPECT_NEAR(play->timeSpend, 0.5f, 0.02f);
}

TEST_F(TilePlayTest, TheTargetLayoutIsShownPausedAndTakesNoTouch) {
    play->LoadTarget();
    ASSERT_NE(play->tragetBoard, nullptr);
    EXPECT_EQ(play->tragetBoard->name, "TragetBoard");
    EXPECT_TRUE(play->tragetBoard->CheckVictory());
    EXPECT_EQ(play->tragetBoard->nullGrid, Cell(3, 3));
    EXPECT_EQ(eng::Clock::Main().timeScale, 0.f);
    EXPECT_TRUE(gm().tragetPattern);
    // This tile stands next to the gap at (3, 3) and could slide in a real game, so a touch that
    // does nothing shows that the target board ignores input.
    const eng::Vec3 tile = play->tragetBoard->GetSliderByCoord(Cell(3, 2))->position();
    play->HandleTouchDown(eng::CanvasFrame::Main().LayoutToScreen({tile.x, tile.y}),
                          eng::Physics2D::OverlapPoint({tile.x, tile.y}, 1u << TilePlay::kTileLayer));
    EXPECT_FALSE(play->isClickSlider);

    play->ClearTarget();
    EXPECT_EQ(play->tragetBoard, nullptr);
    EXPECT_FALSE(gm().tragetPattern);
    play->StartPlay();
    EXPECT_TRUE(Solvable(play->board->layout));
}

// ---- the daily challenge ----

class TileDailyTest : public TilePanelTest {
protected:
    // The base set-up comes first because it swaps in a new store and turns the daily mode off;
    // anything written earlier would be lost. The reference of 120 s gives these tests their limit
    // of 180 s.
    void SetUp() override {
        TilePanelTest::SetUp();
        gm().set_ed(true);
        store().SetInt(PlayerPre::edNPuzzleLevel, 2);
        PlayerPre::SetEDBestTime(2, 120);
    }
};

TEST_F(TileDailyTest, TheLimitComesFromTheBestTimes) {
    struct Row {
        const char* label;
        float best, reference, limit;
    };
    // The limit is one and a half times the smaller of the two times, brought to whole seconds:
    // 95.3 gives 142.95 and so 143, while 130 against 120 gives 180. A zero means the time is not
    // stored, and the other one is used alone. With neither, tier 2 still gets 180.
    const Row rows[] = {
        {"first launch, no best time", 0, 120, 180},
        {"a best time below the reference", 95.3f, 120, 143},
        {"a best time above the reference", 130, 120, 180},
        {"no reference, a best time", 50, 0, 75},
        {"neither: the tier's fallback reference", 0, 0, 180},
    };
    for (const Row& r : rows) {
        Prefs::SetStore(nullptr);
        if (r.best > 0) PlayerPre::SetBestTime(2, r.best);
        if (r.reference > 0) PlayerPre::SetEDBestTime(2, r.reference);
        EXPECT_EQ(TilePlay::DailyLimit(2), r.limit) << r.label;
    }
}

TEST_F(TileDailyTest, TheCountDownReachesItsLimitAndReportsTheTimeOut) {
    play->StartPlay();
    EXPECT_EQ(play->timeSpend, 180.f);
    EXPECT_EQ(play->edNPuzzleTime, 180.f);
    EXPECT_FALSE(store().GetString(PlayerPre::edNPuzzleGameSave).empty());
    // Stops half a second short of the limit, so the next run of one second crosses it. The clock
    // must then read exactly zero and not go below.
    eng::Frame::Run(179.5f);
    EXPECT_TRUE(play->gaming);
    EXPECT_NEAR(play->timeSpend, 0.5f, 0.05f);
    EXPECT_EQ(timeOuts, 0);
    eng::Frame::Run(1.0f);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_FALSE(play->gaming);
    EXPECT_EQ(play->timeSpend, 0.f);
    EXPECT_FALSE(gm().edM3V);
    EXPECT_EQ(pushed, std::vector<int>{TilePlay::kPanelEveryDay});
    EXPECT_EQ(ads, std::vector<std::string>{"Game mode 3 lose"});
    EXPECT_EQ(store().GetString(PlayerPre::edNPuzzleGameSave), "");
    EXPECT_EQ(store().GetInt(PlayerPre::edNPuzzleLevel), 2) << "the challenge stays open for another try";
}

TEST_F(TileDailyTest, AWinStoresTheTimeUsedOnlyWhenItBeatsTheDailyBest) {
    struct Row {
        const char* label;
        float left, storedBest;
    };
    // The time used is the limit less the time left: 180 - 40.25 = 139.75 is slower than 120 and
    // changes nothing, while 180 - 100 = 80 is faster and is stored.
    const Row rows[] = {{"139.75 s used keeps 120", 40.25f, 120}, {"80 s used replaces 120", 100, 80}};
    for (const Row& r : rows) {
        // A win closes the challenge by setting its tier to -1 and emptying the saves, so each row
        // needs a new store with the tier and best time written again.
        Prefs::SetStore(nullptr);
        store().SetInt(PlayerPre::edNPuzzleLevel, 2);
        PlayerPre::SetEDBestTime(2, 120);
        pushed.clear();
        NewController();
        play->StartPlay();
        ASSERT_EQ(play->edNPuzzleTime, 180.f);
        // Set directly in place of running the frames; on a daily game this field is the time
        // left, and the completion time checked below is that value, not the time used.
        play->timeSpend = r.left;
        play->OnStageWon();
        EXPECT_EQ(PlayerPre::GetEDBestTime(2, 0), r.storedBest) << r.label;
        EXPECT_EQ(gm().model3CompleteTime, r.left) << r.label;
        EXPECT_TRUE(gm().edM3V) << r.label;
        EXPECT_EQ(pushed, std::vector<int>{TilePlay::kPanelEveryDayOver}) << r.label;
        EXPECT_EQ(store().GetString(PlayerPre::EdLevelKey(3)), "") << r.label;
        EXPECT_EQ(store().GetInt(PlayerPre::edNPuzzleLevel), -1) << r.label;
        EXPECT_EQ(store().GetString(PlayerPre::edNPuzzleGameSave), "") << r.label;
    }
}

TEST_F(TileDailyTest, TheDailyGameIsTodaysLayoutAndComesBackAfterLeaving) {
    play->StartPlay();
    // Starting stores the day's layout as text under its own key, apart from the saved game, which
    // is why a restart can still deal it after moves have been made.
    const std::string today = store().GetString(PlayerPre::EdLevelKey(3));
    ASSERT_EQ(TileLayout::FromText(today, 4), play->board->layout);
    Tap(NextToGap(*play->board));
    eng::Frame::Run(3.0f);
    const TileLayout played = play->board->layout;
    const float left = play->timeSpend;
    play->ClearGameData(true);

    NewController();
    play->StartPlay();
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(play->board->layout, played);
    EXPECT_EQ(play->timeSpend, left);
    EXPECT_EQ(play->history.Undoable(), 1);

    // Restarting deals today's layout again with the full limit.
    play->OnRestartBtnClick();
    EXPECT_EQ(play->board->layout, TileLayout::FromText(today, 4));
    EXPECT_EQ(play->timeSpend, 180.f);
}

TEST_F(TileDailyTest, ADailySaveWithoutAValidTierIsNotRestored) {
    play->StartPlay();
    Tap(NextToGap(*play->board));
    play->ClearGameData(true);
    // Spoiled only after the save is written, so the save itself is good and the missing tier
    // alone must stop the restore. A solvable board is dealt all the same.
    store().SetInt(PlayerPre::edNPuzzleLevel, 0);
    eng::LogCapture log;
    NewController();
    play->StartPlay();
    EXPECT_EQ(restores, 0);
    EXPECT_TRUE(log.Contains("no valid tier"));
    EXPECT_TRUE(Solvable(play->board->layout));
}

}  // namespace
