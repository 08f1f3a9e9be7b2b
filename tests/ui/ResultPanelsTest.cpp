// The stage result, the number-tile result, the reward panel and the free-hint
// offer, opened the way the in-game panel opens them.

#include <gtest/gtest.h>

#include "engine/base/Frame.h"
#include "engine/base/Input.h"
#include "engine/base/Log.h"
#include "engine/base/Sprite.h"
#include "services/AdNetwork.h"
#include "services/Services.h"
#include "state/StageWin.h"
#include "tests/ui/SelectFixture.h"
#include "ui/GameOver.h"
#include "ui/Mode3Over.h"
#include "ui/MovieFree.h"

namespace {

// Checks what follows a win without playing a stage. Won and Select lay down stored progress and
// stage records, StageWin stores the win, and after that the result or reward panel is pushed to
// show what was stored; this order matters, because the panels are not what records the win. Tests
// then click buttons or advance the frame clock by hand past the star, gift and countdown timings,
// and read the store, hint count, stack, journal and log.
class ResultPanelsTest : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        GuidesSeen();
    }
    // Services stop first, while the store and the root are still in place. This runs after every
    // test, including those that never started them.
    void TearDown() override {
        Services::Stop();
        SelectTest::TearDown();
    }
    // A won game of `moves` on stage `stage`, stored as the controller stores
    // it at the win, its result panel over the game.
    void Win(int model, int tier, int stage, int moves) {
        auto& gm = GameManager::Instance();
        // Mode and tier are taken from the manager as Select left them, so Select has to run
        // first; the stage is the one thing set here.
        gm.set_stage(stage);
        auto& ui = UIManager::Instance();
        // A replay finds the game panel already on top once the old result is gone, and must not
        // stack a second one.
        if (ui.GetTopPanel() == nullptr || ui.GetTopPanel()->GetUIPanelType() != UIPanelType::Game)
            ui.PushPanel(UIPanelType::Game);
        StageWin::SlidingWon(gm, moves);
        ui.PushPanel(UIPanelType::GameOver);
        (void)model, (void)tier;
    }
    // Counts the stars active at this moment, so the clock has to run past the star animation
    // before the final number can be read.
    int ShownStars() {
        int n = 0;
        for (int i = 1; i <= 3; ++i) n += Node("GameOver/panel/stars/Star" + std::to_string(i))->activeSelf;
        return n;
    }
};

TEST_F(ResultPanelsTest, StageResultRatesStoresAndShows) {
    // Stages 1 to 6 get three stars and stage 7 is stored as 0, which means open but not won.
    Won(1, 1, 6);
    Select(1, 1, 200);
    TakeJournal();
    Win(1, 1, 7, 13);  // best 10: two stars
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 7, -1), 2);
    // Winning stage 7 opens stage 8: its record goes from missing (-1 here) to 0.
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 8, -1), 0);
    EXPECT_EQ(Node<eng::Label>("GameOver/panel/stepsText")->text, "Moves  13");
    EXPECT_EQ(Node<eng::Label>("GameOver/panel/bestText")->text, "Best  13/10");
    eng::Frame::Run(2);  // the star animation has ended
    EXPECT_EQ(ShownStars(), 2);
    auto j = TakeJournal();
    // The sound may stand anywhere among the entries, but the ad request has to be the last one.
    EXPECT_NE(std::find(j.begin(), j.end(), "sound pass the level forced"), j.end());
    EXPECT_EQ(j.back(), "ad GameOver");

    // A worse replay keeps the stars and the fewest moves.
    UIManager::Instance().PopPanel();
    Win(1, 1, 7, 40);
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 7, -1), 2);
    EXPECT_EQ(Node<eng::Label>("GameOver/panel/bestText")->text, "Best  13/10");
    eng::Frame::Run(2);
    // The panel rates the game just played, one star for 40 moves against 10, while the store
    // keeps the two stars of the 13-move win.
    EXPECT_EQ(ShownStars(), 1);
}

TEST_F(ResultPanelsTest, TheSecondaryButtonReplaysTheStarsWithAllThree) {
    Won(1, 1, 6);
    Select(1, 1, 200);
    Win(1, 1, 7, 40);  // best 10: one star
    eng::Frame::Run(2);
    ASSERT_EQ(ShownStars(), 1);
    eng::Input::Main().secondaryPress.Invoke();
    EXPECT_EQ(ShownStars(), 0) << "the replay starts from no star";
    eng::Frame::Run(2);
    EXPECT_EQ(ShownStars(), 3);
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 7, -1), 1) << "only the picture changes";

    UIManager::Instance().PopPanel();
    // Popping the panel leaves its nodes on the canvas, which is why its stars can still be
    // counted.
    eng::Input::Main().secondaryPress.Invoke();
    EXPECT_EQ(ShownStars(), 3) << "off the stack the panel does not replay (a replay hides them first)";
}

