// The in-game panel with the sliding controllers: the tutorial and paid
// hints, the HUD counts, the dialogs that pause and resume play, the ways
// back, and the texts of the top bar.

#include <filesystem>

#include "services/AdNetwork.h"
#include "services/Services.h"
#include "engine/base/UiInput.h"

#include "state/StageWin.h"
#include "tests/ui/GameFixture.h"
#include "ui/GameOver.h"
#include "ui/Mode3Over.h"

using namespace gamefixture;

// Lets the table-driven tests pick a stage from a Mode value alone, whether the mode slides blocks
// or number tiles.
class GamePanelTest : public GameTest {
protected:
    // Selects stage 2 of tier 1 of a sliding mode, or a 3 x 3 tile board.
    static void SelectStage(Mode mode, bool daily) {
        // The tile board takes no tier or stage number, so this branch leaves before the stage
        // data of the sliding modes is chosen.
        if (!IsSliding(mode)) return SelectTiles(1, daily);
        Select(Number(mode), mode == Mode::Unblock ? UnblockStage() : EscapeStage(), 1, 2, daily);
    }
};

TEST_F(GamePanelTest, FirstStageIsGuidedForFreeAndTheHintButtonThenOnlySounds) {
    Select(1, UnblockStage(), 1, 1);
    Game& g = Open();
    EXPECT_TRUE(gm().inGuide) << "the walk-through starts a frame after entering";
    EXPECT_EQ(g.mnPlay->guideStep.x, 1) << "the blocking piece moves first";
    EXPECT_EQ(store().GetInt(PlayerPre::tipCount), 10);
    // The key reads 1 while the walk-through is still running, so it does not wait for the stage
    // to be won.
    EXPECT_EQ(store().GetInt(PlayerPre::GuideKey(1)), 1);

    g.OnHitBtnClick();
    EXPECT_EQ(store().GetInt(PlayerPre::tipCount), 10);
    EXPECT_FALSE(Shown(g.solvingTip));
}

TEST_F(GamePanelTest, FollowingTheGuideWinsWithTheMovesCountedAndShowsTheResult) {
    Select(1, UnblockStage(), 1, 1);
    Game& g = Open();
    Tap(CellCentre(g, {1, 3}));  // any release puts the guided block on its cell
    EXPECT_EQ(g.mnUI->moveText->text, "1");
    EXPECT_EQ(g.mnPlay->guideStep.x, 0) << "then the escape block";
    Tap(CellCentre(g, {2, 0}));
    // The win has to play out before the result panel comes up, and 3 s of frames is enough for
    // that.
    frames::Run(3);
    EXPECT_EQ(Top(), UIPanelType::GameOver);
    EXPECT_EQ(gm().lastWin.moves, 2) << "the moves the result rates";
    EXPECT_TRUE(g.pause) << "covered by the result panel";
}

// The HUD stays in sight, dimmed, behind a result panel: it shows the record
// the result has just stored, never the one from before the win, and the goal
// line is not left peeking out under the card.
TEST_F(GamePanelTest, BehindTheResultTheHudShowsTheRecordJustStored) {
    // The record and the HUD are checked with the real result panels, so their factories must be
    // registered before a win can push one.
    PanelRegistry::Register("UIPanel/GameOver", [] { return std::make_unique<GameOver>(); });
    PanelRegistry::Register("UIPanel/Mode3Over", [] { return std::make_unique<Mode3Over>(); });
    Select(1, UnblockStage(), 1, 1);
    Game& g = Open();
    // Left of the slash stands the stored record, a dash while there is none, and right of it the
    // stage's best solution. The two guided taps win in 2 moves, so the same label must read 2/2
    // after the win.
    EXPECT_EQ(g.mnUI->tgStep->text, "-/2");
    EXPECT_TRUE(g.goalLine->activeSelf) << "the first stage states the goal";
    Tap(CellCentre(g, {1, 3}));
    Tap(CellCentre(g, {2, 0}));
    frames::Run(3);
    ASSERT_EQ(Top(), UIPanelType::GameOver);
    EXPECT_EQ(g.mnUI->tgStep->text, "2/2");
    EXPECT_FALSE(g.goalLine->activeSelf) << "it would peek out under the card";
    // Taking off the result uncovers the same game panel, so g stays valid and Retry acts on the
    // stage just won.
    ui().PopPanel();
    g.Retry();
    EXPECT_TRUE(g.goalLine->activeSelf) << "the stage played again states it again";
    while (ui().GetTopPanel() != nullptr) ui().PopPanel();

    SelectTiles(2);
    Game& tiles = Open();
    tiles.OnStartBtnClick();
    EXPECT_EQ(tiles.m3UI->bestScoreText->text, "--");
    // No tiles are solved here: the win is recorded directly with a time of 31.5 s, and the label
    // must show it with two decimals once the result panel is up.
    gm().model3CompleteTime = 31.5f;
    StageWin::TilesWon(gm(), 31.5f);
    ui().PushPanel(UIPanelType::Mode3Over);
    EXPECT_EQ(tiles.m3UI->bestScoreText->text, "31.50");
}

