// From the in-game panel to the stored result: real stages won through real
// touches on the real controller, with the stage result and reward panels of
// the game in place of stand-ins.

#include "engine/base/Log.h"
#include "play/SlidingSave.h"
#include "tests/ui/GameFixture.h"
#include "ui/GameOver.h"
#include "ui/RootCalls.h"
#include "ui/SelectPanels.h"

using namespace gamefixture;

namespace {

class PlayToResultTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SelectPanels::Register();  // the real result and reward panels
        gm().modelStageCount = {200, 50};
    }
    void Select(int mode, Level record, int tier, int stage) {
        GameTest::Select(mode, std::move(record), tier, stage);
        gm().SetModelRecord(mode);
    }
};

TEST_F(PlayToResultTest, TheTutorialWinIsStoredWithThreeStarsAndNextOpensStageTwo) {
    PlayerPre::SetLvKey(1, 1, 1, 0);  // as a first launch leaves it
    Select(1, UnblockStage(), 1, 1);
    Game& g = Open();
    Tap(CellCentre(g, {1, 3}));  // the guide leads: the blocking piece, then the escape block
    Tap(CellCentre(g, {2, 0}));
    frames::Run(3);
    ASSERT_EQ(Top(), UIPanelType::GameOver);
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 1, -1), 3);
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 2, -1), 0);
    EXPECT_EQ(store().GetInt("NormalModeBest-1-1-1", -1), 2);
    auto* result = dynamic_cast<GameOver*>(ui().GetTopPanel());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->lastWin.stars, 3);
    int shown = 0;
    for (eng::Node* s : result->stars) shown += s->activeSelf;
    EXPECT_EQ(shown, 3);

    result->OnNextClick();
    EXPECT_EQ(Top(), UIPanelType::Game);
    EXPECT_EQ(gm().stage(), 2);
}

// Stage two, opened with "next" from the tutorial, is an ordinary stage: its
// moves are kept for a later launch like those of a stage opened from the list.
TEST_F(PlayToResultTest, AStageOpenedWithNextFromTheTutorialKeepsItsMoves) {
    PlayerPre::SetLvKey(1, 1, 1, 0);
    Select(1, UnblockStage(), 1, 1);
    StageList stages(2, UnblockStage());
    gm().set_levelDatas(std::move(stages));
    Game& g = Open();
    Tap(CellCentre(g, {1, 3}));
    Tap(CellCentre(g, {2, 0}));
    frames::Run(3);
    auto* result = dynamic_cast<GameOver*>(ui().GetTopPanel());
    ASSERT_NE(result, nullptr);
    result->OnNextClick();
    ASSERT_EQ(gm().stage(), 2);

    const float cell = g.mnPlay->boardGO->gridSize * 100;
    const eng::Vec2 from = CellCentre(g, {4, 0});
    Drag(from, from + eng::Vec2(1.5f * cell, 0));
    frames::Run(0.5f);
    ASSERT_EQ(g.mnPlay->moves(), 1);
    std::string why;
    const auto saved = ReadSlidingSave(store().GetString(SlidingSaveKey(1), ""), why);
    ASSERT_TRUE(saved.has_value()) << why;
    EXPECT_EQ(saved->stage, 2);
    EXPECT_EQ(saved->moves, 1);
}

// The result panel shows the win; showing it again (a refresh) neither stores
// nor sends anything a second time.
TEST_F(PlayToResultTest, ARefreshOfTheResultRecordsNothingAgain) {
    PlayerPre::SetLvKey(1, 1, 1, 0);
    Select(1, UnblockStage(), 1, 1);
    Game& g = Open();
    eng::LogCapture log;
    Tap(CellCentre(g, {1, 3}));
    Tap(CellCentre(g, {2, 0}));
    frames::Run(3);
    ASSERT_EQ(Top(), UIPanelType::GameOver);
    EXPECT_TRUE(log.Contains("--track Complete_Unblock 1 001"));
    log.Clear();
    store().SetInt("NormalModeBest-1-1-1", 7);  // as if changed since: a refresh must not write it
    ui().RefreshPanel();
    EXPECT_FALSE(log.Contains("--track Complete_"));
    EXPECT_EQ(store().GetInt("NormalModeBest-1-1-1", -1), 7);
    auto* result = dynamic_cast<GameOver*>(ui().GetTopPanel());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->stepsText->text, "Moves  2");
}