TEST_F(ResultPanelsTest, StageResultSendsTheWinEvents) {
    Won(2, 3, 4);
    Select(2, 3, 50);
    // The capture has to begin before the win, since the events are logged while it is stored and
    // shown.
    eng::LogCapture log;
    Win(2, 3, 5, 10);
    EXPECT_TRUE(log.Contains("--track Complete_Escape 3 005"));
    // The total counts the four stages won beforehand plus this one, padded to four digits; the
    // stage number above is padded to three.
    EXPECT_TRUE(log.Contains("--track ClearStageTotal Total 0005"));
    EXPECT_TRUE(log.Contains("Complete_Escape_Sub_3_005"));
}

TEST_F(ResultPanelsTest, NextPlaysTheFollowingStage) {
    Won(1, 2, 3);
    Select(1, 2, 200);
    Win(1, 2, 4, 10);
    TakeJournal();
    Node<eng::Button>("GameOver/panel/nextBtn")->Click();
    auto& gm = GameManager::Instance();
    EXPECT_EQ(StackTypes(), V{"Game"});
    EXPECT_EQ(gm.stage(), 5);
    EXPECT_EQ(gm.level(), 2);
    EXPECT_EQ(TakeJournal(), (V{"sound button forced", "ad On Game Over UI click next stage button"}));
}

TEST_F(ResultPanelsTest, NextFromTheLastStageOpensTheNextTier) {
    Won(1, 3, 199);
    Select(1, 3, 200);
    Win(1, 3, 200, 10);
    // The tier has 200 stages, so winning the last one must not leave an open record for a stage
    // 201.
    EXPECT_FALSE(PlayerPre::HasLvKey(1, 3, 201));
    Node<eng::Button>("GameOver/panel/nextBtn")->Click();
    auto& gm = GameManager::Instance();
    EXPECT_EQ(gm.level(), 4);
    EXPECT_EQ(gm.stage(), 1);
    EXPECT_EQ(StackTypes(), V{"Game"});
}

TEST_F(ResultPanelsTest, NextFromTierEightReturnsToTheTierList) {
    Won(1, 8, 3);
    Select(1, 8, 200);
    Win(1, 8, 4, 10);
    Node<eng::Button>("GameOver/panel/nextBtn")->Click();
    // Stage 4 of 200 has a following stage, yet in tier 8 the next button leaves the game for the
    // tier list.
    EXPECT_EQ(StackTypes(), V{"ModeNorSelect"});
}

TEST_F(ResultPanelsTest, RetryAndHome) {
    Won(1, 1, 3);
    Select(1, 1, 200);
    Win(1, 1, 2, 10);
    TakeJournal();
    Node<eng::Button>("GameOver/panel/retryBtn")->Click();
    EXPECT_EQ(StackTypes(), V{"Game"});
    EXPECT_EQ(GameManager::Instance().stage(), 2);
    EXPECT_EQ(TakeJournal(), (V{"sound button forced", "ad On Game Over UI click retry"}));
    // After the retry the game panel is on top again, so this win goes straight over it.
    Win(1, 1, 2, 10);
    Node<eng::Button>("GameOver/panel/homeBtn")->Click();
    EXPECT_EQ(StackTypes(), V{"GameStart"});
}