TEST_F(GamePanelTest, PaidHintSpendsOneAndTheOverlayStaysItsMinimumTime) {
    Select(1, UnblockStage(), 1, 2);
    Game& g = Open();
    ASSERT_FALSE(gm().inGuide) << "stage 2 has no tutorial";
    // The stopwatch stands still at 100, so the solve measures as taking no time and only the
    // minimum time can keep the overlay up.
    double now = 100;
    g.stopwatch = [&now] { return now; };
    g.OnHitBtnClick();
    EXPECT_EQ(store().GetInt(PlayerPre::tipCount), 10) << "paid when the solution has come";
    EXPECT_TRUE(Shown(g.solvingTip));
    EXPECT_TRUE(g.solving);
    // The click only puts up the overlay and marks the request. One frame later the solution is
    // there, and in that frame the hint is paid, the badge drops to 9 and the walk-through begins.
    frames::Step();
    EXPECT_EQ(store().GetInt(PlayerPre::tipCount), 9);
    EXPECT_EQ(g.mnUI->tipText->text, "9");
    EXPECT_TRUE(gm().inGuide);
    EXPECT_FALSE(g.solving);
    EXPECT_TRUE(Shown(g.solvingTip)) << "a quick solve keeps the overlay up for the minimum time";
    // One frame plus 0.9 s is still short of the 1 s minimum; the further 0.15 s brings the total
    // past 1.05 s, so the overlay must be gone.
    frames::Run(0.9f);
    EXPECT_TRUE(Shown(g.solvingTip));
    frames::Run(0.15f);
    EXPECT_FALSE(Shown(g.solvingTip)) << "gone 1 s after the click";

    g.OnHitBtnClick();
    EXPECT_EQ(store().GetInt(PlayerPre::tipCount), 9) << "a second hint during the walk-through is refused";
}

TEST_F(GamePanelTest, TheOverlaysMinimumTimeRunsOnTheGameClockNotOnTheSolvesOwnTime) {
    Select(2, EscapeStage(), 1, 2);
    Game& g = Open();
    double now = 0;
    // Each reading moves this clock on by 0.75 s, so two readings in a row lie 0.75 s apart, and
    // that gap is what solveTime must hold.
    g.stopwatch = [&now] { return now += 0.75; };  // the request itself takes 1.5 s of real time
    g.OnHitBtnClick();
    EXPECT_FLOAT_EQ(g.solveTime, 0.75f);
    frames::Step();
    EXPECT_TRUE(Shown(g.solvingTip)) << "the game's clock has not moved on: the board stays covered";
    // Only these frames advance the game's clock. Had the stopwatch's time been counted towards
    // the minimum, the overlay would already have been gone at the check above.
    frames::Run(1.05f);
    EXPECT_FALSE(Shown(g.solvingTip));
}

