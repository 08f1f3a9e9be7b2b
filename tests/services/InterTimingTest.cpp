/*
 * Drives the timing of advert breaks frame by frame, at 60 frames to the second. Once the services
 * start, a counter grows with each frame, and InterShowTiming grants a break when the counter has
 * reached the period and an interstitial is ready. A break or a rewarded video sets the counter
 * back. The tests also cover how the counter is stored, the overlay around a break and the period
 * taken from remote config.
 */
#include "services/InterTiming.h"

#include "engine/base/Log.h"
#include "services/AdBridge.h"
#include "services/VideoAD.h"
#include "tests/services/ServicesFixture.h"

using InterTimingTest = ServicesTest;

TEST_F(InterTimingTest, BreakNeedsAFullPeriodOfFramesAndAReadyAdvert) {
    struct Row {
        const char* label;
        int frames;
        bool ready;
        bool expected;
    };
    const Row rows[] = {
        {"59 s after start", 3540, true, false},
        {"one frame short", 3599, true, false},
        {"exactly 3600 frames", 3600, true, true},
        {"3600 frames, nothing ready", 3600, false, false},
        {"ten minutes, nothing ready", 36000, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Each row gets fresh frames and its own network, set up before StartServices, so no count
        // carries over from the row before.
        eng::Frame::Reset();
        network = std::make_shared<ScriptedAdNetwork>();
        network->interstitialReady = row.ready;
        StartServices();
        Frames(row.frames);
        eng::LogCapture log;
        EXPECT_EQ(InterTiming::Instance().InterShowTiming("GameOver"), row.expected);
        EXPECT_EQ(network->interstitialsShown, row.expected ? 1 : 0);
        EXPECT_EQ(InterTiming::Instance().interTimingName, "GameOver");  // kept either way
        if (row.expected) {
            EXPECT_EQ(InterTiming::Instance().Counter(), 0.f);
            // The default of -1 tells a stored zero from a missing key.
            EXPECT_EQ(store.GetFloat("countTime", -1), 0.f);
            EXPECT_TRUE(log.Contains("--track InterAdsPos Position GameOver"));
            EXPECT_TRUE(AdBridge::Ading());
        }
    }
}

TEST_F(InterTimingTest, NothingBeforeTheLibraryStarts) {
    // More than the 3600 frames a break needs, so the refusal comes from the library not running,
    // not from the count.
    Frames(4000);
    EXPECT_FALSE(InterTiming::Instance().Running());
    EXPECT_FALSE(InterTiming::Instance().InterShowTiming("GameOver"));
}

TEST_F(InterTimingTest, ABreakRestartsThePeriod) {
    network->closeInterstitialAtOnce = true;
    StartServices();
    Frames(3600);
    ASSERT_TRUE(InterTiming::Instance().InterShowTiming("GameOver"));
    // Counted from the break: 3599 frames fall one short, and the next frame completes the period.
    Frames(3599);
    EXPECT_FALSE(InterTiming::Instance().InterShowTiming("GameOver"));
    Frames(1);
    EXPECT_TRUE(InterTiming::Instance().InterShowTiming("GameOver"));
    EXPECT_EQ(network->interstitialsShown, 2);
}

TEST_F(InterTimingTest, RewardedVideoTenSecondsAfterABreakDelaysTheNextToAMinuteAfterTheVideo) {
    StartServices();
    Frames(3600);
    ASSERT_TRUE(InterTiming::Instance().InterShowTiming("GameOver"));
    Frames(600);
    VideoAD::Instance().ShowADVideo("reward tip");
    // The video came 600 frames after the break and restarted the count, so the counter stands at
    // 3000 here, not 3600. The 599 and 1 frames below bring it to 3600, which also shows that a
    // refused request does not restart it.
    Frames(3000);  // 60 s after the break, 50 s after the video
    EXPECT_FALSE(InterTiming::Instance().InterShowTiming("GameOver"));
    Frames(599);
    EXPECT_FALSE(InterTiming::Instance().InterShowTiming("GameOver"));
    Frames(1);
    EXPECT_TRUE(InterTiming::Instance().InterShowTiming("GameOver"));
}

// The counter counts frames, not time: it runs on while the game's time is stopped.
TEST_F(InterTimingTest, CounterRunsWhileTheGameIsPaused) {
    StartServices();
    eng::Clock::Main().timeScale = 0;
    Frames(3600);
    EXPECT_TRUE(InterTiming::Instance().InterShowTiming("On PAuse UI click home button"));
}

TEST_F(InterTimingTest, CounterIsStoredEveryTwentySeconds) {
    StartServices();
    // The counter is stored once it is more than 20 above the stored value. After 1200 frames it
    // is exactly 20, so nothing is written; frame 1201 stores 20 + 1/60. The next write comes at
    // frame 2402, which is 40 + 1/30.
    Frames(20 * 60);
    EXPECT_FALSE(store.HasKey("countTime"));
    Frames(1);
    EXPECT_NEAR(store.GetFloat("countTime"), 20.f + 1.f / 60, 1e-4);
    Frames(20 * 60);  // 40 s + 1 frame: not yet more than 20 above the stored value
    EXPECT_NEAR(store.GetFloat("countTime"), 20.f + 1.f / 60, 1e-4);
    Frames(1);
    EXPECT_NEAR(store.GetFloat("countTime"), 40.f + 1.f / 30, 1e-4);
}

// With an overlay the break shows it for a second of real time before the interstitial,
// and hides it a second after; a stopped game clock does not hold it up.
TEST_F(InterTimingTest, BreakOverlayPrecedesTheInterstitialInRealTime) {
    ui = std::make_shared<RecordingUi>();
    int before = 0, after = 0;
    StartServices();
    InterTiming::Instance().beforeBreak = [&] { ++before; };
    InterTiming::Instance().afterBreak = [&] { ++after; };
    Frames(3600);
    // Stopped only now, after the period has run up, so what follows has to advance on real time.
    eng::Clock::Main().timeScale = 0;
    // True means the break has begun; the interstitial itself comes a second later.
    ASSERT_TRUE(InterTiming::Instance().InterShowTiming("GameOver"));
    EXPECT_TRUE(ui->adBreak);
    EXPECT_TRUE(InterTiming::Instance().isAdBreaking);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(network->interstitialsShown, 0);
    eng::Frame::Run(1.0f);
    EXPECT_EQ(network->interstitialsShown, 1);
    EXPECT_TRUE(ui->adBreak);
    eng::Frame::Run(1.0f);
    EXPECT_FALSE(ui->adBreak);
    EXPECT_FALSE(InterTiming::Instance().isAdBreaking);
    EXPECT_EQ(after, 1);
}

TEST_F(InterTimingTest, RemotePeriodReplacesTheDefaultOnlyWhenItIsANumberOfSeconds) {
    struct Row {
        const char* label;
        const char* value;  // null: the key is absent
        float period;
    };
    // Zero is a valid period, but a negative, "nan" or partly numeric text falls back to 60; "30s"
    // is not read as 30. The row after zero expects 60 again, so a new start must not keep the
    // previous period.
    const Row rows[] = {
        {"absent", nullptr, 60}, {"thirty", "30", 30}, {"fraction", "12.5", 12.5f},
        {"zero", "0", 0},        {"text", "soon", 60}, {"trailing", "30s", 60},
        {"negative", "-5", 60},  {"empty", "", 60},    {"nan", "nan", 60},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ServicesConfig config;
        // A null value leaves the key out, which is a different case from an empty string.
        if (row.value) config.remoteConfig["InterPeriod"] = row.value;
        StartServices(config);
        EXPECT_EQ(InterTiming::Instance().InterShowPeriod, row.period);
    }
    ServicesConfig config;
    config.remoteConfig["InterPeriod"] = "30";
    StartServices(config);
    // 30 s at 60 frames each, half of what the default period would need.
    Frames(1800);
    EXPECT_TRUE(InterTiming::Instance().InterShowTiming("GameOver"));
}
