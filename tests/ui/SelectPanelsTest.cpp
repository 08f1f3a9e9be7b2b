// The tier list, the stage grid and the board list, driven through their
// buttons over stored progress.

#include <gtest/gtest.h>

#include "engine/base/Keyboard.h"
#include "engine/base/Sprite.h"
#include "tests/ui/SelectFixture.h"
#include "engine/base/Log.h"
#include "ui/Levels.h"
#include "ui/ModeNorSelect.h"
#include "ui/SelectSprites.h"

namespace {

using SelectPanelsTest = SelectTest;

// The lookup starts at the canvas root. A node of another type turns into null in the cast, and
// EXPECT_NE records that without ending the test, so callers that dereference the result depend on
// an exact path.
eng::Button* Button(SelectTest& t, const std::string& path) {
    auto* b = dynamic_cast<eng::Button*>(UIManager::Instance().CanvasTransform()->Find(path));
    EXPECT_NE(b, nullptr) << path;
    return b;
}

// Stages count from 1 and rows from 0, five stages to a row: stage 5 is in Row0, stage 6 in Row1
// and stage 200 in Row39.
std::string StagePath(int stage) {
    return "Levels/250/ScrollRectPanel/Content/GridLayoutPanel/Row" + std::to_string((stage - 1) / 5) +
           "/Stage" + std::to_string(stage);
}

TEST_F(SelectPanelsTest, FirstVisitPassesThroughToTheTutorialStage) {
    for (int model : {1, 2}) {
        // Each model starts with a new UIManager and an emptied registry, so the panels have to be
        // registered again before the push below.
        UIManager::ResetForTests();
        PanelRegistry::ClearForTests();
        MenuPanels::Register();
        SelectPanels::Register();
        PanelRegistry::Register("UIPanel/Game",
                                [] { return std::make_unique<PlainPanel>(UIPanelType::Game); });
        auto& gm = GameManager::Instance();
        gm.set_model(model);
        // Level 5 and stage 9 differ from the expected 1 and 1, so the checks below hold only if
        // opening the tier list writes both values.
        gm.set_level(5);
        gm.set_stage(9);
        // A stored value of 0 means open but not won. Here it is the sole progress, and
        // GuidesSeen() is left out, which is what makes this a first visit.
        PlayerPre::SetLvKey(model, 1, 1, 0);
        UIManager::Instance().PushPanel(UIPanelType::ModeNorSelect);
        EXPECT_EQ(StackTypes(), V{"Game"}) << model;
        EXPECT_EQ(gm.level(), 1);
        EXPECT_EQ(gm.stage(), 1);
    }
}

TEST_F(SelectPanelsTest, TierListShowsProgressBadgesAndLocks) {
    GuidesSeen();
    Won(1, 1, 200);  // tier 1 complete, three stars each
    Won(1, 2, 30, 2);
    auto& gm = GameManager::Instance();
    gm.set_model(1);
    // Rebuilds the summary from the stored keys, so it has to follow the Won() calls whose results
    // the labels count.
    gm.SetModelRecord(1);
    UIManager::Instance().PushPanel(UIPanelType::ModeNorSelect);
    EXPECT_EQ(Node<eng::Label>("ModeNorSelect/title")->text, "UNBLOCK");
    // Stages passed are 200 + 30 = 230. Stars are 200 × 3 + 30 × 2 = 660, out of three for each of
    // the 1600 stages.
    EXPECT_EQ(Node<eng::Label>("ModeNorSelect/Ls/Lv_Img/num")->text, "230/1600");
    EXPECT_EQ(Node<eng::Label>("ModeNorSelect/Ls/star_Img/num")->text, "660/4800");
    EXPECT_EQ(Node<eng::Label>("ModeNorSelect/Btns/Level2/Ls/Lv_num")->text, "30/200");
    EXPECT_EQ(Node<eng::Label>("ModeNorSelect/Btns/Level2/Ls/star_num")->text, "60/600");
    EXPECT_EQ(Node<eng::Label>("ModeNorSelect/Btns/Level4/mode_text")->text, "Advanced");

    // The badge has three states: opaque for a completed tier, half transparent for an open one,
    // and hidden under the lock for a closed one. Tier 3 stays closed because tier 2 has 30 wins
    // and needs half of its 200.
    auto* done = Node<eng::Sprite>("ModeNorSelect/Btns/Level1/pai_yy");
    EXPECT_EQ(done->sprite, SelectSprites::badgeDone);
    EXPECT_EQ(done->color.a, 255);
    auto* open = Node<eng::Sprite>("ModeNorSelect/Btns/Level2/pai_yy");
    EXPECT_EQ(open->sprite, SelectSprites::badgeOpen);
    EXPECT_EQ(open->color.a, 128);
    EXPECT_FALSE(Node("ModeNorSelect/Btns/Level2/suo")->activeSelf);
    EXPECT_TRUE(Node("ModeNorSelect/Btns/Level3/suo")->activeSelf);
    EXPECT_FALSE(Node("ModeNorSelect/Btns/Level3/pai_yy")->activeSelf);
}

// A tier opens at half the wins of the one before. Tier 4 has 30 of the 100 it needs, so the
// message for tier 5 asks for 70 more.
TEST_F(SelectPanelsTest, ALockedTierShowsHowToOpenItAndLoadsNothing) {
    GuidesSeen();
    Won(1, 1, 200);
    Won(1, 2, 100);
    Won(1, 3, 100);
    Won(1, 4, 30);
    auto& gm = GameManager::Instance();
    gm.set_model(1);
    gm.SetModelRecord(1);
    // A list of three stages serves as a marker: if the click loaded a level file, the size
    // checked below would no longer be 3.
    gm.set_levelDatas(Stages(3));
    UIManager::Instance().PushPanel(UIPanelType::ModeNorSelect);
    // Drops the sounds recorded while the panel opened, so the later comparison sees those of the
    // click alone.
    TakeJournal();
    Button(*this, "ModeNorSelect/Btns/Level5")->Click();
    EXPECT_EQ(StackTypes(), V{"ModeNorSelect"});
    EXPECT_EQ(gm.levelDatas().size(), 3u);
    EXPECT_TRUE(Node("ModeNorSelect/tipPanel")->activeSelf);
    EXPECT_FALSE(Node("ModeNorSelect/tipPanel/BG/Tip_Ch")->activeSelf);
    EXPECT_EQ(
        Node<eng::Label>("ModeNorSelect/tipPanel/BG/Tip_En")->text,
        "Complete <color=#DE7501FF>70</color> more stages\nin <color=#DE7501FF>Advanced</color> to unlock.");
    EXPECT_EQ(Node<eng::Label>("ModeNorSelect/tipPanel/BG/OK_Btn/Text")->text, "OK");
    EXPECT_EQ(TakeJournal(), V{"sound button forced"});

    Button(*this, "ModeNorSelect/tipPanel/BG/OK_Btn")->Click();
    EXPECT_FALSE(Node("ModeNorSelect/tipPanel")->activeSelf);

    // In Chinese, and counted in the tier before even when it is itself locked.
    RootCalls::Get().SetSysLanguage(1);
    // The panel was opened before the language changed, so the message must pick its language at
    // the click. Tier 5 has no wins, hence the full 100.
    Button(*this, "ModeNorSelect/Btns/Level6")->Click();
    EXPECT_FALSE(Node("ModeNorSelect/tipPanel/BG/Tip_En")->activeSelf);
    EXPECT_EQ(Node<eng::Label>("ModeNorSelect/tipPanel/BG/Tip_Ch")->text,
              "去解锁，还需要在<color=#DE7501FF><size=32>困难</size></"
              "color>等级中\n再完成<color=#DE7501FF><size=32>100</"
              "size></color>个关卡.");
}

TEST_F(SelectPanelsTest, AnOpenTierLoadsItsLevelFileAndOpensTheGrid) {
    GuidesSeen();
    // Tiers 1 and 2 have no wins here. The key on stage 1 of tier 3 is enough to open it, so the
    // lock follows that key and not a fresh count of wins.
    PlayerPre::SetLvKey(1, 3, 1, 0);
    auto& gm = GameManager::Instance();
    gm.set_model(1);
    gm.SetModelRecord(1);
    UIManager::Instance().PushPanel(UIPanelType::ModeNorSelect);
    Button(*this, "ModeNorSelect/Btns/Level3")->Click();
    EXPECT_EQ(StackTypes(), V{"Levels"});
    EXPECT_EQ(gm.level(), 3);
    // The tier list is off the stack by now but can still be fetched from the manager. Its file
    // name is built from mode and tier, 1-3, and only the ending is compared because the folder in
    // front can differ.
    auto* list = static_cast<ModeNorSelect*>(UIManager::Instance().GetPanel(UIPanelType::ModeNorSelect));
    EXPECT_TRUE(list->fileName.ends_with("/LevelData/1-3.json")) << list->fileName;
}

TEST_F(SelectPanelsTest, StageButtonsShowStarsLocksAndGifts) {
    GuidesSeen();
    Won(1, 3, 8, 2);                  // 1..8 two stars, 9 open
    // Overwrites the open mark that Won() left on stage 9, so this line has to come after it.
    PlayerPre::SetLvKey(1, 3, 9, 3);  // 9 three stars, 10 open: an unwon gift stage
    PlayerPre::SetLvKey(1, 3, 10, 0);
    Select(1, 3, 200);
    UIManager::Instance().PushPanel(UIPanelType::Levels);
    EXPECT_EQ(Node<eng::Label>("Levels/modeText")->text, "Intermediate");
    // The open stage 10 is not counted as passed, which leaves 9. The stars are 8 × 2 + 3 = 19,
    // out of 200 × 3 = 600.
    EXPECT_EQ(Node<eng::Label>("Levels/Ls/Lv_Img/num")->text, "9/200");
    EXPECT_EQ(Node<eng::Label>("Levels/Ls/star_Img/num")->text, "19/600");

    auto shown = [&](int stage, const char* child) {
        return Node(StagePath(stage) + "/" + child)->activeSelf;
    };
    // Each row lists which children of a stage button are visible and which face it has. On an
    // unwon gift stage the gift replaces both number and lock, so only the face tells a locked one
    // (20) from an open one (10).
    struct Row {
        const char* label;
        int stage;
        bool num, suo, reward, star;
        const char* face;
    } rows[] = {
        {"won with two stars", 1, true, false, false, true, "Sprites/level/btnBg3"},
        {"open gift stage", 10, false, false, true, false, "Sprites/level/btnBg3"},
        {"locked stage", 11, true, true, false, false, "Sprites/level/btnBg0"},
        {"locked gift stage", 20, false, false, true, false, "Sprites/level/btnBg0"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(shown(r.stage, "num"), r.num) << r.label;
        EXPECT_EQ(shown(r.stage, "suo"), r.suo) << r.label;
        EXPECT_EQ(shown(r.stage, "reward"), r.reward) << r.label;
        EXPECT_EQ(shown(r.stage, "star"), r.star) << r.label;
        EXPECT_EQ(Button(*this, StagePath(r.stage))->sprite, r.face) << r.label;
    }
    // With two stars won, the second icon is lit and the third is gray.
    EXPECT_EQ(Node<eng::Sprite>(StagePath(1) + "/star/2star")->sprite, SelectSprites::star);
    EXPECT_EQ(Node<eng::Sprite>(StagePath(1) + "/star/3star")->sprite, SelectSprites::starGray);

    // Once won, the gift stage shows its number and stars like any other.
    PlayerPre::SetLvKey(1, 3, 10, 1);
    // The win was written straight to the store, so the summary is rebuilt and the panel redrawn
    // before the grid is read again.
    GameManager::Instance().SetModelRecord(1);
    UIManager::Instance().RefreshPanel();
    EXPECT_TRUE(shown(10, "num"));
    EXPECT_TRUE(shown(10, "star"));
    EXPECT_FALSE(shown(10, "reward"));
}

TEST_F(SelectPanelsTest, AStageTheReaderRefusedShowsAsUnavailableAndDoesNotOpen) {
    GuidesSeen();
    Won(1, 1, 5);  // stages 1..5 won, 6 open
    Select(1, 1, 200);
    // Works on a copy and hands it back before the panel is pushed, so the grid is built from the
    // changed list.
    StageList stages = GameManager::Instance().levelDatas();
    // The list is indexed from 0, so index 2 is stage 3 and index 5 is stage 6. Resetting an entry
    // keeps its slot, and the stages after it keep their numbers.
    stages[2].reset();  // stage 3, won earlier, and the open stage 6 cannot be read now
    stages[5].reset();
    GameManager::Instance().set_levelDatas(stages);
    UIManager::Instance().PushPanel(UIPanelType::Levels);
    auto shown = [&](int stage, const char* child) { return Node(StagePath(stage) + "/" + child)->activeSelf; };
    // One stage is stored as won and the other as open. Being unreadable overrides both: neither
    // stars nor lock may show.
    for (int stage : {3, 6}) {
        EXPECT_TRUE(shown(stage, "unavailable")) << stage;
        EXPECT_FALSE(shown(stage, "star")) << stage;
        EXPECT_FALSE(shown(stage, "suo")) << stage;
    }
    EXPECT_FALSE(shown(2, "unavailable"));
    eng::LogCapture log;
    // The store says stage 6 is open, so the missing level data alone stops this click. Stage 2
    // then opens the board, which shows that a refusal affects single stages and not the whole
    // tier.
    Button(*this, StagePath(6))->Click();
    EXPECT_EQ(StackTypes(), V{"Levels"}) << "a refused stage opened the board";
    EXPECT_TRUE(log.Contains("stage 6 of mode 1 tier 1 was refused by the level reader"));
    Button(*this, StagePath(2))->Click();
    EXPECT_EQ(StackTypes(), V{"Game"});
}

TEST_F(SelectPanelsTest, AFiftyStageTierHidesTheRestAndShortensTheGrid) {
    GuidesSeen();
    Won(2, 1, 3);
    Select(2, 1, 50);
    UIManager::Instance().PushPanel(UIPanelType::Levels);
    auto* levels = static_cast<Levels*>(UIManager::Instance().GetPanel(UIPanelType::Levels));
    EXPECT_TRUE(Button(*this, StagePath(50))->activeSelf);
    // Buttons past the end of the tier still exist and can be found by path; they are only
    // inactive.
    EXPECT_FALSE(Button(*this, StagePath(51))->activeSelf);
    EXPECT_FALSE(Button(*this, StagePath(200))->activeSelf);
    // The height scales with the number of stages: 50 / 250 × 6143 = 1228.6. The width does not
    // change.
    EXPECT_FLOAT_EQ(levels->gridSize.y, 50.f / 250 * 6143);
    EXPECT_FLOAT_EQ(levels->gridSize.x, 640);
    EXPECT_EQ(Node<eng::Label>("Levels/Ls/Lv_Img/num")->text, "3/50");
}

TEST_F(SelectPanelsTest, TheGridOpensWhereTheLastOpenStageShows) {
    // c is the zero-based index of the last open stage and n the size of the tier. Both in-between
    // rows fit 1 - (c - 17) / (n - 35): 3 / 165 for 20 of 200, and 8 / 15 for 25 of 50. Index 19
    // and the empty tier give the fixed top value, and index 181 gives exactly 0.
    struct Row {
        const char* label;
        int c, n;
        float position;
    } rows[] = {
        {"index 19 stays at the top", 19, 200, 0.994f},   {"index 20 of 200", 20, 200, 1 - 3.f / 165},
        {"near the end goes to the bottom", 181, 200, 0}, {"an empty tier", 0, 0, 0.994f},
        {"in a tier of 50", 25, 50, 1 - 8.f / 15},
    };
    for (const Row& r : rows) EXPECT_FLOAT_EQ(Levels::ScrollPositionFor(r.c, r.n), r.position) << r.label;

    GuidesSeen();
    Won(1, 1, 20);  // stage 21 open: the last open index is 20
    Select(1, 1, 200);
    UIManager::Instance().PushPanel(UIPanelType::Levels);
    auto* levels = static_cast<Levels*>(UIManager::Instance().GetPanel(UIPanelType::Levels));
    EXPECT_EQ(levels->lastOpenStage, 20);
    EXPECT_NEAR(levels->scrollRect->verticalNormalizedPosition(), 1 - 3.f / 165, 1e-4);
}

TEST_F(SelectPanelsTest, OnlyOpenStagesStart) {
    GuidesSeen();
    Won(1, 2, 4);
    Select(1, 2, 200);
    auto& gm = GameManager::Instance();
    // Set to true first, so the later check proves that starting a stage clears the flag.
    gm.set_ed(true);
    UIManager::Instance().PushPanel(UIPanelType::Levels);
    TakeJournal();
    // Four wins leave stage 5 open and stage 6 locked. A click on the locked one changes no panel
    // and makes no sound, while the open one does both.
    Button(*this, StagePath(6))->Click();
    EXPECT_EQ(StackTypes(), V{"Levels"});
    EXPECT_TRUE(TakeJournal().empty());
    Button(*this, StagePath(5))->Click();
    EXPECT_EQ(StackTypes(), V{"Game"});
    EXPECT_EQ(gm.stage(), 5);
    EXPECT_FALSE(gm.ed());
    EXPECT_EQ(TakeJournal(), V{"sound button forced"});
}

TEST_F(SelectPanelsTest, AnUnreadableTierShowsANoteInsteadOfStages) {
    GuidesSeen();
    // A tier with zero stages takes the place of one whose file gave nothing. The grid must then
    // hide even stage 1 and show the note.
    Select(1, 1, 0);
    UIManager::Instance().PushPanel(UIPanelType::Levels);
    EXPECT_FALSE(Button(*this, StagePath(1))->activeSelf);
    EXPECT_TRUE(Node("Levels/250/emptyTip")->activeSelf);
}

TEST_F(SelectPanelsTest, BoardListShowsBestTimesAndStartsABoard) {
    PlayerPre::SetBestTime(2, 35.5f);
    auto& gm = GameManager::Instance();
    gm.set_model(3);
    gm.set_ed(true);
    UIManager::Instance().PushPanel(UIPanelType::ModeMathSelect);
    EXPECT_EQ(Node<eng::Label>("ModeMathSelect/title")->text, "ZUVEDA");
    // A board without a stored time shows "--" and no badge; a stored one is printed with two
    // decimals, so 35.5 reads 35.50.
    EXPECT_EQ(Node<eng::Label>("ModeMathSelect/Btns/Level1/St/time_Img/num")->text, "--");
    EXPECT_FALSE(Node("ModeMathSelect/Btns/Level1/pai")->activeSelf);
    EXPECT_EQ(Node<eng::Label>("ModeMathSelect/Btns/Level2/St/time_Img/num")->text, "35.50");
    EXPECT_TRUE(Node("ModeMathSelect/Btns/Level2/pai")->activeSelf);
    // The side of a board is its level plus 2, so level 8 is 10 × 10.
    EXPECT_EQ(Node<eng::Label>("ModeMathSelect/Btns/Level8/size")->text, "10 × 10");

    Button(*this, "ModeMathSelect/Btns/Level4")->Click();
    EXPECT_EQ(StackTypes(), V{"Game"});
    // The board number goes into the level and the stage is set to 1, since these boards have no
    // stages below them.
    EXPECT_EQ(gm.level(), 4);
    EXPECT_EQ(gm.stage(), 1);
    EXPECT_FALSE(gm.ed());
}

TEST_F(SelectPanelsTest, BackButtonsLeadBackUp) {
    GuidesSeen();
    Select(1, 1, 200);
    auto& ui = UIManager::Instance();
    // Only the grid is pushed, so there is nothing beneath it to uncover. Each back button has to
    // open its parent by itself, and the stack holds one panel after every step.
    ui.PushPanel(UIPanelType::Levels);
    Button(*this, "Levels/backBtn")->Click();
    EXPECT_EQ(StackTypes(), V{"ModeNorSelect"});
    Button(*this, "ModeNorSelect/backBtn")->Click();
    EXPECT_EQ(StackTypes(), V{"GameStart"});
}

}  // namespace

namespace {

TEST_F(SelectPanelsTest, EscapeClosesTheMessageThenGoesBack) {
    GuidesSeen();
    Select(1, 1, 200);
    auto& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::ModeNorSelect);
    Button(*this, "ModeNorSelect/Btns/Level2")->Click();  // locked: the message
    // The release is fed as well, so the next call counts as a new press. The frame step lets the
    // panels react to it.
    auto escape = [] {
        eng::Keyboard::Main().Feed("Escape", true);
        eng::Keyboard::Main().Feed("Escape", false);
        eng::Frame::Step(1.f / 60);
    };
    escape();
    EXPECT_FALSE(Node("ModeNorSelect/tipPanel")->activeSelf);
    EXPECT_EQ(StackTypes(), V{"ModeNorSelect"});
    escape();
    EXPECT_EQ(StackTypes(), V{"GameStart"});
    escape();  // the start menu has no back key of its own here
    EXPECT_EQ(StackTypes(), V{"GameStart"});

    // One press is one step back, whichever list was made first.
    ui.SwitchPanel(UIPanelType::Levels);
    escape();
    EXPECT_EQ(StackTypes(), V{"ModeNorSelect"});
    // Reverses the order in which the two lists are made. The panel registry survives this reset,
    // so the panels can be pushed without registering them again.
    UIManager::ResetForTests();
    auto& fresh = UIManager::Instance();
    fresh.PushPanel(UIPanelType::Levels);  // made before the tier list this time
    escape();
    // Both lists exist now. If each of them answered the same press, the stack would end at
    // GameStart instead of ModeNorSelect.
    fresh.SwitchPanel(UIPanelType::Levels);
    escape();
    EXPECT_EQ(StackTypes(), V{"ModeNorSelect"});
}

}  // namespace