// The badge at zero hints says what a press gives: "+" where the free-hint
// offer can pay, "0" where it cannot (the press only says how hints come).
TEST_F(GamePanelTest, WithNoHintsLeftTheFreeHintOfferOpensOnlyWhereAVideoCanPay) {
    // The rows cross the two kinds of network with a sliding mode and the number tiles, because
    // each kind of play has its own HUD and its own badge label.
    struct Case {
        const char* label;
        std::shared_ptr<AdNetwork> network;
        bool tiles;
        UIPanelType top;
        const char* badge;
    } cases[] = {
        {"ESCAPE, a network that may have a video: the offer", std::make_shared<ScriptedAdNetwork>(), false,
         UIPanelType::MovieFree, "+"},
        {"ESCAPE, no network can ever answer (the desktop): no offer, a word instead",
         std::make_shared<NoAdNetwork>(), false, UIPanelType::Game, "0"},
        {"ZUVEDA, a network that may have a video: the offer", std::make_shared<ScriptedAdNetwork>(), true,
         UIPanelType::MovieFree, "+"},
        {"ZUVEDA, the desktop: no offer, a word instead", std::make_shared<NoAdNetwork>(), true,
         UIPanelType::Game, "0"},
    };
    for (const Case& c : cases) {
        ServicesConfig config;
        config.adNetwork = c.network;
        // The services must be running with this row's network before the panel opens, since the
        // badge is checked before the hint button is pressed.
        Services::Start(std::move(config));
        store().SetInt(PlayerPre::tipCount, 0);
        if (c.tiles)
            SelectTiles(1);
        else
            Select(2, EscapeStage(), 1, 2);
        Game& g = Open();
        // The number tiles open on a ready screen and need the start button; the sliding modes are
        // in play at once.
        if (c.tiles) g.OnStartBtnClick();
        const eng::Label& badge = c.tiles ? *g.m3UI->tipText : *g.mnUI->tipText;
        EXPECT_EQ(badge.text, c.badge) << c.label;
        // With a count of 0 the press must neither start a solve nor take the count below zero,
        // whichever panel ends up on top.
        g.OnHitBtnClick();
        EXPECT_EQ(Top(), c.top) << c.label;
        EXPECT_FALSE(Shown(g.solvingTip)) << c.label;
        EXPECT_EQ(store().GetInt(PlayerPre::tipCount), 0) << c.label;
        while (ui().GetTopPanel() != nullptr) ui().PopPanel();
        // Stopped only after the panels are popped, so that no panel of this row is left open
        // without services and the next row can start its own.
        Services::Stop();
    }
}

TEST_F(GamePanelTest, HudCountsDragsAndUndoesAndShowsTheStoredRecord) {
    Select(1, UnblockStage(), 3, 7);
    Game& g = Open();
    EXPECT_EQ(g.mnUI->tgStep->text, "-/2");
    EXPECT_EQ(g.mnUI->levelText->text, "7");
    EXPECT_EQ(g.mnUI->levelLabel->text, SysLanManager::Instance().LevelName(3));

    // gridSize times 100 is the width of a cell in the coordinates that CellCentre and Drag use.
    const float cell = g.mnPlay->boardGO->gridSize * 100;
    const eng::Vec2 from = CellCentre(g, {4, 0});
    Drag(from, from + eng::Vec2(1.5f * cell, 0));
    frames::Run(0.5f);
    EXPECT_EQ(g.mnUI->moveText->text, "1");
    EXPECT_EQ(g.mnPlay->moves(), 1);
    // Undo must restore both halves of the state, the move count and the block's cell, so both are
    // checked after the frames that let the block travel back.
    g.OnRevokeBtnClick();
    frames::Run(0.5f);
    EXPECT_EQ(g.mnUI->moveText->text, "0");
    EXPECT_EQ(g.mnPlay->boardGO->TopLeftOf(*g.mnPlay->boardGO->sliders[2]), Cell(4, 0));

    // The key is built from mode 1, tier 3 and stage 7, the numbers given to Select above. The
    // record goes straight into the store, and the refresh brings it to the label: 23 beside the
    // best solution of 2.
    store().SetInt(PlayerPre::NmBestKey(1, 3, 7), 23);
    g.RefreshPanel();
    EXPECT_EQ(g.mnUI->tgStep->text, "23/2");

    // The block is moved once more so that Retry has a count and a position to reset.
    Drag(from, from + eng::Vec2(1.5f * cell, 0));
    frames::Run(0.5f);
    g.Retry();
    EXPECT_EQ(g.mnUI->moveText->text, "0");
    EXPECT_EQ(g.mnPlay->boardGO->TopLeftOf(*g.mnPlay->boardGO->sliders[2]), Cell(4, 0))
        << "a retry rebuilds the stage";
}

