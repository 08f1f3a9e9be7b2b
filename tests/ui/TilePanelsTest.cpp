// The in-game panel with the number-tile controller: the ready screen, the
// saved game that survives leaving, the continue-or-restart and give-up
// choices, and the HUD's texts.

#include "tests/ui/GameFixture.h"
#include "state/GameFacade.h"
#include "ui/HelpOverlay.h"
#include "ui/PanelStack.h"

using namespace gamefixture;
using TilePanelsTest = GameTest;

namespace {
// Taps, through the dispatcher, a tile next to the empty cell.
void MoveOneTile(Game& g) {
    M3Board& b = *g.m3play->board;
    // Even in a corner the empty cell has two neighbours, so one of the four directions finds a
    // tile. The others may give null, which the if skips.
    const Cell empty = b.nullGrid;
    for (Cell d : {Cell(1, 0), Cell(-1, 0), Cell(0, 1), Cell(0, -1)}) {
        if (NumberTile* tile = b.GetSliderByCoord(empty + d)) {
            const eng::Vec3 w = tile->position();
            // The tile's position is in layout units while the finger takes screen coordinates, so
            // it is converted first.
            const eng::Vec2 at = eng::CanvasFrame::Main().LayoutToScreen({w.x, w.y});
            // Press and release each get a frame of their own, so the dispatcher sees a complete
            // tap. Returning afterwards keeps it to exactly one move, which the undo count relies
            // on.
            frames::Finger(eng::PointerPhase::Down, at);
            frames::Step();
            frames::Finger(eng::PointerPhase::Up, at);
            frames::Step();
            return;
        }
    }
    // FAIL leaves only this helper; the calling test runs on with the failure recorded.
    FAIL() << "no tile beside the empty cell";
}

// The tile numbers cell by cell ("" for the empty cell).
std::vector<std::string> Layout(Game& g) {
    std::vector<std::string> out;
    const int n = g.m3play->size;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            // Cell takes the column first and the row second, so the result is in reading order,
            // row by row.
            NumberTile* t = g.m3play->board->GetSliderByCoord(Cell(c, r));
            out.push_back(t ? t->label : "");
        }
    return out;
}
}  // namespace

TEST_F(TilePanelsTest, ReadyScreenWaitsWithTheClockStoppedUntilStart) {
    SelectTiles(1);
    Game& g = Open();
    TileHud& hud = *g.m3UI;
    EXPECT_TRUE(hud.readyUI->activeSelf);
    EXPECT_FALSE(hud.playUI->activeSelf);
    for (eng::Button* b : hud.btns) EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_NE(g.m3play->tragetBoard, nullptr) << "the target pattern is shown";
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_FALSE(hud.input().enabled());
    EXPECT_FALSE(Shown(g.contiuneOrRestart));
    EXPECT_EQ(hud.startBtn->FindAs<eng::Label>("Text")->text, SysLanManager::Instance().start);

    g.OnStartBtnClick();
    EXPECT_FALSE(hud.readyUI->activeSelf);
    for (eng::Button* b : hud.btns) EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(g.m3play->tragetBoard, nullptr);
    ASSERT_NE(g.m3play->board, nullptr);
    // Pressing start also marks the guide of mode 3 as seen in the store.
    EXPECT_EQ(store().GetInt(PlayerPre::GuideKey(3)), 1);
    EXPECT_TRUE(hud.input().enabled());
    frames::Run(1);
    EXPECT_NEAR(std::stof(hud.timeText->text), 1.0f, 0.05f) << "the clock runs once started";
}

