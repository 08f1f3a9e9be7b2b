#include "state/VoiceManager.h"

#include <future>
#include <thread>

#include "state/GameSounds.h"

#include "engine/base/Clock.h"
#include "engine/base/Frame.h"
#include "engine/base/Log.h"
#include "services/Services.h"
#include "tests/state/StoreFixture.h"

class VoiceManagerTest : public StoreTest {
protected:
    eng::MemoryAudioDevice device;
    std::unique_ptr<VoiceManager> voice;

    void SetUp() override {
        StoreTest::SetUp();
        eng::Frame::Reset();
        Services::Start({});
    }
    void TearDown() override {
        voice.reset();
        Services::Stop();
        eng::Frame::Reset();
        StoreTest::TearDown();
    }
    void StartWithVoice(int stored) {
        store().SetInt("Voice", stored);
        voice = std::make_unique<VoiceManager>(device);
        voice->Start();
        voice->WaitForSounds();
    }
    eng::MemoryAudioDevice::Player& Music() {
        return static_cast<eng::MemoryAudioDevice::Player&>(*voice->bgAudioSource);
    }
    eng::MemoryAudioDevice::Player& Effects() {
        return static_cast<eng::MemoryAudioDevice::Player&>(*voice->normalAudioSource);
    }
};

TEST_F(VoiceManagerTest, StartLoadsTheSixSoundsAndLoopsTheMusic) {
    StartWithVoice(1);
    EXPECT_EQ(VoiceManager::Instance(), voice.get());
    EXPECT_EQ(voice->audioClips.size(), 6u);
    for (const auto& [name, clip] : voice->audioClips) EXPECT_TRUE(clip) << name;
    EXPECT_TRUE(voice->isVoice());
    EXPECT_EQ(Music().Buffer(), voice->audioClips.at("BGM"));
    EXPECT_TRUE(Music().Looping());
    EXPECT_TRUE(Music().Audible());
    device.Advance(20.f);  // past the end of the track: it loops
    EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(VoiceManagerTest, SoundOffAtStartArmsTheMusicSilentlyUntilTheSwitchComesOn) {
    StartWithVoice(0);
    EXPECT_FALSE(voice->isVoice());
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FALSE(Music().Audible());
    device.Advance(1.f);
    EXPECT_EQ(Music().Position(), 0.0);
    voice->setIsVoice(true);
    EXPECT_TRUE(Music().Audible());
}

TEST_F(VoiceManagerTest, EffectsPlayUnlessStillSoundingAndNotForced) {
    StartWithVoice(1);
    struct Step {
        const char* label;
        const char* name;
        bool force;
        float wait;           // seconds the device runs before the call
        const char* playing;  // what the effects player has afterwards (null: nothing)
    };
    const Step steps[] = {
        {"first effect", "slide", false, 0, "slide"},
        {"unforced while sounding: ignored", "button", false, 0.05f, "slide"},
        {"forced cuts it", "button", true, 0, "button"},
        {"after it ended, unforced plays", "slide", false, 0.5f, "slide"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        device.Advance(s.wait);
        voice->PlayNormalSound(s.name, s.force);
        ASSERT_TRUE(Effects().Buffer());
        EXPECT_EQ(Effects().Buffer(), voice->audioClips.at(s.playing));
    }
    // Two presses in quick succession each start the button sound from its beginning.
    voice->PlayNormalSound("button", true);
    device.Advance(0.03f);
    voice->PlayNormalSound("button", true);
    EXPECT_EQ(Effects().Position(), 0.0);
}

TEST_F(VoiceManagerTest, NothingIsHeardWhileSoundIsOffAndTheMusicResumesWhenItComesBack) {
    StartWithVoice(1);
    device.Advance(2.f);
    voice->setIsVoice(false);
    voice->PlayNormalSound("button", true);
    EXPECT_FALSE(Effects().IsPlaying());
    EXPECT_FALSE(Music().Audible());
    device.Advance(1.f);
    voice->setIsVoice(true);
    EXPECT_FALSE(Effects().IsPlaying());  // the refused effect does not turn up late
    EXPECT_NEAR(Music().Position(), 2.0, 1e-6);
    EXPECT_TRUE(Music().Audible());
}

TEST_F(VoiceManagerTest, BackgroundStopsTheMusicAndTheReturnRestartsItOnlyWithSoundOn) {
    StartWithVoice(1);
    device.Advance(3.f);
    Services::OnApplicationPause(true);
    EXPECT_FALSE(Music().IsPlaying());
    Services::OnApplicationPause(false);
    eng::Clock::Main().timeScale = 0;  // the pause dialog is up: the delay runs in real time
    eng::Frame::Run(0.05f);
    EXPECT_FALSE(Music().IsPlaying());
    eng::Frame::Run(0.1f);
    EXPECT_TRUE(Music().Audible());
    EXPECT_EQ(Music().Position(), 0.0);  // from the beginning

    voice->setIsVoice(false);
    Services::OnApplicationPause(true);
    Services::OnApplicationPause(false);
    eng::Frame::Run(0.2f);
    EXPECT_FALSE(Music().IsPlaying());
    voice->setIsVoice(true);  // the music comes back with the sound
    EXPECT_TRUE(Music().Audible());
}

TEST_F(VoiceManagerTest, SwitchIsStored) {
    StartWithVoice(1);
    voice->SetVoice(false);
    EXPECT_EQ(store().GetInt("Voice", -1), 0);
    EXPECT_FALSE(Music().Audible());
    voice->SetVoice(true);
    EXPECT_EQ(store().GetInt("Voice", -1), 1);
    EXPECT_TRUE(Music().Audible());
}

TEST_F(VoiceManagerTest, UnknownSoundIsLoggedAndPlaysNothing) {
    StartWithVoice(1);
    eng::LogCapture log;
    voice->PlayNormalSound("trumpet", true);
    EXPECT_FALSE(Effects().IsPlaying());
    EXPECT_TRUE(log.Contains("no sound loaded as \"trumpet\""));
}

TEST_F(VoiceManagerTest, PendingCallsAreDroppedWithTheManager) {
    StartWithVoice(1);
    voice->BGMDelayPlay();
    voice.reset();
    EXPECT_EQ(VoiceManager::Instance(), nullptr);
    eng::Frame::Run(0.2f);               // must not touch the destroyed manager
    Services::OnApplicationPause(true);  // nor may its background handlers
    Services::OnApplicationPause(false);
    eng::Frame::Run(0.2f);
}

// Sounds made behind a gate the test opens, so the frames before they are ready can be
// looked at; each row is one story of those frames.
TEST_F(VoiceManagerTest, UntilTheSoundsAreReadyEffectsAreSilentAndTheMusicWaits) {
    struct Row {
        const char* label;
        bool stopBeforeReady;    // a trip to the background while the worker runs
        bool replayBeforeReady;  // ... and the return from it
        bool musicAtTheEnd;
    };
    const Row rows[] = {
        {"music asked for at start plays once ready", false, false, true},
        {"stopped meanwhile: stays stopped", true, false, false},
        {"stopped and asked for again: plays", true, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        std::promise<void> gate;
        std::shared_future<void> open = gate.get_future().share();
        store().SetInt("Voice", 1);
        voice = std::make_unique<VoiceManager>(device, [open](std::string_view name) {
            open.wait();
            return GameSounds::Synthesize(name);
        });
        voice->Start();
        EXPECT_FALSE(voice->SoundsReady());
        voice->PlayNormalSound("button", true);
        EXPECT_FALSE(Effects().IsPlaying());
        EXPECT_FALSE(Music().IsPlaying());
        voice->Update();  // the worker is still held: nothing changes
        if (r.stopBeforeReady) voice->Stop();
        if (r.replayBeforeReady) voice->BGMPlay();

        gate.set_value();
        while (!voice->SoundsReady()) voice->Update();  // the frames go on until the sounds arrive
        EXPECT_EQ(voice->audioClips.size(), 6u);
        EXPECT_EQ(Music().IsPlaying(), r.musicAtTheEnd);
        if (r.musicAtTheEnd) EXPECT_EQ(Music().Buffer(), voice->audioClips.at("BGM"));
        EXPECT_FALSE(Effects().IsPlaying());  // the early effect does not turn up late
        voice->PlayNormalSound("button", true);
        EXPECT_TRUE(Effects().IsPlaying());
        voice.reset();
    }
}

// Without threads (the web page) the sounds are made on the calling thread, one
// per frame, so no single frame pays for all six; the music comes last and
// starts as soon as it is made.
TEST_F(VoiceManagerTest, WithoutThreadsOneSoundIsMadeEachFrameOnTheMainThread) {
    store().SetInt("Voice", 1);
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> made;
    voice = std::make_unique<VoiceManager>(
        device,
        [&](std::string_view name) {
            EXPECT_EQ(std::this_thread::get_id(), main);
            made.emplace_back(name);
            return GameSounds::Synthesize(name);
        },
        SoundLoading::OnePerFrame);
    voice->Start();
    EXPECT_TRUE(made.empty());  // Start itself makes nothing
    for (size_t frame = 1; frame <= 6; ++frame) {
        EXPECT_FALSE(Music().IsPlaying());
        voice->Update();
        EXPECT_EQ(made.size(), frame);
    }
    EXPECT_EQ(made.back(), "BGM");
    EXPECT_TRUE(voice->SoundsReady());
    EXPECT_EQ(voice->audioClips.size(), 6u);
    EXPECT_TRUE(Music().IsPlaying());
    voice->Update();
    EXPECT_EQ(made.size(), 6u);  // nothing made twice
}