// The pause panel opened by key in the middle of a drag: the release comes
// while the board takes no touches, and the drag still ends as a release
// would have ended it, so the next press picks the block it lands on.
TEST_F(GamePanelTest, ADragCutByThePausePanelEndsOnResumeAndTheNextPressPicksItsOwnBlock) {
    Select(1, UnblockStage(), 1, 2);
    Game& g = Open();
    const float cell = g.mnPlay->boardGO->gridSize * 100;
    const eng::Vec2 from = CellCentre(g, {4, 0});
    frames::Mouse(eng::PointerPhase::Down, from);
    frames::Step();
    // The pointer goes 0.5, 1 and 1.5 cells to the right, one step per frame, and no Up follows,
    // so the drag is still open when the pause key comes.
    for (int i = 1; i <= 3; ++i) {
        frames::Mouse(eng::PointerPhase::Move, from + eng::Vec2(0.5f * i * cell, 0));
        frames::Step();
    }
    Key("P");
    ASSERT_EQ(Top(), UIPanelType::Pause);
    // The release is delivered while the pause panel is in front and the board takes no input, so
    // the board cannot see it as it happens.
    frames::Mouse(eng::PointerPhase::Up, from + eng::Vec2(1.5f * cell, 0));
    frames::Run(0.5f);

    // Popping the pause panel turns the board's input on again, and the open drag is settled from
    // here on.
    ui().PopPanel();
    frames::Run(0.5f);
    const std::vector<DirSlider*>& blocks = g.mnPlay->boardGO->sliders;
    EXPECT_EQ(g.mnUI->moveText->text, "1") << "the cut drag counts once it is let go";
    // The cell is kept because the next drag must leave this block alone. If the cut drag were
    // still holding it, the new press would go on moving block 2 instead of picking block 1.
    const Cell settled = g.mnPlay->boardGO->TopLeftOf(*blocks[2]);
    EXPECT_NE(settled, Cell(4, 0));

    const eng::Vec2 upper = CellCentre(g, {1, 3});
    // A Cell is row, then column, with rows counted from the top, while the drag's y grows upward.
    // Dragging up therefore takes the block to row 0 and leaves its column at 3.
    Drag(upper, upper + eng::Vec2(0, 1.5f * cell));
    frames::Run(0.5f);
    EXPECT_EQ(g.mnPlay->boardGO->TopLeftOf(*blocks[1]), Cell(0, 3))
        << "the new press moves the block under it";
    EXPECT_EQ(g.mnPlay->boardGO->TopLeftOf(*blocks[2]), settled);
    EXPECT_EQ(g.mnUI->moveText->text, "2");
}