TEST_F(ResultPanelsTest, StageGiftGivesOneHintThenShowsTheResult) {
    Won(1, 2, 29);
    Select(1, 2, 200);
    auto& gm = GameManager::Instance();
    gm.set_tipCount(4);
    gm.rewardCount = 1;
    gm.set_stage(30);
    auto& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::Game);
    StageWin::SlidingWon(gm, 10);
    EXPECT_EQ(gm.tipCount(), 5) << "stored at the win, before the box opens";
    ui.PushPanel(UIPanelType::EveryDayOver);
    EXPECT_EQ(Node<eng::Label>("EveryDayOver/Box/Num/numText")->text, "1");
    // The box shows the count from before the gift, 4, although 5 is already stored; the label
    // catches up during the animation.
    EXPECT_EQ(Node<eng::Label>("EveryDayOver/Box/Held/hitCountText")->text, "4");
    EXPECT_EQ(Node<eng::Sprite>("EveryDayOver/Box/giftBox")->sprite, "Sprites/icon/gift_lv_d");
    eng::Frame::Run(1.85f);
    // The label's step to 5 is display only: the stored count must not rise a second time.
    EXPECT_EQ(gm.tipCount(), 5);
    EXPECT_EQ(Node<eng::Label>("EveryDayOver/Box/Held/hitCountText")->text, "5");
    eng::Frame::Run(0.7f);
    // About 2.55 seconds after opening, the reward panel has given way to the stage result.
    EXPECT_EQ(StackTypes(), (V{"Game", "GameOver"}));
    EXPECT_EQ(gm.tipCount(), 5);
    EXPECT_EQ(PlayerPre::GetLvKey(1, 2, 30, -1), 3);
    // The stage gift uses the EveryDayOver panel too, but must leave no EveryDayKey entry behind.
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Prefs::Store().HasKey(PlayerPre::EveryDayKey(n)));
}

TEST_F(ResultPanelsTest, RewardPanelLeavesNothingElseWhenNotInFront) {
    auto& gm = GameManager::Instance();
    gm.set_model(1);
    gm.set_tipCount(2);
    auto& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::Game);
    StageWin::GiveReward(gm, 1);
    ui.PushPanel(UIPanelType::EveryDayOver);
    ui.PushPanel(UIPanelType::Pause);  // something came over it meanwhile
    // Three seconds is longer than the box needs to finish. With another panel in front it must
    // then neither close anything nor open a result, and the count stays at 2 + 1 = 3.
    eng::Frame::Run(3);
    EXPECT_EQ(gm.tipCount(), 3);
    EXPECT_EQ(StackTypes(), (V{"Game", "EveryDayOver", "Pause"}));
}

TEST_F(ResultPanelsTest, NumberTileResultKeepsTheBestTime) {
    auto& gm = GameManager::Instance();
    gm.set_model(3);
    gm.set_level(2);
    auto& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::Game);
    struct Row {
        const char* label;
        // The best here is the stored time expected after the row, with the earlier rows counted
        // in.
        float time, best;
        bool badge;
    } rows[] = {
        {"first completion", 35.5f, 35.5f, true},
        {"slower keeps the best", 40, 35.5f, false},
        {"equal is no new record", 35.5f, 35.5f, false},
        {"faster replaces it", 30.25f, 30.25f, true},
    };
    // The rows build on one another: 40 loses to the 35.5 stored by the first row, an equal 35.5
    // earns no badge, and 30.25 replaces it. Their order must stay.
    for (const Row& r : rows) {
        gm.model3CompleteTime = r.time;
        StageWin::TilesWon(gm, r.time);
        ui.PushPanel(UIPanelType::Mode3Over);
        eng::Frame::Run(1);
        EXPECT_FLOAT_EQ(PlayerPre::GetBestTime(2, -1), r.best) << r.label;
        EXPECT_EQ(Node("Mode3Over/panel/newRecord")->activeSelf, r.badge) << r.label;
        ui.PopPanel();
    }
    // Opened once more without a new completion, the panel reads the stored best time.
    ui.PushPanel(UIPanelType::Mode3Over);
    EXPECT_EQ(Node<eng::Label>("Mode3Over/panel/levelLabel")->text, "4 × 4");
    EXPECT_EQ(Node<eng::Label>("Mode3Over/panel/bestLabel")->text, "Best  30.25");
    EXPECT_EQ(Node<eng::Sprite>("Mode3Over/panel/newRecord")->sprite, "Sprites/english/new");
}