TEST_F(PlayToResultTest, TheFirstWinOfATenthStageGivesAHintBeforeTheResult) {
    store().SetInt(PlayerPre::GuideKey(1), 1);
    for (int s = 1; s <= 9; ++s) PlayerPre::SetLvKey(1, 1, s, 3);
    PlayerPre::SetLvKey(1, 1, 10, 0);
    Select(1, UnblockStage(), 1, 10);
    Game& g = Open();
    Drag(CellCentre(g, {1, 3}), CellCentre(g, {0, 3}));  // the blocking piece up and out of row 2
    Drag(CellCentre(g, {2, 0}), CellCentre(g, {2, 4}));  // the escape block out
    frames::Run(1);
    ASSERT_EQ(Top(), UIPanelType::EveryDayOver);
    // The win is stored at the win: leaving while the gift box opens loses nothing.
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 10, -1), 3);
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 11, -1), 0);
    EXPECT_EQ(store().GetInt("NormalModeBest-1-1-10", -1), 2);
    EXPECT_EQ(store().GetInt(PlayerPre::tipCount), 11);
    frames::Run(3);
    EXPECT_EQ(Top(), UIPanelType::GameOver);
    EXPECT_EQ(store().GetInt(PlayerPre::tipCount), 11);
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 10, -1), 3);
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 11, -1), 0);
}

// One won game of UnblockStage (best 2): `detours` moves of the bottom block
// to and fro, the last `undone` of them taken back with the undo button, then
// the two winning moves. Counted: 2 + detours - undone.
struct Game1 {
    int detours = 0, undone = 0;
};

class RecordAgreementTest : public PlayToResultTest {
protected:
    GameOver* Play(Game& g, Game1 game) {
        for (int d = 0; d < game.detours; ++d) {
            const int col = g.mnPlay->boardGO->TopLeftOf(*g.mnPlay->boardGO->SliderAt(2)).y;
            Drag(CellCentre(g, {4, col}), CellCentre(g, {4, col == 0 ? 1 : 0}));
            frames::Run(0.4f);
        }
        for (int u = 0; u < game.undone; ++u) {
            g.OnRevokeBtnClick();
            frames::Run(0.4f);
        }
        Drag(CellCentre(g, {1, 3}), CellCentre(g, {0, 3}));
        frames::Run(0.4f);
        Drag(CellCentre(g, {2, 0}), CellCentre(g, {2, 4}));
        frames::Run(2.5f);  // the exit, the panel and its stars
        return dynamic_cast<GameOver*>(ui().GetTopPanel());
    }
};

// The stored stars, the stored fewest moves, the result panel and the in-game
// card tell one story after every sequence of wins.
TEST_F(RecordAgreementTest, StarsBestAndPanelsAgree) {
    struct Row {
        const char* label;
        std::vector<Game1> games;
        int best;   // the fewest moves of the sequence
        int stars;  // stored: the rating of the fewest moves
    } rows[] = {
        {"a first win in the best number of moves", {{0, 0}}, 2, 3},
        {"a win over the best, then a better replay", {{2, 0}, {0, 0}}, 2, 3},
        {"a win in the best, then a worse replay", {{0, 0}, {2, 0}}, 2, 3},
        {"undo-heavy: every detour taken back", {{3, 3}}, 2, 3},
        {"undo-heavy with a detour kept, then a worse replay", {{4, 3}, {5, 1}}, 3, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        store().SetInt("NormalModeBest-1-1-2", -1);  // never won
        store().SetInt(PlayerPre::GuideKey(1), 1);
        PlayerPre::SetLvKey(1, 1, 1, 3);
        PlayerPre::SetLvKey(1, 1, 2, 0);
        Select(1, UnblockStage(), 1, 2);
        Game* g = &Open();
        for (size_t i = 0; i < r.games.size(); ++i) {
            GameOver* result = Play(*g, r.games[i]);
            ASSERT_NE(result, nullptr) << "game " << i + 1;
            const int moves = 2 + r.games[i].detours - r.games[i].undone;
            EXPECT_EQ(result->stepsText->text, "Moves  " + std::to_string(moves));
            int shown = 0;
            for (eng::Node* star : result->stars) shown += star->activeSelf;
            EXPECT_EQ(shown, StageRecord::Stars(2, moves)) << "the panel rates this game";
            if (i + 1 == r.games.size()) {
                EXPECT_EQ(result->bestText->text, "Best  " + std::to_string(r.best) + "/2");
            }
            result->OnRetryClick();
            frames::Step();
        }
        EXPECT_EQ(store().GetInt("NormalModeBest-1-1-2", -1), r.best);
        EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 2, -1), r.stars);
        EXPECT_EQ(StageRecord::Stars(2, r.best), r.stars) << "stored stars rate the stored best";
        EXPECT_EQ(g->mnUI->tgStep->text, std::to_string(r.best) + "/2");
        UIManager::ResetForTests();
    }
}

}  // namespace