TEST_F(GamePanelTest, DialogsStopTheClockAndTheBoardUntilAnsweredEitherWay) {
    Select(1, UnblockStage(), 1, 2);
    Game& g = Open();
    // Pointers to members let a row name the button that opens a dialog, the button that answers
    // it and the dialog itself, so that one loop body covers them all.
    struct Case {
        const char* name;
        void (Game::*open)();
        void (Game::*answer)();
        eng::FadeGroup* Game::*dialog;
    };
    const Case cases[] = {
        {"restart, cancelled", &Game::OnRefreshBtnClick, &Game::OnCancelBtnClick, &Game::restartConfirm},
        {"restart, confirmed", &Game::OnRefreshBtnClick, &Game::OnYesBtnClick, &Game::restartConfirm},
        {"back, played on", &Game::OnBackBtnclick, &Game::OnPlayOnBtnClick, &Game::goBackConfirm},
    };
    // The rows share one panel, so each answer has to bring back the clock, the input and the top
    // panel completely or the next row would start from a paused game.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (g.*c.open)();
        EXPECT_TRUE(Shown(g.*c.dialog));
        EXPECT_TRUE(g.pause);
        EXPECT_EQ(TimeScale(), 0);
        EXPECT_FALSE(g.mnPlay->input().enabled());
        (g.*c.answer)();
        EXPECT_FALSE(Shown(g.*c.dialog));
        EXPECT_FALSE(g.pause);
        EXPECT_EQ(TimeScale(), 1);
        EXPECT_TRUE(g.mnPlay->input().enabled());
        EXPECT_EQ(Top(), UIPanelType::Game);
    }
}

TEST_F(GamePanelTest, BackLeadsToTheListTheStageCameFrom) {
    // Leaving for good is tested apart from the other dialog answers, because it takes the game
    // panel off the stack.
    struct Case {
        const char* name;
        Mode mode;
        bool daily;
        UIPanelType to;
    };
    for (const Case& c : {Case{"unblock", Mode::Unblock, false, UIPanelType::Levels},
                          Case{"escape", Mode::Escape, false, UIPanelType::Levels},
                          Case{"number tiles", Mode::Tiles, false, UIPanelType::ModeMathSelect},
                          Case{"daily", Mode::Escape, true, UIPanelType::GameStart}}) {
        SCOPED_TRACE(c.name);
        SelectStage(c.mode, c.daily);
        Game& g = Open();
        // Two steps are needed: the back button only opens the confirmation, and the dialog's own
        // button leaves.
        g.OnBackBtnclick();
        g.OnGoBackBtnClick();
        EXPECT_EQ(Top(), c.to);
        // From here on g is read although its panel has left the stack, so the test relies on the
        // panel object outliving its place there.
        EXPECT_FALSE(ui().ExistPanel(UIPanelType::Game));
        EXPECT_FALSE(g.mnUI->enabled());
        EXPECT_EQ(g.mnPlay->boardGO, nullptr) << "leaving ends the stage";
        EXPECT_EQ(TimeScale(), 1);
        while (ui().GetTopPanel()) ui().PopPanel();
    }
}