TEST_F(ResultPanelsTest, NumberTileCompletionsAreCounted) {
    auto& gm = GameManager::Instance();
    gm.set_model(3);
    gm.model3CompleteTime = 20;
    auto& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::Game);
    eng::LogCapture log;
    // Completions of level 2 then level 5: the totals 1, 2 and 5 are milestones.
    const int levels[] = {2, 2, 2, 5, 5};
    // The total grows by one per completion whatever the level, reaching 5, while level 2 keeps
    // its own count of 3.
    for (int L : levels) {
        gm.set_level(L);
        StageWin::TilesWon(gm, gm.model3CompleteTime);
        ui.PushPanel(UIPanelType::Mode3Over);
        ui.PopPanel();
    }
    EXPECT_EQ(Prefs::Store().GetInt("NPuzzleCompleteCount2", 0), 3);
    EXPECT_EQ(Prefs::Store().GetInt("NPuzzleLevelCount2", 0), 3);
    EXPECT_TRUE(log.Contains("--track Complete_Zuveda 2 3"));
    EXPECT_TRUE(log.Contains("attribution event Complete_Zuveda_Sub_2_3"));
    // The space after the number ends the match, so a total such as 10 could not pass for 1.
    EXPECT_TRUE(log.Contains("attribution event Complete_Total_Unblock_1 "));
    EXPECT_TRUE(log.Contains("attribution event Complete_Total_Unblock_2 "));
    // The third completion did happen, but 3 is no milestone and sends no total event.
    EXPECT_FALSE(log.Contains("attribution event Complete_Total_Unblock_3 "));
    EXPECT_TRUE(log.Contains("attribution event Complete_Total_Unblock_5 "));
    EXPECT_TRUE(log.Contains("NPuzzlePlayTotalCount : 5"));
}

TEST_F(ResultPanelsTest, FreeHintWithoutAVideoOnlyShowsTheToast) {
    auto& gm = GameManager::Instance();
    gm.set_tipCount(0);
    auto& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::Game);
    ui.PushPanel(UIPanelType::MovieFree);
    eng::LogCapture log;
    Node<eng::Button>("MovieFree/Frame/BG/videoBtn")->Click();
    // No services are started in this test, so there is no video to show: the click gives no hint
    // and the offer stays open.
    EXPECT_TRUE(log.Contains("toast: No resource"));
    EXPECT_EQ(gm.tipCount(), 0);
    EXPECT_EQ(StackTypes(), (V{"Game", "MovieFree"}));
}

TEST_F(ResultPanelsTest, AWatchedVideoGivesOneHintThenRests) {
    // The test keeps its own pointer to the network, to change the outcome and read the video
    // count after the services have started.
    auto network = std::make_shared<ScriptedAdNetwork>();
    network->videoOutcome = ScriptedAdNetwork::VideoOutcome::Reward;
    ServicesConfig config;
    config.adNetwork = network;
    Services::Start(config);
    auto& gm = GameManager::Instance();
    gm.set_tipCount(0);
    auto& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::Game);
    ui.PushPanel(UIPanelType::MovieFree);
    Node<eng::Button>("MovieFree/Frame/BG/videoBtn")->Click();
    // With the Reward outcome the video ends within the click, so the hint and the closed offer
    // can be checked without running a frame.
    EXPECT_EQ(gm.tipCount(), 1);
    EXPECT_EQ(StackTypes(), V{"Game"});

    // The offer is off the stack now but can still be fetched by type, which lets the test read
    // its state directly.
    auto* offer = static_cast<MovieFree*>(ui.GetPanel(UIPanelType::MovieFree));
    ui.PushPanel(UIPanelType::MovieFree);
    // A short run lets the countdown write its text before it is read.
    eng::Frame::Run(0.1f);
    EXPECT_EQ(Node<eng::Label>("MovieFree/Frame/BG/videoBtn/number/Text")->text, "00:30");
    TakeJournal();
    Node<eng::Button>("MovieFree/Frame/BG/videoBtn")->Click();  // resting: a click only clicks
    EXPECT_EQ(TakeJournal(), V{"sound button forced"});
    EXPECT_EQ(gm.tipCount(), 1);
    EXPECT_EQ(network->videosShown, 1);
    eng::Frame::Run(30);
    EXPECT_EQ(Node<eng::Label>("MovieFree/Frame/BG/videoBtn/number/Text")->text, "00:00");
    // The text reaches 00:00 before the rest is over; the button comes back within the next
    // second.
    EXPECT_FALSE(offer->btnActive);
    eng::Frame::Run(1);
    EXPECT_TRUE(offer->btnActive);
    EXPECT_FALSE(Node("MovieFree/Frame/BG/videoBtn/number")->activeSelf);

    // A reward that comes after the offer was closed still counts, once.
    network->videoOutcome = ScriptedAdNetwork::VideoOutcome::Wait;
    Node<eng::Button>("MovieFree/Frame/BG/videoBtn")->Click();
    Node<eng::Button>("MovieFree/Frame/BG/closeBtn")->Click();
    // The offer is already closed when the reward arrives: the hint still counts, 1 + 1 = 2, and
    // the game panel must not be popped in its place.
    network->FinishVideo(true);
    EXPECT_EQ(gm.tipCount(), 2);
    EXPECT_EQ(StackTypes(), V{"Game"});
}

}  // namespace
