/*
 * Checks the state that the boards play from: the hint count in the store, the loaded stages, the
 * block templates of the current mode and the feedback sink. Most tests build a GameManager of
 * their own, so mode and level data do not carry over between them. Template text is passed in
 * directly at first; the later group writes files into a test folder and goes through OnInit,
 * which loads the templates, before it loads levels.
 */
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "tests/state/AssetsFixture.h"
#include "tests/state/StoreFixture.h"

namespace {

using GameManagerTest = StoreTest;

// Reads the shipped templates from the source tree, so the list sizes expected below, such as 9
// sliders, change when that file does.
std::string TemplateText() {
    std::ifstream in(BLOCKAWAY_SOURCE_DIR "/assets/BlockTemplates.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(GameManagerTest, StartsWithTheDocumentedValues) {
    GameManager gm;
    EXPECT_TRUE(gm.edM3V);
    EXPECT_EQ(gm.rewardCount, 1);
    EXPECT_FALSE(gm.inGuide);
    EXPECT_TRUE(gm.sliderPrefabs.empty());
    EXPECT_TRUE(gm.obstaclePrefabs.empty());
    EXPECT_TRUE(gm.escapePrefabs.empty());
    EXPECT_TRUE(gm.escapeSliderTets.empty());
    EXPECT_EQ(gm.CurrentLevel(), nullptr);
}

TEST_F(GameManagerTest, TipCountLivesInTheStore) {
    GameManager gm;
    EXPECT_EQ(gm.tipCount(), 0);
    gm.set_tipCount(7);
    EXPECT_EQ(store().GetInt("Tip"), 7);
    // A second object sees the 7, so the count is not held in the object that set it.
    EXPECT_EQ(GameManager().tipCount(), 7);
}

TEST_F(GameManagerTest, CurrentLevelIsStageMinusOneOrNothing) {
    Level first, third;
    first.bestStep = 5;
    third.bestStep = 9;
    GameManager gm;
    // The empty entry holds the place of stage 2, which keeps stage 3 at index 2.
    gm.set_levelDatas({first, std::nullopt, third});

    // Stage 0 would be index -1, and stages 4 and 255 lie past the three entries; all of them must
    // give null and not a neighbour's record.
    struct Row {
        int stage;
        int bestStep;  // -1: no record
    } rows[] = {{0, -1}, {1, 5}, {2, -1}, {3, 9}, {4, -1}, {255, -1}};
    for (const Row& r : rows) {
        gm.set_stage(r.stage);
        const Level* l = gm.CurrentLevel();
        if (r.bestStep < 0) {
            EXPECT_EQ(l, nullptr) << "stage " << r.stage;
        } else {
            ASSERT_NE(l, nullptr) << "stage " << r.stage;
            EXPECT_EQ(l->bestStep, r.bestStep);
            EXPECT_EQ(l, &*gm.levelDatas()[r.stage - 1]);  // the loaded record, not a copy
        }
    }
}

TEST_F(GameManagerTest, TemplatesFollowTheMode) {
    GameManager gm;
    gm.set_model(2);
    ASSERT_TRUE(gm.LoadTemplates(TemplateText()));
    ASSERT_EQ(gm.escapePrefabs.size(), 2u);
    const BlockTemplate* tall = nullptr;
    for (const auto& t : gm.Templates().sliderPrefabs)
        if (t.prefabIndex == 2) tall = &t;
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->shape.size(), 2u);  // mode 2's tall block, not mode 1's car

    // Changing the mode is enough to refill the lists from the templates already loaded; the text
    // is not read again.
    gm.set_model(1);
    EXPECT_EQ(gm.sliderPrefabs.size(), 9u);
    EXPECT_FALSE(gm.escapeSliderTets.empty());
    gm.set_model(3);  // number tiles leave the lists alone
    EXPECT_EQ(gm.sliderPrefabs.size(), 9u);
}

TEST_F(GameManagerTest, BrokenTemplateTextLeavesEveryListEmpty) {
    GameManager gm;
    gm.set_model(1);
    // A good load first fills the lists, so the test shows them being emptied and not merely
    // staying empty.
    ASSERT_TRUE(gm.LoadTemplates(TemplateText()));
    eng::LogCapture log;
    // Well-formed JSON with the wrong type: a number where a list belongs.
    EXPECT_FALSE(gm.LoadTemplates("{\"escapePrefabs\": 4}"));
    EXPECT_TRUE(gm.sliderPrefabs.empty());
    EXPECT_TRUE(gm.obstaclePrefabs.empty());
    EXPECT_TRUE(gm.escapePrefabs.empty());
    EXPECT_FALSE(log.Lines().empty());
}

// Turns each call into text, so order, arguments and the force flag are compared in one go.
struct RecordingFeedback : Feedback {
    std::vector<std::string> calls;
    void Vibrate(int amplitude) override { calls.push_back("vibrate " + std::to_string(amplitude)); }
    void PlaySound(const std::string& name, bool force) override {
        calls.push_back("sound " + name + (force ? " forced" : ""));
    }
};

TEST_F(GameManagerTest, FeedbackGoesToTheInstalledSink) {
    GameManager gm;
    // The calls go through the PlayContext interface, so the test covers the overrides and not
    // just the class's own methods.
    PlayContext& context = gm;
    {
        // With no sink installed the requests go to the log. The block ends the capture before the
        // sink takes over.
        eng::LogCapture log;
        context.Vibrate(2);
        context.PlaySound("slide", false);
        EXPECT_TRUE(log.Contains("vibrate 2"));
        EXPECT_TRUE(log.Contains("sound slide"));
    }
    RecordingFeedback sink;
    gm.SetFeedback(&sink);
    context.Vibrate(1);
    context.PlaySound("button", true);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"vibrate 1", "sound button forced"}));
    // The sink is declared after gm and so is destroyed first; detaching it keeps gm from holding
    // a dead pointer. The next call must not reach it, so the count stays at 2.
    gm.SetFeedback(nullptr);
    context.Vibrate(1);
    EXPECT_EQ(sink.calls.size(), 2u);
}