TEST_F(GamePanelTest, TopBarNamesTheModeOrTheDailyPuzzleInEitherLanguage) {
    struct Case {
        const char* name;
        Mode mode;
        bool daily, chinese;
        std::string modeText, modeTitle;  // "" = hidden
    };
    const Case cases[] = {
        {"unblock", Mode::Unblock, false, false, "UNBLOCK", ""},
        {"escape, Chinese", Mode::Escape, false, true, "逃离困境", ""},
        {"daily escape, Chinese", Mode::Escape, true, true, "每日挑战", "谜题 二"},
        {"daily unblock, English", Mode::Unblock, true, false, "Challenge", "Puzzle 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The language is set in the store and in the manager alike, so the panel finds the same
        // one whichever of the two it asks. It must be set before Open, as the texts are checked
        // without a later refresh.
        store().SetInt(PlayerPre::sysLan, c.chinese ? 1 : 0);
        if (c.chinese)
            SysLanManager::Instance().SetCH();
        else
            SysLanManager::Instance().SetEN();
        SelectStage(c.mode, c.daily);
        Game& g = Open();
        EXPECT_EQ(g.modeText->text, c.modeText);
        // An empty expected title means that the node is switched off. Its text is then left
        // unchecked, since a hidden label may hold anything.
        EXPECT_EQ(g.modeTitle->activeSelf, !c.modeTitle.empty());
        if (!c.modeTitle.empty()) {
            EXPECT_EQ(g.modeTitle->text, c.modeTitle);
        }
        EXPECT_EQ(g.goBackConfirm->Find("BG/Tip_CH")->activeSelf, c.chinese);
        EXPECT_EQ(g.goBackConfirm->Find("BG/Tip_EN")->activeSelf, !c.chinese);
        EXPECT_EQ(g.goBackConfirm->FindAs<eng::Label>("BG/PlayOn_Btn/Text")->text,
                  c.chinese ? "继续玩" : "Keep playing");
        EXPECT_EQ(g.goBackConfirm->FindAs<eng::Label>("BG/GoBack_Btn/Text")->text,
                  c.chinese ? "离开" : "Leave");
        EXPECT_TRUE(g.mnUI->moveLabel->activeSelf) << "every card keeps its caption";
        if (c.daily) {
            EXPECT_EQ(g.mnUI->levelLabel->text, c.chinese ? "每日" : "Daily");
            // The daily puzzle is numbered by its mode: Escape is 2, so the card reads 2 where the
            // title reads 谜题 二, and Unblock gives 1.
            EXPECT_EQ(g.mnUI->levelText->text, std::to_string(Number(c.mode))) << "the challenge number";
            EXPECT_EQ(g.mnUI->tgLabel->text, c.chinese ? "目标" : "Target");
            // On a daily puzzle this card shows the target alone, 2 for the Unblock stage and 4
            // for the Escape stage, without the record and slash of ordinary stages.
            EXPECT_EQ(g.mnUI->tgStep->text, c.mode == Mode::Unblock ? "2" : "4")
                << "the stage's best solution";
        }
        // The first pop takes off the game panel and the second the one it was opened over, so the
        // next row begins with an empty stack.
        ui().PopPanel();
        ui().PopPanel();
    }
    // The language manager is shared beyond this test, so English is put back whatever the last
    // row used.
    SysLanManager::Instance().SetEN();
}

TEST_F(GamePanelTest, SwitchesShowAndToggleSoundAndVibration) {
    Select(1, UnblockStage(), 1, 2);
    Game& g = Open();
    EXPECT_EQ(g.soundBtn->sprite, "Sprites/icon/soundOn");
    EXPECT_EQ(g.volumeBtn->sprite, "Sprites/icon/zd_On");
    // Both switches start on. One click on each must store 0, which is off, and change the icon
    // within the same call, as no frame is run in between.
    g.OnSoundBtnClick();
    g.OnVibrateBtnClick();
    EXPECT_EQ(store().GetInt(PlayerPre::voiceState), 0);
    EXPECT_EQ(store().GetInt(PlayerPre::Vibrate), 0);
    EXPECT_EQ(g.soundBtn->sprite, "Sprites/icon/soundOff");
    EXPECT_EQ(g.volumeBtn->sprite, "Sprites/icon/zd_Off");
}

TEST_F(GamePanelTest, PauseAndCommandsActOnlyWhileThePanelIsOnTheStack) {
    Select(2, EscapeStage(), 1, 2);
    GameCommands::Retry();  // no panel: nothing happens, nothing breaks
    Game& g = Open();
    g.OnPauseBtnClick();
    EXPECT_EQ(Top(), UIPanelType::Pause);
    EXPECT_FALSE(g.mnPlay->input().enabled());
    // Returning from the background pauses the game as well. The stack already holds the panel
    // beneath, the game and the pause panel, so its size must stay at 3.
    g.ComeBackFromBG();
    EXPECT_EQ(ui().Stack().size(), 3u) << "already paused: no second pause panel";
    ui().PopPanel();
    EXPECT_TRUE(g.mnPlay->input().enabled());
    EXPECT_EQ(TimeScale(), 1);

    // The count is set to 5 without playing, and ShowMoves brings it to the label. The command
    // must then reach the open panel, as only a real retry turns the 5 into 0.
    g.mnPlay->history().Start(5);
    g.mnUI->ShowMoves();
    ASSERT_EQ(g.mnUI->moveText->text, "5");
    GameCommands::Retry();
    EXPECT_EQ(g.mnUI->moveText->text, "0");
}

TEST_F(GamePanelTest, ScreenshotWritesTheNextFramesCaptureToTheDataFolder) {
    Select(1, UnblockStage(), 1, 2);
    Game& g = Open();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "blockaway-shot-test";
    // A Shot.png left by an earlier run would satisfy or break the checks below, so the folder is
    // emptied first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    int asked = 0;
    g.shotScreen = [&] { ++asked; };
    // The capture has as many bytes as there were requests. A file of 1 byte therefore proves that
    // exactly one request was made and that the capture was read after it; read too early, it
    // would be empty.
    g.getImg = [&] {
        return std::vector<uint8_t>(asked, 0x89);
    };  // what the frame after the request captured
    // The folder is static and shared by all Game panels, so it is cleared again at the end of the
    // test.
    Game::dataFolder = dir;
    g.OnHelpBtnClick();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "Shot.png")) << "written once the frame is drawn";
    frames::Step();
    ASSERT_TRUE(std::filesystem::exists(dir / "Shot.png"));
    EXPECT_EQ(std::filesystem::file_size(dir / "Shot.png"), 1u);
    Game::dataFolder.clear();
    std::filesystem::remove_all(dir);
}