TEST_F(TilePanelsTest, LeavingSavesTheGameAndComingBackOffersToContinueIt) {
    SelectTiles(2);
    Game& g = Open();
    g.OnStartBtnClick();
    MoveOneTile(g);
    frames::Run(2);
    const std::string key = PlayerPre::NPuzzleGameSaveKey(2);
    // Read before leaving, so a save must already exist after the move. The save also brings back
    // the clock and the history, so just the leading 32 characters are compared as the layout.
    const std::string layout = store().GetString(key).substr(0, 32);
    // Leaving takes two calls: the back button first, then the go-back choice.
    g.OnBackBtnclick();
    g.OnGoBackBtnClick();
    ASSERT_EQ(Top(), UIPanelType::ModeMathSelect);
    const std::string saved = store().GetString(key);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.substr(0, 32), layout);
    EXPECT_EQ(g.m3play->board, nullptr) << "the board goes with the panel";

    // The panel object outlives its time on the stack and is used again here, so g stays valid
    // while its board is dealt anew from the save.
    ui().PushPanel(UIPanelType::Game);
    frames::Step();
    EXPECT_TRUE(Shown(g.contiuneOrRestart));
    EXPECT_TRUE(g.m3UI->playUI->activeSelf);
    ASSERT_NE(g.m3play->board, nullptr);
    EXPECT_EQ(TimeScale(), 0) << "the clock waits for the choice";
    const float clock = g.m3play->timeSpend;
    EXPECT_GT(clock, 1.9f);
    EXPECT_EQ(g.m3UI->timeText->text, TileHud::Seconds(clock));
    // With the time scale at 0, a second of frames must add nothing to the clock, which stands at
    // about the 2 s played before leaving.
    frames::Run(1);
    EXPECT_EQ(g.m3play->timeSpend, clock);
    EXPECT_FALSE(g.m3UI->input().enabled());

    g.OnContiuneBtnClick();
    EXPECT_FALSE(Shown(g.contiuneOrRestart));
    EXPECT_TRUE(g.m3UI->input().enabled());
    frames::Run(0.5f);
    EXPECT_GT(g.m3play->timeSpend, clock);
    EXPECT_EQ(g.m3play->history.Undoable(), 1) << "the move history came back too";
}

TEST_F(TilePanelsTest, TheKeyHelpCardStopsTheClockWhileItIsUp) {
    eng::Node layer("HelpLayer");
    HelpOverlay help(layer);
    SelectTiles(1);
    Game& g = Open();
    g.OnStartBtnClick();
    frames::Run(0.5f);

    Key("F1");
    ASSERT_TRUE(help.shown());
    const float clock = g.m3play->timeSpend;
    frames::Run(1);
    EXPECT_EQ(g.m3play->timeSpend, clock) << "no time passes under the card";
    PanelStack panels;
    GameFacade facade;
    facade.SetPanels(&panels);
    // The new PanelStack is empty, so the true result comes from the help card itself.
    EXPECT_TRUE(facade.PopUpPanel()) << "a return from the background finds a dialog up";

    Key("Escape");  // any key closes it
    ASSERT_FALSE(help.shown());
    frames::Run(0.5f);
    EXPECT_GT(g.m3play->timeSpend, clock);
}

TEST_F(TilePanelsTest, ThrowingTheSavedGameAwayReturnsToTheReadyScreen) {
    struct Case {
        const char* name;
        void (Game::*choose)();
    };
    for (const Case& c : {Case{"restart instead of continuing", &Game::OnReStartBtnClick},
                          Case{"give up", &Game::OnRebornYesBtnClick}}) {
        SCOPED_TRACE(c.name);
        SelectTiles(1);
        // Clears any save left by the case before, so that Open() leads to the ready screen and
        // not to the continue-or-restart choice.
        store().SetString(PlayerPre::NPuzzleGameSaveKey(1), "");
        Game& g = Open();
        g.OnStartBtnClick();
        MoveOneTile(g);
        // Giving up has a confirmation to open first; restarting is called directly.
        if (c.choose == &Game::OnRebornYesBtnClick) g.OnRebornBtnClick();
        (g.*c.choose)();
        EXPECT_EQ(store().GetString(PlayerPre::NPuzzleGameSaveKey(1)), "");
        EXPECT_TRUE(g.m3UI->readyUI->activeSelf);
        EXPECT_EQ(g.m3play->board, nullptr);
        EXPECT_FALSE(g.m3play->gaming);
        EXPECT_EQ(TimeScale(), 0);
        EXPECT_FALSE(Shown(g.rebornConfirm));
        g.OnStartBtnClick();
        EXPECT_NE(g.m3play->board, nullptr) << "a fresh deal";
        EXPECT_EQ(g.m3play->history.Undoable(), 0);
        ui().PopPanel();
        ui().PopPanel();
    }
}

