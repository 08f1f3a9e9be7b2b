// From the in-game panel to the stored result: real stages won through real
// touches on the real controller, with the stage result and reward panels of
// the game in place of stand-ins.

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
    frames::Run(3);
    EXPECT_EQ(Top(), UIPanelType::GameOver);
    EXPECT_EQ(store().GetInt(PlayerPre::tipCount), 11);
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 10, -1), 3);
    EXPECT_EQ(PlayerPre::GetLvKey(1, 1, 11, -1), 0);
}

}  // namespace