TEST_F(GamePanelTest, PressesOnTheBoardReachThePlayAreaAndPressesOnButtonsDoNot) {
    Select(1, UnblockStage(), 1, 2);
    Game& g = Open();
    // Presses go through a router over the whole canvas here, so hit testing decides whether the
    // board, a button or the dialog's backdrop receives them.
    eng::UiRouter router(*ui().CanvasTransform());
    // A frame runs between Down and Up, so the board sees the press and the release separately.
    auto press = [&](eng::Vec2 screen) {
        router.Route({eng::PointerPhase::Down, screen, 0, eng::PointerSource::Mouse});
        frames::Step();
        router.Route({eng::PointerPhase::Up, screen, 0, eng::PointerSource::Mouse});
        frames::Step();
    };
    press(CellCentre(g, {4, 0}));
    EXPECT_EQ(g.mnPlay->curSlider, nullptr) << "released";
    frames::Run(0.3f);  // the tapped block settles back first
    const float cell = g.mnPlay->boardGO->gridSize * 100;
    const eng::Vec2 from = CellCentre(g, {4, 0});
    router.Route({eng::PointerPhase::Down, from, 0, eng::PointerSource::Mouse});
    frames::Step();
    EXPECT_NE(g.mnPlay->curSlider, nullptr) << "the block under the press is picked";
    for (int i = 1; i <= 4; ++i) {
        // Four moves of 0.375 cells each add up to 1.5 cells, with a frame after each so that the
        // block can follow.
        router.Route({eng::PointerPhase::Move, from + eng::Vec2(1.5f * cell * i / 4, 0), 0,
                      eng::PointerSource::Mouse});
        frames::Step();
    }
    router.Route({eng::PointerPhase::Up, from + eng::Vec2(1.5f * cell, 0), 0, eng::PointerSource::Mouse});
    frames::Step();
    frames::Run(0.5f);
    EXPECT_EQ(g.mnUI->moveText->text, "1");

    const eng::Vec3 undo = g.mnUI->undoBtn->position();
    // The button's position is in layout units while the router takes screen coordinates, hence
    // the conversion.
    press(eng::CanvasFrame::Main().LayoutToScreen({undo.x, undo.y}));
    frames::Run(0.5f);
    EXPECT_EQ(g.mnUI->moveText->text, "0") << "the undo button took the press";

    g.OnBackBtnclick();
    press(CellCentre(g, {4, 0}));
    EXPECT_TRUE(Shown(g.goBackConfirm)) << "the dialog's backdrop swallows presses on the board";
    // The undo above has put block 2 back on row 4, column 0, so finding it anywhere else would
    // mean that the press got through the backdrop.
    EXPECT_EQ(g.mnPlay->boardGO->TopLeftOf(*g.mnPlay->boardGO->sliders[2]), Cell(4, 0));
}
