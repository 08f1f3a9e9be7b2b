/*
 * Checks the table of interface texts in English and Chinese. SetEN and SetCH refill the manager's
 * fields, and Text finds one of them by its name, so a lookup after a switch gives the new
 * language. OnInit picks the language from the stored value, while SetSysLanguage asks the
 * languageFlag callback and then notifies languageChanged subscribers. Bad names and indices give
 * a fallback and a log line.
 */
#include "state/SysLanManager.h"

#include "engine/base/Log.h"
#include "tests/state/StoreFixture.h"

using SysLanManagerTest = StoreTest;

TEST_F(SysLanManagerTest, TextsInBothLanguages) {
    struct Row {
        const char* name;
        const char* english;
        const char* chinese;
    };
    const Row rows[] = {
        {"unblock", "UNBLOCK", "一线生机"},
        {"nPuzzle", "ZUVEDA", "数字迷盘"},
        {"selectLan", "Language", "选择语言"},
        {"help", "Come and see! Can you solve it?", "快来看，你能帮我解决这个问题吗？"},
        {"yes", "Yes", "确定"},
        {"keepPlaying", "Keep playing", "继续玩"},
        {"newGame", "New game", "新游戏"},
        {"noThank", "No Thanks", "以后再说"},
        {"exist", "CLOSE", "退出"},
        {"limit", "Time Limit: ", "限时: "},
    };
    // No OnInit here: a new manager already holds the English texts.
    SysLanManager texts;
    for (const Row& row : rows) EXPECT_EQ(texts.Text(row.name), row.english) << row.name;
    texts.SetCH();
    for (const Row& row : rows) EXPECT_EQ(texts.Text(row.name), row.chinese) << row.name;
    EXPECT_EQ(texts.levelsName[7], "至尊");
    // Entry 0 is empty on purpose of the indexing: the five entries take indices 0 to 4, so
    // DailyTitle(5) is the first one out of range.
    EXPECT_EQ(texts.dailyTitles, (std::vector<std::string>{"", "非常不错!", "太棒了!", "漂亮!", "有点遗憾"}));
    // The count is written into the sentence as a Chinese numeral, 二 for 2.
    EXPECT_EQ(texts.DailyTip(2), "今日已完成二项挑战!");
    texts.SetEN();
    EXPECT_EQ(texts.levelsName[7], "Hero");
    EXPECT_EQ(texts.LevelName(3), "Intermediate");
    EXPECT_EQ(texts.DailyTip(0), "Play daily puzzle and get hint everyday!");
}

// A fresh manager shows "COMPLETED"; once English has been set again it shows "COMPLETED!".
TEST_F(SysLanManagerTest, CompletedHeadingGainsItsMarkAfterASwitch) {
    SysLanManager texts;
    texts.OnInit();  // no stored language: English stays
    EXPECT_EQ(texts.congratulation, "COMPLETED");
    EXPECT_EQ(texts.completed, "COMPLETED");
    texts.SetCH();
    EXPECT_EQ(texts.congratulation, "恭喜通关");
    texts.SetEN();
    EXPECT_EQ(texts.congratulation, "COMPLETED!");
    EXPECT_EQ(texts.completed, "COMPLETED!");
}

TEST_F(SysLanManagerTest, LanguageFollowsTheFlagAndTheSwitchIsAnnounced) {
    store().SetInt("SystemLanguage", 1);
    SysLanManager texts;
    texts.OnInit();
    EXPECT_TRUE(texts.IsChinese());
    EXPECT_EQ(texts.start, "开始游戏");

    int flag = 0, announced = 0;
    // The store still held 1 when the flag said 0, and English wins: once running, the switch
    // follows this callback and not the value OnInit read.
    texts.languageFlag = [&] { return flag; };
    texts.languageChanged.Subscribe([&] { ++announced; });
    texts.SetSysLanguage();
    EXPECT_EQ(texts.start, "START");
    flag = 7;  // any value other than 1 is English
    texts.SetSysLanguage();
    EXPECT_FALSE(texts.IsChinese());
    // The second call went from English to English and was announced all the same, so subscribers
    // must cope with a notice that changes nothing.
    EXPECT_EQ(announced, 2);
}

TEST_F(SysLanManagerTest, UnknownNamesAndIndicesFallBackWithALogLine) {
    SysLanManager texts;
    eng::LogCapture log;
    // An unknown name comes back as the text itself, so a missing entry shows on screen as its
    // name; a bad index gives an empty string instead.
    EXPECT_EQ(texts.Text("startGame"), "startGame");
    EXPECT_TRUE(log.Contains("no text named \"startGame\""));
    EXPECT_EQ(texts.LevelName(0), "");
    EXPECT_EQ(texts.LevelName(9), "");
    EXPECT_EQ(texts.DailyTitle(5), "");
    EXPECT_EQ(texts.DailyTip(-1), "");
    // One line for each of the five failed lookups: one name, two level names, one title and one
    // tip.
    EXPECT_EQ(log.Lines().size(), 5u);
}
