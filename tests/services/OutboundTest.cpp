// Analytics, links, sharing, vibration and the device language.

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "services/AdBridge.h"
#include "services/Common.h"
#include "services/StoreLinks.h"
#include "services/TrackEvent.h"
#include "tests/services/ServicesFixture.h"

using OutboundTest = ServicesTest;

TEST_F(OutboundTest, EventsAreLoggedAndAppendedAsJsonLines) {
    const auto dir = std::filesystem::temp_directory_path() / "blockaway-analytics-test";
    // Track appends to the file, so lines left by an earlier run would be read first and break the
    // count below. The folder is therefore wiped before the test as well as after it.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ServicesConfig config;
    config.dataDir = dir;
    StartServices(config);
    eng::LogCapture log;
    TrackEvent::Track("level_complete", "level", "1-1-2");
    // Quotes and a line break inside the texts must be escaped in the file. A raw line break would
    // split this event over two physical lines, and the second getline would then hand the parser
    // half an object.
    TrackEvent::Track("odd \"text\"", "k", "line\nbreak");
    EXPECT_TRUE(log.Contains("--track level_complete level 1-1-2"));

    std::ifstream file(dir / "analytics.jsonl");
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(file, first));
    ASSERT_TRUE(std::getline(file, second));
    // Two Track calls must give exactly two lines, so a third read has to fail.
    EXPECT_FALSE(std::getline(file, extra));
    const auto a = nlohmann::json::parse(first);
    EXPECT_EQ(a["event"], "level_complete");
    EXPECT_EQ(a["param"], "level");
    EXPECT_EQ(a["value"], "1-1-2");
    // The time differs from run to run, so its length is checked instead of its text.
    EXPECT_EQ(a["time"].get<std::string>().size(), 20u);
    EXPECT_EQ(nlohmann::json::parse(second)["value"], "line\nbreak");
    std::filesystem::remove_all(dir);
}