TEST_F(TilePanelsTest, RestartDialogGoesBackToTheSameDealFromItsStart) {
    SelectTiles(1);
    Game& g = Open();
    g.OnStartBtnClick();
    const std::vector<std::string> dealt = Layout(g);
    MoveOneTile(g);
    // Makes sure the move really changed the layout; otherwise the final comparison with the deal
    // would prove nothing.
    ASSERT_NE(Layout(g), dealt);
    g.OnRefreshBtnClick();
    EXPECT_TRUE(g.pause);
    g.OnYesBtnClick();
    EXPECT_TRUE(g.m3UI->readyUI->activeSelf);
    // Unlike giving up, a restart keeps the board. It is only hidden until start is pressed, which
    // is how the same deal returns.
    ASSERT_NE(g.m3play->board, nullptr);
    EXPECT_FALSE(g.m3play->board->activeSelf) << "hidden behind the target pattern";
    g.OnStartBtnClick();
    EXPECT_TRUE(g.m3play->board->activeSelf);
    EXPECT_EQ(Layout(g), dealt);
}

TEST_F(TilePanelsTest, LeavingFromTheReadyScreenAfterARestartKeepsTheGameDiscarded) {
    SelectTiles(1);
    Game& g = Open();
    g.OnStartBtnClick();
    MoveOneTile(g);
    g.OnRefreshBtnClick();
    g.OnYesBtnClick();
    g.OnBackBtnclick();
    g.OnGoBackBtnClick();
    // The restarted board still exists behind the ready screen, yet leaving must not write it to
    // the store, or the next visit would offer to continue it.
    EXPECT_EQ(store().GetString(PlayerPre::NPuzzleGameSaveKey(1)), "")
        << "the restarted game is not saved again";
    ui().PushPanel(UIPanelType::Game);
    EXPECT_TRUE(g.m3UI->readyUI->activeSelf);
    EXPECT_FALSE(Shown(g.contiuneOrRestart));
}

TEST_F(TilePanelsTest, HudTextsForFreePlayAndTheDailyLimit) {
    struct Case {
        const char* name;
        int level;
        bool daily;
        float best, dailyBest;
        std::string levelText, bestText, limit;  // limit "" = hidden
    };
    // The daily limit is 1.5 times the lower of the player's best and the daily reference:
    // min(100, 240) × 1.5 = 150 and min(300, 240) × 1.5 = 360.
    const Case cases[] = {
        {"no best time yet", 2, false, 0, 0, "4×4", "--", ""},
        {"a best time", 1, false, 12.5f, 0, "3×3", "12.50", ""},
        {"daily, the best time is lower", 3, true, 100, 240, "5×5", "100.00", "Time Limit: 150 s"},
        {"daily, the reference is lower", 3, true, 300, 240, "5×5", "300.00", "Time Limit: 360 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zero stands for no time and is not stored. The last two cases share level 3, so the 300
        // must replace the stored 100 although it is slower.
        if (c.best > 0) PlayerPre::SetBestTime(c.level, c.best);
        if (c.dailyBest > 0) PlayerPre::SetEDBestTime(c.level, c.dailyBest);
        SelectTiles(c.level, c.daily);
        Game& g = Open();
        TileHud& hud = *g.m3UI;
        EXPECT_EQ(hud.levelText->text, c.levelText);
        EXPECT_EQ(hud.bestScoreText->text, c.bestText);
        // The limit and the level label take turns: a daily game shows the first, free play the
        // second.
        EXPECT_EQ(hud.limitTimeLabel->activeSelf, c.daily);
        EXPECT_EQ(hud.levelLabel->activeSelf, !c.daily);
        if (c.daily) {
            EXPECT_EQ(hud.limitTimeLabel->text, c.limit);
            EXPECT_FALSE(hud.btns[2]->activeSelf) << "the daily challenge has no restart";
            // With restart hidden, the two remaining buttons sit evenly at 150 on either side of
            // the centre.
            EXPECT_EQ(hud.btns[0]->localPosition.x, -150);
            EXPECT_EQ(hud.hintBtn->localPosition.x, 150);
        }
        ui().PopPanel();
        ui().PopPanel();
    }
}