// The play areas hand this one object to their boards (their tests hear the
// boards' feedback through it).
TEST_F(GameManagerTest, InstanceIsOneObject) {
    GameManager& gm = GameManager::Instance();
    EXPECT_EQ(&gm, &GameManager::Instance());
}

}  // namespace

namespace {

class GameManagerFilesTest : public AssetsTest {};

// The smallest stage used here: one escape block of length 2 on cells (row, 0) and (row, 1), with
// no obstacles. Row 2 is accepted, and row 4 is refused as "escape-shape".
std::string StageText(int escapeRow) {
    return R"({"bestStep":1,"sliders":[{"_index":-1,"prefabIndex":0,"length":2,"dir":0,"occupa":[{"x":)" +
           std::to_string(escapeRow) + R"(,"y":0},{"x":)" + std::to_string(escapeRow) +
           R"(,"y":1}]}],"obstacles":[]})";
}

TEST_F(GameManagerFilesTest, OnInitReadsTemplatesAndStageCounts) {
    CopyShippedTemplates();
    GameManager gm;
    gm.set_model(1);
    gm.OnInit();
    EXPECT_EQ(gm.modelStageCount[0], 200);
    EXPECT_EQ(gm.modelStageCount[1], 50);
    EXPECT_EQ(gm.sliderPrefabs.size(), 9u);
}

TEST_F(GameManagerFilesTest, MissingTemplateFileLeavesTheListsEmpty) {
    GameManager gm;
    gm.set_model(1);
    eng::LogCapture log;
    gm.ReadSliderPrefabs();
    EXPECT_TRUE(gm.sliderPrefabs.empty());
    EXPECT_TRUE(gm.obstaclePrefabs.empty());
    EXPECT_TRUE(log.Contains("BlockTemplates.json"));
}

TEST_F(GameManagerFilesTest, LevelFileKeepsStageNumbersAroundARefusedStage) {
    CopyShippedTemplates();
    // Stages 1 and 3 are good and stage 2 is refused. It has to leave an empty entry, because
    // dropping it would make stage 3 answer to number 2.
    Write("LevelData/1-2.json",
          "{\"Items\":[" + StageText(2) + "," + StageText(4) + "," + StageText(2) + "]}");
    GameManager gm;
    gm.OnInit();
    eng::LogCapture log;
    ASSERT_TRUE(gm.LoadLevelDatas(1, 2));
    ASSERT_EQ(gm.levelDatas().size(), 3u);
    EXPECT_TRUE(log.Contains("LevelData/1-2.json stage 2: escape-shape"));
    gm.set_stage(2);
    EXPECT_EQ(gm.CurrentLevel(), nullptr);
    gm.set_stage(3);
    ASSERT_NE(gm.CurrentLevel(), nullptr);
    EXPECT_EQ(gm.CurrentLevel()->sliders[0].occupa[0], Cell(2, 0));
}

TEST_F(GameManagerFilesTest, UnreadableLevelFileEmptiesLevelDatas) {
    CopyShippedTemplates();
    GameManager gm;
    gm.OnInit();
    // An old record is put in first, so the empty list shows that a failed load clears it and does
    // not leave earlier stages playable.
    gm.set_levelDatas({Level()});
    Write("LevelData/2-5.json", "{\"Items\": oops");
    eng::LogCapture log;
    EXPECT_FALSE(gm.LoadLevelDatas(2, 5));
    EXPECT_TRUE(gm.levelDatas().empty());
    EXPECT_FALSE(gm.LoadLevelDatas(1, 9));  // no such file
    EXPECT_FALSE(gm.ReadLevelFile(3, 1).has_value());
    EXPECT_TRUE(log.Contains("LevelData/2-5.json"));
    EXPECT_TRUE(log.Contains("LevelData/1-9.json"));
}

}  // namespace