TEST_F(OutboundTest, UnwritableAnalyticsFileIsLoggedOnceAndNothingElseHappens) {
    ServicesConfig config;
    // The parent folder does not exist, so the append fails on both calls below. The second call
    // is identical to the first, which shows that the failure is remembered and not reported per
    // event.
    config.dataDir = "/nonexistent/blockaway";
    StartServices(config);
    eng::LogCapture log;
    TrackEvent::Track("a", "b", "c");
    TrackEvent::Track("a", "b", "c");
    int warnings = 0;
    for (const auto& line : log.Lines())
        warnings += line.find("cannot append analytics") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(OutboundTest, LinksGoToTheBrowserAndNeverClaimToHaveOpened) {
    StartServices();
    eng::LogCapture log;
    Rate::RateStar();
    AdBridge::ShowUserAgreement();
    AdBridge::ShowPrivacyPolicy();
    AdBridge::ShowFeedback();
    // The expected addresses come from a default ServiceLinks, so the test holds no copies of
    // them. The vector comparison also fixes the order: one entry for each call above, and nothing
    // besides.
    const ServiceLinks links;
    EXPECT_EQ(platform->opened, (std::vector<std::string>{links.store, links.userAgreement,
                                                          links.privacyPolicy, links.feedback}));
    EXPECT_TRUE(log.Contains("asked the browser to open the store page"));

    // With the switch off the recorder's OpenUrl returns false. The log has to be cleared first,
    // because the successful calls above already wrote the "asked the browser" text that must be
    // absent below.
    platform->browser = false;
    log.Clear();
    AdBridge::ShowPrivacyPolicy();
    EXPECT_TRUE(log.Contains("no browser to open the privacy policy: " + links.privacyPolicy));
    EXPECT_FALSE(log.Contains("asked the browser"));
}

TEST_F(OutboundTest, MoreGamesFollowsTheChannel) {
    const ServiceLinks links;
    struct Row {
        const char* channel;
        bool ownStore;
        std::vector<std::string> opened;
        int storeOpens;
        const char* logLine;
    };
    // The channel picks the target, and "oppo" appears twice because its result also depends on
    // whether the host has a store. In its second row both counts stay empty, so the log line is
    // what tells a refused request from no request at all.
    const Row rows[] = {
        {"googleplay", false, {links.developerPage}, 0, "the makers' store page"},
        {"oppo", true, {}, 1, "asked the host to open its app store"},
        {"oppo", false, {}, 0, "the host has no app store to open"},
        {"desktop", false, {links.website}, 0, "the makers' web site"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.channel);
        // A new recorder for each row starts with an empty list and a zero count. It must be in
        // place before StartServices(), which hands the current pointer to the services.
        platform = std::make_shared<RecordingPlatform>();
        platform->channel = row.channel;
        platform->ownStore = row.ownStore;
        StartServices();
        eng::LogCapture log;
        MoreGame::MoreGameLink();
        EXPECT_EQ(platform->opened, row.opened);
        EXPECT_EQ(platform->storeOpens, row.storeOpens);
        EXPECT_TRUE(log.Contains(row.logLine));
    }
}

TEST_F(OutboundTest, ShareWithoutAShareSheetCopiesTheTextAndSaysSo) {
    ui = std::make_shared<RecordingUi>();
    ServicesConfig config;
    bool chinese = true;
    // The lambda captures the local by reference, so flipping it between the two Share() calls
    // switches the text without restarting the services.
    config.chineseTexts = [&] { return chinese; };
    StartServices(config);
    const std::string store = ServiceLinks{}.store;
    SocialShare::Share();
    chinese = false;
    SocialShare::Share();
    EXPECT_EQ(platform->copied,
              (std::vector<std::string>{"《Blockaway》—安装《Blockaway》来挑战我吧！" + store,
                                        "Blockaway”——Download “Blockaway” and challenge me!" + store}));
    EXPECT_EQ(ui->tips.size(), 2u);

    // When the copy is refused the player must not be told that something was copied: the tip
    // count stays at 2 and the log carries the outcome instead.
    platform->clipboard = false;
    eng::LogCapture log;
    SocialShare::Share();
    EXPECT_EQ(ui->tips.size(), 2u);
    EXPECT_TRUE(log.Contains("nothing was shared"));
}

TEST_F(OutboundTest, VibrationIsOneShortPulseWhateverTheStrength) {
    StartServices();
    AdBridge::ImpactFeedBack(1);
    AdBridge::ImpactFeedBack(2);
    // The recorder puts the repeat argument after the pattern, so {1, 20, -1} means pattern {1,
    // 20} with repeat -1. Strengths 1 and 2 must give the same entry.
    EXPECT_EQ(platform->vibrations, (std::vector<std::vector<int>>{{1, 20, -1}, {1, 20, -1}}));
    platform->haptics = false;
    AdBridge::ImpactFeedBack(1);  // no device: nothing to report to the player
    EXPECT_EQ(platform->vibrations.size(), 2u);
}

TEST_F(OutboundTest, DeviceLanguageIsChineseForEveryChineseLocale) {
    struct Row {
        const char* locale;
        bool chinese;
    };
    // The rows vary the separator, the region and the letter case after "zh". "zu_ZA" shares just
    // the first letter and must not match, and an empty locale counts as not Chinese.
    for (const Row& row :
         {Row{"zh_CN.UTF-8", true}, Row{"zh-Hans", true}, Row{"zh_TW", true}, Row{"ZH", true},
          Row{"en_US.UTF-8", false}, Row{"C", false}, Row{"", false}, Row{"zu_ZA", false}}) {
        SCOPED_TRACE(row.locale);
        platform->locale = row.locale;
        StartServices();
        EXPECT_EQ(Common::DeviceIsChinese(), row.chinese);
        EXPECT_EQ(Common::ChineseTexts(), row.chinese);  // nothing configured: the device decides
    }
}
