/*
 * Checks the life of an advert from request to unlock: the reward callback, the started and
 * finished notices, the loading overlay and the Ading flag. The fixture registers counting
 * callbacks, the tests open adverts through VideoAD or InterTiming, and the scripted network ends
 * them on command. Frame time is then stepped to just before and just after a deadline, so both
 * the delay and its effect are pinned down.
 */
#include "services/VideoAD.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "services/AdBridge.h"
#include "services/AdsManager.h"
#include "services/InterTiming.h"
#include "tests/services/ServicesFixture.h"

class VideoADTest : public ServicesTest {
protected:
    int rewards = 0, started = 0, finished = 0;

    void SetUp() override {
        ServicesTest::SetUp();
        // The overlay double must exist before StartServices(), which copies the pointer into the
        // configuration. The base SetUp() runs first so that the frame clock is reset before
        // anything starts.
        ui = std::make_shared<RecordingUi>();
        StartServices();
        VideoAD::Instance().SetRewardCallback([this] { ++rewards; });
        AdsManager::Instance().SetAdStarted([this] { ++started; });
        AdsManager::Instance().SetAdFinished([this] { ++finished; });
    }
};

TEST_F(VideoADTest, WatchedVideoPaysOnceAndUnlocksHalfASecondAfterClosing) {
    eng::LogCapture log;
    // A hundred frames are about 1.67 s, so the zero counter expected below shows that opening the
    // video resets it.
    Frames(100);
    VideoAD::Instance().ShowADVideo("reward tip");
    EXPECT_TRUE(log.Contains("--track show_video ad_name desktop0.1_1"));
    EXPECT_TRUE(log.Contains("--track RewardedAdsPos Position reward tip"));
    EXPECT_EQ(InterTiming::Instance().Counter(), 0.f);
    EXPECT_TRUE(ui->loading);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(AdBridge::Ading());

    network->FinishVideo(true);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ui->loading);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(network->preloads, 1);
    EXPECT_TRUE(AdBridge::Ading());
    eng::Clock::Main().timeScale = 0;  // the unlock runs in real time
    // 0.45 s and then 0.1 s more put the checks at 0.45 s and 0.55 s, on either side of the half
    // second.
    eng::Frame::Run(0.45f);
    EXPECT_TRUE(AdBridge::Ading());
    eng::Frame::Run(0.1f);
    EXPECT_FALSE(AdBridge::Ading());
}

TEST_F(VideoADTest, VideoClosedBeforeItsEndPaysNothing) {
    VideoAD::Instance().ShowADVideo("reward tip");
    network->FinishVideo(false);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(finished, 1);
}

TEST_F(VideoADTest, RewardWithoutActionIsLoggedAndLaterRegistrationReplaces) {
    int second = 0;
    // This replaces the callback from SetUp(), so rewards must stay 0 while second counts.
    VideoAD::Instance().SetRewardCallback([&] { ++second; });
    VideoAD::Instance().ShowADVideo("reward tip");
    network->FinishVideo(true);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(second, 1);

    eng::LogCapture log;
    // A null callback is accepted and logged. A fully watched video then writes a log line instead
    // of calling anything, and second stays at 1.
    VideoAD::Instance().SetRewardCallback(nullptr);
    EXPECT_TRUE(log.Contains("--set reward callback"));
    VideoAD::Instance().ShowADVideo("reward tip");
    network->FinishVideo(true);
    EXPECT_TRUE(log.Contains("--reward callback null "));
    EXPECT_EQ(second, 1);
}

TEST_F(VideoADTest, LoadingOverlayLeavesAfterTenSecondsWhenNothingPlays) {
    network->videoReady = false;
    EXPECT_FALSE(VideoAD::Instance().VideoReady());
    VideoAD::Instance().ShowADVideo("reward tip");
    EXPECT_TRUE(ui->loading);
    eng::Clock::Main().timeScale = 0;
    // The checks fall at 9.9 s and 10.1 s. Time is frozen through timeScale, so the overlay's
    // timeout has to run in real time too.
    eng::Frame::Run(9.9f);
    EXPECT_TRUE(ui->loading);
    eng::Frame::Run(0.2f);
    EXPECT_FALSE(ui->loading);
    EXPECT_EQ(network->videosShown, 0);
}

// A stage started while the unlock of a closed advert is pending keeps the flag of an
// advert that opened since.
TEST_F(VideoADTest, PendingUnlockDoesNotClearALaterAdvert) {
    VideoAD::Instance().ShowADVideo("reward tip");
    network->FinishVideo(true);
    // The first unlock is due 0.5 s after closing. The second advert opens at 0.25 s, and the
    // check at 0.75 s lies past that deadline, so a stale unlock would already have cleared the
    // flag.
    eng::Frame::Run(0.25f);
    VideoAD::Instance().ShowADVideo("reward tip");
    eng::Frame::Run(0.5f);
    EXPECT_TRUE(AdBridge::Ading());
}

TEST_F(VideoADTest, InterstitialFlagsTheAdvertUntilItClosesOrTheStageUnlocks) {
    // 3600 frames make 60 s of play before the interstitial is requested. The ASSERT ends the test
    // if the request is refused, since the steps below need an open advert.
    Frames(3600);
    ASSERT_TRUE(InterTiming::Instance().InterShowTiming("GameOver"));
    eng::Frame::Run(1.0f);  // the break overlay's second
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(AdBridge::Ading());
    network->CloseInterstitial();
    EXPECT_EQ(finished, 1);
    eng::Frame::Run(0.6f);
    EXPECT_FALSE(AdBridge::Ading());

    // The flag is raised by hand here, with no advert involved, to show that UnlockAding() has the
    // same delay: still set at 0.4 s, cleared by 0.6 s.
    AdBridge::SetAding(true);
    AdBridge::UnlockAding();
    eng::Frame::Run(0.4f);
    EXPECT_TRUE(AdBridge::Ading());
    eng::Frame::Run(0.2f);
    EXPECT_FALSE(AdBridge::Ading());
}
